#pragma once

#include "engine/core/behaviour.h"

namespace engine {

class GameObject;

// Alpha and input switches for a UI subtree. Nested groups combine: alphas multiply, and the
// switches must be on in every group up the chain. A group that ignores its parents ends the
// chain; a disabled group, or one on an inactive object, counts for nothing.
class CanvasGroup final : public Behaviour {
 public:
  float Alpha() const { return _alpha; }
  // Clamped to 0..1.
  void SetAlpha(float alpha);
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool ignore) { _ignoreParentGroups = ignore; }

  // What the groups on the object and its parents make of it.
  static float CombinedAlpha(const GameObject& object);
  static bool AllowsInteraction(const GameObject& object);
  static bool AllowsRaycasts(const GameObject& object);

 private:
  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace engine

#pragma once

#include "engine/core/behaviour.h"

namespace engine {

class Graphic;

// The base of the controls the player operates. A control reacts to the pointer only while it
// is active and enabled, its own interactable flag is on and every canvas group above it allows
// interaction.
class Selectable : public Behaviour {
 public:
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  bool IsInteractable() const;

  // Held down by a pointer that went down on it; the renderer may show it pressed. Taking the
  // press also keeps it from the parents, as a drag taken by a parent then cancels the click.
  bool IsPressed() const { return _pressed; }
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnDisable() override { _pressed = false; }

  // The graphic that shows the control (its background); the renderer may tint it by state.
  Graphic* TargetGraphic() const { return _targetGraphic; }
  void SetTargetGraphic(Graphic* graphic) { _targetGraphic = graphic; }

 protected:
  Selectable() = default;
  // Active, enabled and interactable.
  bool AcceptsPointer() const { return IsActiveAndEnabled() && IsInteractable(); }

 private:
  bool _interactable = true;
  bool _pressed = false;
  Graphic* _targetGraphic = nullptr;
};

}  // namespace engine

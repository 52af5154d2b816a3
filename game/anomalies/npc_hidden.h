#pragma once

#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/script_behaviour.h"

// The character hiding in a cubicle. The prop in the room only spawns and removes a copy of its
// template; the copy, which carries its own NPCHidden, plays the show when the player comes near.
class NPCHidden : public engine::ScriptBehaviour {
 public:
  // Puts a copy of the template where this prop stands and returns the copy's own NPCHidden
  // (null when the template has none).
  NPCHidden* CreateInstance();
  // Starts the copy's animator; its dying sound follows a second later.
  void StartAnimation();
  void PlaySoundDie();
  // Removes the copy, if there is one.
  void Reset();

  void OnDestroy() override;

  engine::GameObject* Instance() const { return _instance.Get(); }

  // Set by the scene: the hidden character, with its own NPCHidden, an audio source holding its
  // dying sound and an animator that starts disabled.
  engine::Prefab _template;

 private:
  engine::Ref<engine::GameObject> _instance;
  // The pace the scene gave the own animator; "no jump scares" slows it.
  std::optional<float> _sceneAnimatorSpeed;
};

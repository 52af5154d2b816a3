#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/math/vector3.h"

// The peeing character's stream that grows and grows while the walking character goes by.
class InfinitePee : public engine::ScriptBehaviour {
 public:
  void Awake() override;

  // Starts the stream from nothing and grows it to _targetScale over _animationDuration.
  void PlaySound();
  // Ends the growth; the stream is gone.
  void DisableInfinitePee();

  // Set by the scene.
  engine::Ref<engine::GameObject> _peepee;
  engine::Vector3 _targetScale = engine::Vector3::One();
  float _animationDuration = 30.0f;
};

#pragma once

#include <memory>

#include "engine/math/vector3.h"
#include "engine/media/animator.h"

// The camera's animator controller, for the animator next to OrvikCameraAnimation. All of it
// moves only the camera's local position, around `restLocalPosition` (the eye point in the
// body):
//   "Move"  (default, looping) a head bob blended by the float "Move": none at 0, a walk at 0.5,
//           a run at 1. "Move" also sets the pace (two steps per second walking, four running),
//           and every step raises the animation event "Step" at the bob's lowest point.
//   "Jump"  on the trigger "Jump", from any state: the camera dips and lifts once, then "Move".
//   "Fell"  played by name at a landing: a short dip, then "Move".
struct CameraBobSettings {
  // Vertical bob at a walk and at a run, metres; the sideways sway is half of it.
  float walkAmplitude = 0.03f;
  float runAmplitude = 0.06f;
  float jumpDip = 0.05f;
  float landingDip = 0.08f;
};

inline constexpr const char* kCameraStepEvent = "Step";

std::shared_ptr<const engine::AnimatorController> CreateCameraAnimatorController(
    engine::Vector3 restLocalPosition, const CameraBobSettings& settings = {});

#pragma once

#include <vector>

#include "controller/camera/i_camera_module.h"
#include "controller/input/player_input/player_input_tuner.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/math/vector2.h"

// The camera's pitch, on the camera object (a child of the player's body): a target angle that
// the vertical look input moves within `rangeCameraRotation`, and the camera's local rotation
// eased towards it at the vertical smoothing speed (its local yaw held at 0). Must not run
// before the tuner is initialised; the bootstrap does that at creation.
class OrvikCameraRotation : public engine::ScriptBehaviour {
 public:
  engine::Ref<PlayerInputTuner> inputTuner;
  // Allowed pitch, degrees: x the lower limit, y the upper one. Moving the pointer up lowers the
  // target (looks up).
  engine::Vector2 rangeCameraRotation{-90.0f, 90.0f};

  void Update() override;

  // Hands the module the camera's transform; modules tick in the order they were added. Not
  // owned: a module must outlive this component or never be added.
  void AddModule(ICameraModule& module);
  // Logs the requested angle and stores it clamped to the range.
  void SetRotation(float angle);
  // The target pitch.
  float GetRotation() const { return _lookDirection; }

 private:
  float _lookDirection = 0.0f;
  std::vector<ICameraModule*> _cameraModules;
};

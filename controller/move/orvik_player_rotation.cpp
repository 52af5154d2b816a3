/*
 * Adds the horizontal look input to a target yaw and eases the body's local rotation towards it,
 * once per call from the movement states' shared step.
 */
#include "controller/move/orvik_player_rotation.h"

#include "controller/input/player_input/player_input_tuner.h"
#include "controller/utils/rotate_helper.h"
#include "engine/core/debug.h"

OrvikPlayerRotation::OrvikPlayerRotation(engine::Transform& playerTransform,
                                         IPlayerInput& playerInput,
                                         PlayerInputTuner& playerInputTuner)
    : _playerInput(&playerInput),
      _playerInputTuner(&playerInputTuner),
      _playerTransform(&playerTransform) {
  engine::Debug::Log("OrvikPlayerRotation Constructor");
  // Starting from the present yaw keeps the body from swinging towards 0 on the first step.
  LookDirection = playerTransform.Rotation().EulerAngles().y;
}

void OrvikPlayerRotation::UpdatePlayerRotation() {
  // Only the target takes the input at once; the body follows by smoothing. The sum is not
  // wrapped: 350 plus 20 is stored as 370.
  LookDirection += _playerInput->CalculatedHorizontalLookDirection();
  _playerTransform->SetLocalRotation(RotateHelper::SmoothRotateHorizontal(
      _playerTransform->LocalRotation(),
      _playerInputTuner->SensitiveData().RotateSpeedSmoothHorizontal(), LookDirection, 0.0f));
}

/*
 * Each frame the vertical look input shifts a stored target pitch, the camera's local rotation is
 * eased towards it, and the added modules tick. SetRotation changes only the target, so the camera
 * reaches it over the following updates.
 */
#include "controller/move/orvik_camera_rotation.h"

#include "controller/utils/rotate_helper.h"
#include "engine/core/debug.h"
#include "engine/math/mathf.h"
#include "engine/storage/number_text.h"

void OrvikCameraRotation::Update() {
  PlayerInputTuner& tuner = *inputTuner;
  // The target itself is clamped, so input past a limit is not saved up: at 90 with the default
  // range, another 20 leaves it at 90, and a move back of 5 gives 85 at once.
  _lookDirection = engine::Mathf::Clamp(
      _lookDirection + tuner.CurrentPlayerInputHandler().CalculatedVerticalLookDirection(),
      rangeCameraRotation.x, rangeCameraRotation.y);
  engine::Transform& camera = transform();
  camera.SetLocalRotation(RotateHelper::SmoothRotateVertical(
      camera.LocalRotation(), tuner.SensitiveData().RotateSpeedSmoothVertical(), _lookDirection,
      0.0f));
  // After the pitch is written, so that modules see this frame's rotation.
  for (ICameraModule* module : _cameraModules) module->Tick();
}

void OrvikCameraRotation::AddModule(ICameraModule& module) {
  module.SetCameraTransform(transform());
  _cameraModules.push_back(&module);
}

void OrvikCameraRotation::SetRotation(float angle) {
  engine::Debug::Log("OrvikCameraRotation SetRotation: " + engine::FloatToText(angle));
  _lookDirection = engine::Mathf::Clamp(angle, rangeCameraRotation.x, rangeCameraRotation.y);
}

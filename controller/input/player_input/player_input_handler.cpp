/*
 * Turns stored raw look input into look amounts, scaled by the shared sensitivity and a time
 * factor that subclasses may override, and raises the jump and sit events.
 */
#include "controller/input/player_input/player_input_handler.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"

float PlayerInputHandler::CalculatedHorizontalLookDirection() const {
  if (!_sensitiveData) return 0.0f;
  // With sensitivity 6 and the frame time as factor, a raw x of 10 in a 0.02 frame gives 10 * 6 *
  // 0.02 = 1.2.
  return _lookDirection.x * _sensitiveData->Sensitivity() * DeltaTimeMultiplier();
}

float PlayerInputHandler::CalculatedVerticalLookDirection() const {
  if (!_sensitiveData) return 0.0f;
  return _lookDirection.y * _sensitiveData->Sensitivity() * DeltaTimeMultiplier();
}

void PlayerInputHandler::SetJumpInput() {
  if (!_onJumpAction.Empty()) _onJumpAction.Invoke();
}

void PlayerInputHandler::SetSitInput() {
  if (!_onSitAction.Empty()) _onSitAction.Invoke();
}

void PlayerInputHandler::SetLeanDirection(float value) {
  _leanDirection = engine::Mathf::Clamp(value, -1.0f, 1.0f);
}

float PlayerInputHandler::DeltaTimeMultiplier() const {
  return engine::Time::DeltaTime();
}

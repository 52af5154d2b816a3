/*
 * Feeds the on-screen controls into the shared input handler in two ways: the jump button and the
 * stick push their changes through listeners, while look and sprint are polled every frame.
 * Enabling connects the listeners and disabling removes them.
 */
#include "controller/input/player_input/mobile_player_input_handler.h"

void MobilePlayerInputHandler::OnEnable() {
  _jumpButton->OnClick().AddListener(engine::Delegate<void()>::Bind(
      static_cast<PlayerInputHandler*>(this), &PlayerInputHandler::SetJumpInput));
  _joystick->OnJoystickDragged.Subscribe(MoveListener());
}

void MobilePlayerInputHandler::OnDisable() {
  // Every listener that code added to the button goes, not only this handler's.
  if (_jumpButton) _jumpButton->OnClick().RemoveAllListeners();
  if (_joystick) _joystick->OnJoystickDragged.Unsubscribe(MoveListener());
}

void MobilePlayerInputHandler::Update() {
  SetLookInput(_touchField->GetSwipeDirection());
  // Either source is enough, and the value is written every frame, so sprint ends by itself once
  // neither holds.
  SetSprintInput(_joystick->InputV.Magnitude() >= 0.9f || _runField->InRunField());
}

void MobilePlayerInputHandler::SetJoystickWithRunField(Joystick& joystick, RunField& runField) {
  // Must happen before _joystick is replaced, or the old stick would stay subscribed and keep
  // moving the player.
  if (_joystick) _joystick->OnJoystickDragged.Unsubscribe(MoveListener());
  _joystick = joystick;
  _runField = runField;
  _joystick->OnJoystickDragged.Subscribe(MoveListener());
}

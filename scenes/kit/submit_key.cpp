/*
 * Polls Return and two pad buttons per update, and when one reports a press, invokes the
 * referenced button's click handlers if it accepts clicks.
 */
#include "scenes/kit/submit_key.h"

#include "engine/input/input.h"

namespace kit {

void SubmitKey::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::kReturn) &&
      !engine::Input::GetGamepadButtonDown(engine::GamepadButton::kSouth) &&
      !engine::Input::GetGamepadButtonDown(engine::GamepadButton::kStart)) {
    return;
  }
  engine::Button& target = *button;
  if (target.IsActiveAndEnabled() && target.IsInteractable()) target.OnClick().Invoke();
}

}  // namespace kit

/*
 * Picks the footer hint from the device used last and the input type in the dropdown, and rewrites
 * the label when that choice has changed.
 */
#include "controller/settings/settings_hint.h"

#include "controller/input/input_type.h"
#include "controller/settings/settings_texts.h"
#include "engine/input/input.h"

void SettingsHint::Refresh() {
  const bool pad = engine::Input::LastDevice() == engine::InputDeviceKind::kGamepad;
  const int shown = pad ? kPadShown : inputTypeDropdown->Value();
  // Runs every frame, so an unchanged choice leaves the label alone.
  if (shown == _shown) return;
  _shown = shown;
  if (pad) {
    label->SetText(SettingsTexts::Get("settings_hint_gamepad", kGamepadHint));
  } else {
    label->SetText(shown == static_cast<int>(InputType::KeyboardMouse) ? kKeyboardMouseHint
                                                                       : kMobileHint);
  }
}

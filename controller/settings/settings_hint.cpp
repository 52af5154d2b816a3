#include "controller/settings/settings_hint.h"

#include "controller/input/input_type.h"

void SettingsHint::Refresh() {
  const int type = inputTypeDropdown->Value();
  if (type == _shown) return;
  _shown = type;
  label->SetText(type == static_cast<int>(InputType::KeyboardMouse) ? kKeyboardMouseHint
                                                                    : kMobileHint);
}

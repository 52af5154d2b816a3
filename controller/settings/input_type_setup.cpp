/*
 * Keeps a dropdown, the shared reactive input type and its saved preference in step. Initialize
 * first loads the saved value into the shared property, then shows it, and only then listens; a
 * later choice goes through ChangeDropdownOption to the property and on to Save. The property is
 * held by plain pointer, so it must outlive its use here. Load and Save do nothing while
 * isSaveInputType is off.
 */
#include "controller/settings/input_type_setup.h"

#include <string>
#include <vector>

#include "controller/settings/settings_texts.h"
#include "controller/utils/save_load/prefs_saver.h"
#include "engine/core/debug.h"

namespace {

using DropdownListener = engine::Delegate<void(int)>;

// Relies on InputTypeName giving empty text for a number that names no type.
bool IsInputType(int value) {
  return !InputTypeName(static_cast<InputType>(value)).empty();
}

}  // namespace

std::string InputTypeSetup::OptionText(InputType type) {
  switch (type) {
    case InputType::Mobile:
      return SettingsTexts::Get("settings_input_touch", "Touch");
    case InputType::KeyboardMouse:
      return SettingsTexts::Get("settings_input_keyboard_mouse", "Keyboard and mouse");
  }
  return std::string(InputTypeName(type));
}

void InputTypeSetup::Initialize(ReactiveProperty<InputType>& currentInputType) {
  _saver = std::make_unique<PrefsSaver>(kGlobalSaveKey);
  _currentInputType = &currentInputType;

  engine::Dropdown& dropdown = *inputTypeDropdown;
  dropdown.ClearOptions();
  // In the enumeration's order, so an option's index is the member's value; shown in words, in
  // the player's language.
  std::vector<std::string> names;
  for (InputType type : kInputTypes) names.push_back(OptionText(type));
  dropdown.AddOptions(names);

  Load();

  // Set before the listener is added, so showing the restored type does not save it again: a saved
  // 1 selects option 1, KeyboardMouse.
  dropdown.SetValue(static_cast<int>(_currentInputType->Value()));
  dropdown.OnValueChanged().AddListener(
      DropdownListener::Bind(this, &InputTypeSetup::ChangeDropdownOption));
}

void InputTypeSetup::Release() {
  // The dropdown may already be gone when the panel is destroyed on its own.
  if (engine::Dropdown* dropdown = inputTypeDropdown.Get()) {
    dropdown->OnValueChanged().RemoveListener(
        DropdownListener::Bind(this, &InputTypeSetup::ChangeDropdownOption));
  }
}

void InputTypeSetup::Load() {
  if (!isSaveInputType) return;
  _saver->Load<int>("currentInputType", [this](int value) {
    // Only an edited prefs file holds another number; the tuners would ignore it and leave the
    // dropdown showing a type that is not in use.
    if (!IsInputType(value)) {
      engine::Debug::LogWarning("Saved \"currentInputType" + std::string(kGlobalSaveKey) +
                                "\" is " + std::to_string(value) +
                                ", not an input type (0 Mobile, 1 KeyboardMouse); ignored.");
      return;
    }
    _currentInputType->SetValue(static_cast<InputType>(value));
  });
}

void InputTypeSetup::Save() {
  if (!isSaveInputType) return;
  _saver->Save("currentInputType", static_cast<std::int32_t>(_currentInputType->Value()));
}

void InputTypeSetup::ChangeDropdownOption(int index) {
  // Checked before the cast below, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(kInputTypes.size())) return;
  _currentInputType->SetValue(kInputTypes[static_cast<std::size_t>(index)]);
  Save();
}

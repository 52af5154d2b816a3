#pragma once

#include <memory>
#include <string>

#include "controller/input/input_type.h"
#include "controller/utils/reactive_property.h"
#include "controller/utils/save_load/i_saver.h"
#include "engine/core/ref.h"
#include "engine/ui/dropdown.h"

// The input-type section of the settings panel: a dropdown with one option per input type, in
// the enumeration's order, so an option's index is the type's value, each shown in words ("Touch",
// "Keyboard and mouse", through SettingsTexts). A choice sets the shared
// input type (which switches both input tuners) and, with isSaveInputType on, is saved under
// the section "InputTypeSetup" and restored by the next run.
class InputTypeSetup {
 public:
  // Set by the scene builder.
  engine::Ref<engine::Dropdown> inputTypeDropdown;
  bool isSaveInputType = false;

  static constexpr const char* kGlobalSaveKey = "InputTypeSetup";

  void Initialize(ReactiveProperty<InputType>& currentInputType);
  // The option's words for the type.
  static std::string OptionText(InputType type);
  // Removes the dropdown listener (the panel is going away).
  void Release();

 private:
  void Load();
  void Save();
  void ChangeDropdownOption(int index);

  ReactiveProperty<InputType>* _currentInputType = nullptr;
  std::unique_ptr<ISaver> _saver;
};

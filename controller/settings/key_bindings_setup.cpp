#include "controller/settings/key_bindings_setup.h"

#include <string>

#include "engine/input/input.h"

using engine::Input;
using engine::KeyCode;

void KeyBindingsSetup::Initialize() {
  KeyBindings::Load();
  _initialized = true;
  ShowKeys();
}

void KeyBindingsSetup::BeginCapture(KeyAction action) {
  if (!_initialized) return;
  _capturing = static_cast<int>(action);
  _ending = false;
  KeyBindings::SetCapturing(true);
  ShowKeys();
  message->SetText("");
}

void KeyBindingsSetup::ResetToDefaults() {
  if (!_initialized) return;
  if (_capturing >= 0) EndCapture();
  KeyBindings::ResetToDefaults();
  ShowKeys();
  message->SetText("Default keys restored.");
}

void KeyBindingsSetup::Update() {
  if (_capturing < 0 || _ending) return;
  if (!page->ActiveInHierarchy()) {
    EndCapture();
    return;
  }
  for (int k = static_cast<int>(KeyCode::kA); k < static_cast<int>(KeyCode::kCount); ++k) {
    const auto key = static_cast<KeyCode>(k);
    if (!Input::GetKeyDown(key)) continue;
    const auto action = static_cast<KeyAction>(_capturing);
    const std::string refused = KeyBindings::Rebind(action, key);
    message->SetText(refused.empty() ? std::string(KeyBindings::DisplayName(action)) + ": " +
                                           KeyBindings::KeyName(key)
                                     : refused);
    // The keyboard handlers of this frame still see the capture; it ends after them.
    _ending = true;
    return;
  }
}

void KeyBindingsSetup::LateUpdate() {
  if (_ending) EndCapture();
}

void KeyBindingsSetup::OnDisable() {
  if (_capturing >= 0) EndCapture();
}

void KeyBindingsSetup::EndCapture() {
  _capturing = -1;
  _ending = false;
  KeyBindings::SetCapturing(false);
  ShowKeys();
}

void KeyBindingsSetup::ShowKeys() {
  for (int i = 0; i < KeyBindings::kActionCount && i < static_cast<int>(keyLabels.size()); ++i) {
    keyLabels[i]->SetText(i == _capturing
                              ? std::string(kWaitingText)
                              : KeyBindings::KeyName(KeyBindings::Key(static_cast<KeyAction>(i))));
  }
}

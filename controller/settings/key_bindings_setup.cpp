#include "controller/settings/key_bindings_setup.h"

#include <array>
#include <string>

#include "controller/settings/settings_texts.h"
#include "engine/input/input.h"

using engine::Input;
using engine::KeyCode;

namespace {

// The localization keys of the action names, in KeyAction's order.
constexpr std::array<const char*, KeyBindings::kActionCount> kActionKeys{
    "settings_key_forward", "settings_key_back", "settings_key_left",     "settings_key_right",
    "settings_key_sprint",  "settings_key_jump", "settings_key_settings", "settings_key_pause"};

// What the page says after a key was pressed: the new binding, or why it was refused.
std::string Outcome(KeyAction action, KeyCode key, const std::string& refused) {
  if (refused.empty()) {
    return KeyBindingsSetup::ActionText(action) + ": " + KeyBindings::KeyName(key);
  }
  // A refused key changed nothing, so the action that holds it is still the same one.
  if (const std::optional<KeyAction> other = KeyBindings::Conflict(action, key)) {
    return SettingsTexts::Format("settings_keys_conflict", "{0} is already used for {1}.",
                                 KeyBindings::KeyName(key), KeyBindingsSetup::ActionText(*other));
  }
  return SettingsTexts::Get("settings_keys_unusable", refused);
}

}  // namespace

std::string KeyBindingsSetup::ActionText(KeyAction action) {
  return SettingsTexts::Get(kActionKeys[static_cast<std::size_t>(action)],
                            KeyBindings::DisplayName(action));
}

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
  message->SetText(SettingsTexts::Get("settings_keys_restored", "Default keys restored."));
}

void KeyBindingsSetup::Update() {
  if (_capturing < 0 || _ending) return;
  if (!page->ActiveInHierarchy()) {
    EndCapture();
    return;
  }
  const auto action = static_cast<KeyAction>(_capturing);
  // A player on the pad alone has no key to give: the pad's back button or Start gives up and
  // keeps the key there was.
  if (Input::GetGamepadButtonDown(engine::GamepadButton::kEast) ||
      Input::GetGamepadButtonDown(engine::GamepadButton::kStart)) {
    message->SetText(SettingsTexts::Format("settings_keys_kept", "{0} keeps {1}.",
                                           ActionText(action),
                                           KeyBindings::KeyName(KeyBindings::Key(action))));
    // As after a key: the panel's own handlers of this frame still see the capture, so the
    // same press neither closes the panel nor opens it again.
    _ending = true;
    return;
  }
  for (int k = static_cast<int>(KeyCode::kA); k < static_cast<int>(KeyCode::kCount); ++k) {
    const auto key = static_cast<KeyCode>(k);
    if (!Input::GetKeyDown(key)) continue;
    const std::string refused = KeyBindings::Rebind(action, key);
    message->SetText(Outcome(action, key, refused));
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
                              ? SettingsTexts::Get("settings_keys_waiting", kWaitingText)
                              : KeyBindings::KeyName(KeyBindings::Key(static_cast<KeyAction>(i))));
  }
}

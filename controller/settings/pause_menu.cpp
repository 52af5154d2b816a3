#include "controller/settings/pause_menu.h"

#include "controller/input/key_bindings.h"
#include "controller/input/pause_state.h"
#include "controller/input/settings_input/settings_input_tuner.h"
#include "controller/settings/comfort_setup.h"
#include "controller/settings/settings.h"
#include "engine/core/platform.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;

bool PauseMenu::PanelOpen() const {
  const engine::GameObject* panel = settings ? settings->settingsField.Get() : nullptr;
  return panel && panel->ActiveSelf();
}

void PauseMenu::Update() {
  const bool panelOpen = PanelOpen();
  // A frame in which the panel was open, or that already paused or resumed, leaves the keys
  // alone: the press that closed the panel or pressed a button does nothing more here.
  const bool keysFree = !panelOpen && !_panelWasOpen && !KeyBindings::IsCapturing() &&
                        _changedFrame != engine::Time::FrameCount();
  const bool toggle =
      KeyBindings::Down(KeyAction::Pause) || Input::GetGamepadButtonDown(GamepadButton::kStart);
  if (keysFree) {
    if (!_paused && toggle) {
      Pause();
    } else if (_paused && (toggle || Input::GetKeyDown(KeyCode::kEscape) ||
                           Input::GetGamepadButtonDown(GamepadButton::kEast))) {
      Resume();
    }
  }
  const bool focused = engine::Application::IsFocused();
  if (_wasFocused && !focused && !_paused && PauseState::FocusPauseAllowed() &&
      ComfortSetup::Current().pauseOnFocusLoss) {
    Pause();
  }
  _wasFocused = focused;
  ApplyPause();
}

void PauseMenu::LateUpdate() {
  _panelWasOpen = PanelOpen();
  ApplyPause();
}

void PauseMenu::OnDisable() {
  // The scene goes (back to the title, a reload): the next one starts running.
  _paused = false;
  PauseState::SetMenuShown(false);
  engine::Time::SetPaused(false);
}

void PauseMenu::Pause() {
  if (_paused) return;
  _paused = true;
  _changedFrame = engine::Time::FrameCount();
  ApplyPause();
}

void PauseMenu::Resume() {
  if (!_paused) return;
  _paused = false;
  _changedFrame = engine::Time::FrameCount();
  ApplyPause();
  // The cursor as the current input wants it with the panel closed: locked for the keyboard and
  // mouse, left free for touch.
  if (SettingsInputTuner* tuner = settingsInputTuner.Get()) {
    tuner->CurrentSettingsInput().UpdateUIInput();
  }
}

void PauseMenu::OpenSettings() {
  if (Settings* panel = settings.Get()) panel->OpenSettings();
  ApplyPause();
}

void PauseMenu::ApplyPause() {
  const bool panelOpen = PanelOpen();
  const bool shown = _paused && !panelOpen;
  if (engine::GameObject* object = menu.Get(); object && object->ActiveSelf() != shown) {
    object->SetActive(shown);
  }
  PauseState::SetMenuShown(shown);
  if (shown) {
    engine::Cursor::SetLockState(engine::CursorLockMode::kNone);
    engine::Cursor::SetVisible(true);
  }
  engine::Time::SetPaused(_paused || (panelOpen && ComfortSetup::Current().pauseWithSettingsOpen));
}

/*
 * Connects the settings panel's sections to the shared input tuners and to the engine's screen and
 * quality settings. Initialize must run before the panel is opened or closed, because it stores
 * the tuners those paths use. Both directions share one toggle, OnOpenSettings, which flips the
 * panel and the player's input lock together; OpenSettings and CloseSettings guard it so that each
 * works one way. A picked quality level is saved at once, and the static ApplySavedQuality can
 * restore it without a panel.
 */
#include "controller/settings/settings.h"

#include "controller/input/player_input/player_input_tuner.h"
#include "controller/input/settings_input/settings_input_tuner.h"
#include "controller/utils/save_load/prefs_saver.h"
#include "engine/core/debug.h"
#include "engine/core/platform.h"

using engine::QualitySettings;
using engine::Screen;

namespace {
constexpr const char* kQualityLocalKey = "qualityLevel";
using OpenAction = engine::Delegate<void()>;
using QualityListener = engine::Delegate<void(int)>;
}  // namespace

void Settings::Initialize(PlayerInputTuner& playerInputTuner,
                          SettingsInputTuner& settingsInputTuner,
                          ReactiveProperty<InputType>& currentInputType) {
  _playerInputTuner = playerInputTuner;
  _settingsInputTuner = settingsInputTuner;

  settingsInputTuner.Initialize(currentInputType, settingsField);
  sensivitySetup.Initialize(playerInputTuner);
  // May load a saved input type, which switches both input tuners before anything below.
  inputTypeSetup.Initialize(currentInputType);
  if (ComfortSetup* comfort = comfortSetup.Get()) comfort->Initialize(playerInputTuner);
  if (KeyBindingsSetup* keys = keyBindingsSetup.Get()) keys->Initialize();

  settingsInputTuner.CurrentSettingsInput().OnOpenSettings().Subscribe(
      OpenAction::Bind(this, &Settings::OnOpenSettings));

  _fullScreenToggle->SetIsOn(Screen::FullScreen());

  engine::Dropdown& quality = *_qualityDropdown;
  quality.ClearOptions();
  quality.AddOptions(QualitySettings::Names());
  quality.SetValue(QualitySettings::GetQualityLevel());
  // Added after the current level is set, so filling the dropdown does not save a level the player
  // never picked.
  quality.OnValueChanged().AddListener(QualityListener::Bind(this, &Settings::ChangeQualityLevel));
  quality.RefreshShownValue();
}

void Settings::OnOpenSettings() {
  // Read before anything changes: with the panel closed this is false, so the input gets locked
  // and the panel shown.
  const bool active = settingsField->ActiveSelf();
  _playerInputTuner->SetIsLockInput(!active);
  settingsField->SetActive(!active);
  // The mode may have changed elsewhere (a key of the window manager, the title screen).
  _fullScreenToggle->SetIsOn(Screen::FullScreen());
}

void Settings::CloseSettings() {
  if (!settingsField->ActiveSelf()) return;
  OnOpenSettings();
  // Comes after the toggle, so the handler sets the cursor for the panel's new state.
  _settingsInputTuner->CurrentSettingsInput().UpdateUIInput();
}

void Settings::OpenSettings() {
  if (settingsField->ActiveSelf()) return;
  OnOpenSettings();
  _settingsInputTuner->CurrentSettingsInput().UpdateUIInput();
}

bool Settings::OnToggleFullScreen() const {
  return Screen::FullScreen();
}

void Settings::SetOnToggleFullScreen(bool fullScreen) {
  Screen::SetFullScreen(fullScreen);
}

void Settings::ChangeQualityLevel(int level) {
  QualitySettings::SetQualityLevel(level);
  // Saves the level read back from the engine, not the requested number.
  PrefsSaver(kQualitySaveKey).Save(kQualityLocalKey, QualitySettings::GetQualityLevel());
}

int Settings::ApplySavedQuality() {
  // Stays -1 when nothing is saved or the level is refused; the callback writes it by reference,
  // so it must run before Load returns.
  int applied = -1;
  PrefsSaver(kQualitySaveKey).Load<int>(kQualityLocalKey, [&](int level) {
    const int levels = static_cast<int>(QualitySettings::Names().size());
    // The list of names sets the range: with three levels 0 to 2 pass, and 3 is refused.
    if (level < 0 || level >= levels) {
      engine::Debug::LogWarning(std::string("Saved \"") + kQualityLocalKey + kQualitySaveKey +
                                "\" is " + std::to_string(level) + ", not a quality level (0.." +
                                std::to_string(levels - 1) + "); it is not used.");
      return;
    }
    QualitySettings::SetQualityLevel(level);
    applied = level;
    engine::Debug::Log("Quality: " + QualitySettings::Names()[static_cast<std::size_t>(level)] +
                       ", the level saved by an earlier run");
  });
  return applied;
}

void Settings::OnDestroy() {
  // Undoes what Initialize did. When the scene unloads, every object is still there; a panel
  // destroyed on its own may find its tuner or quality dropdown already gone.
  if (SettingsInputTuner* tuner = _settingsInputTuner.Get()) {
    tuner->CurrentSettingsInput().OnOpenSettings().Unsubscribe(
        OpenAction::Bind(this, &Settings::OnOpenSettings));
  }
  if (engine::Dropdown* quality = _qualityDropdown.Get()) {
    quality->OnValueChanged().RemoveListener(
        QualityListener::Bind(this, &Settings::ChangeQualityLevel));
  }
  // The sections are plain members, not script behaviours, so their listeners have to be released
  // from here.
  sensivitySetup.Release();
  inputTypeSetup.Release();
}

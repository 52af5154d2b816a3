/*
 * Loads the comfort choices from the prefs, repairs bad numbers, shows them on the controls and
 * hands them to the camera, the input proxy and the audio. The shared options behind Values() are
 * the working copy: loading replaces them whole, a control's handler changes one field, and Apply
 * reads them rather than the controls. Every handler stores its value, saves it and ends with
 * Changed(); those whose option Apply hands on call Apply in between. Initialize must run before
 * the handlers or Apply, as it creates the saver and sets the tuner they use. LoadSaved and
 * ApplySaved are static and need no panel.
 */
#include "controller/settings/comfort_setup.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "controller/input/player_input/player_input_tuner.h"
#include "controller/settings/settings_texts.h"
#include "controller/utils/save_load/prefs_saver.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/media/audio_device.h"
#include "engine/media/audio_source.h"
#include "engine/media/camera.h"
#include "engine/storage/number_text.h"

using engine::Slider;
using engine::Toggle;

namespace {

using SliderListener = engine::Delegate<void(float)>;
using ToggleListener = engine::Delegate<void(bool)>;
using DropdownListener = engine::Delegate<void(int)>;

// Writable access to the shared options. Code that writes through it announces the change itself
// afterwards, by Changed() or OnChanged().
ComfortOptions& Values() {
  return ComfortValues::Edit();
}

// A saved number brought into [low, high]: one warning when it was outside, and the default
// (with a warning) when it is not a number at all. Only an edited or damaged prefs file holds
// such a value; the other settings load as usual.
float Checked(const char* localKey, float value, float low, float high, float fallback) {
  // The local key followed by the section, so the head bob is reported as "headBobComfortSetup".
  const std::string name = std::string("\"") + localKey + ComfortSetup::kGlobalSaveKey + "\"";
  // Must come before the clamp: comparisons with NaN are false, so std::clamp would hand NaN
  // straight back. Infinity also ends here and gives the default, not the nearer limit.
  if (!std::isfinite(value)) {
    engine::Debug::LogWarning("Saved " + name + " is " + engine::FloatToText(value) +
                              ", not a number; reset to " + engine::FloatToText(fallback) + ".");
    return fallback;
  }
  // With the range 0..1, a saved 1.7 becomes 1 and is reported, while 0.4 passes unchanged and
  // silently.
  const float kept = std::clamp(value, low, high);
  if (kept != value) {
    engine::Debug::LogWarning("Saved " + name + " is " + engine::FloatToText(value) + ", outside " +
                              engine::FloatToText(low) + ".." + engine::FloatToText(high) +
                              "; clamped to " + engine::FloatToText(kept) + ".");
  }
  return kept;
}

// What is left of the scene's bloom with "reduce flashing" on.
constexpr float kReducedBloom = 0.25f;

// These strings name the stored values, and loading and saving share them. After renaming one, a
// value saved under the old name is no longer found and the option falls back to its default.
constexpr const char* kHeadBob = "headBob";
constexpr const char* kFieldOfView = "fieldOfView";
constexpr const char* kInvertY = "invertY";
constexpr const char* kGamepadLookSpeed = "gamepadLookSpeed";
constexpr const char* kMasterVolume = "masterVolume";
constexpr const char* kEffectsVolume = "effectsVolume";
constexpr const char* kMusicVolume = "musicVolume";
constexpr const char* kReduceFlashing = "reduceFlashing";
constexpr const char* kNoJumpScares = "noJumpScares";
constexpr const char* kShowMissedAnomaly = "showMissedAnomaly";
constexpr const char* kCaptions = "captions";
constexpr const char* kHeadphones = "headphones";
constexpr const char* kPauseWithSettingsOpen = "pauseWithSettingsOpen";
constexpr const char* kPauseOnFocusLoss = "pauseOnFocusLoss";
constexpr const char* kSkipFoundAnomalies = "skipFoundAnomalies";

// The captions dropdown's options, in CaptionMode's order.
struct CaptionOption {
  const char* key;
  const char* english;
};
// A row's position is the dropdown index, which is cast straight to CaptionMode. Reordering the
// rows without the enum would make a label select another mode.
constexpr CaptionOption kCaptionOptions[] = {
    {"settings_captions_off", "Off"},
    {"settings_captions_sound_only", "Sound only"},
    {"settings_captions_all", "All sounds"},
};

// Makes the cast to CaptionMode valid for saved numbers and dropdown indices alike: a negative one
// becomes 0 and one past kAll becomes kAll. Unlike Checked, it never falls back to the default. A
// mode added after kAll would be clamped away unless kLast follows it.
CaptionMode CheckedCaptions(std::int32_t value) {
  constexpr auto kLast = static_cast<std::int32_t>(CaptionMode::kAll);
  const std::int32_t kept = std::clamp<std::int32_t>(value, 0, kLast);
  if (kept != value) {
    engine::Debug::LogWarning(std::string("Saved \"") + kCaptions + ComfortSetup::kGlobalSaveKey +
                              "\" is " + std::to_string(value) + ", outside 0.." +
                              std::to_string(kLast) + "; clamped to " + std::to_string(kept) + ".");
  }
  return static_cast<CaptionMode>(kept);
}

}  // namespace

void ComfortSetup::Initialize(PlayerInputTuner& playerInputTuner) {
  _playerInputTuner = playerInputTuner;
  // Created before Listen(true), because the handlers use the saver without checking it.
  _saver = std::make_unique<PrefsSaver>(kGlobalSaveKey);

  // These four controls must be set, as they are dereferenced here without a check; the optional
  // toggles are not touched until ShowCurrent, which tests them.
  for (Slider* slider :
       {&*headBobSlider, &*masterVolumeSlider, &*effectsVolumeSlider, &*musicVolumeSlider}) {
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(1.0f);
  }
  fieldOfViewSlider->SetMinValue(ComfortOptions::kMinFieldOfView);
  fieldOfViewSlider->SetMaxValue(ComfortOptions::kMaxFieldOfView);
  fieldOfViewSlider->SetWholeNumbers(true);
  gamepadLookSpeedSlider->SetMinValue(ComfortOptions::kMinGamepadLookSpeed);
  gamepadLookSpeedSlider->SetMaxValue(ComfortOptions::kMaxGamepadLookSpeed);
  gamepadLookSpeedSlider->SetWholeNumbers(true);
  // Old entries have to go first: the new ones would otherwise start at a later index and no
  // longer match CaptionMode.
  captionsDropdown->ClearOptions();
  std::vector<std::string> options;
  for (const CaptionOption& option : kCaptionOptions) {
    options.push_back(SettingsTexts::Get(option.key, option.english));
  }
  captionsDropdown->AddOptions(options);

  // The order from here on matters. The values are loaded before they are shown and applied, the
  // controls are listened to only once they show the loaded state, so filling them saves nothing,
  // and the announcement comes last, when everything is in place.
  Values() = LoadSaved();
  ShowCurrent();
  _initialized = true;
  Apply();
  Listen(true);
  Changed();
}

// Repeats the whole of Apply, not just the field of view, so a bloom layer that Initialize could
// not reach is handled too. Without Initialize there is no tuner to apply to, hence the check.
void ComfortSetup::Start() {
  if (_initialized) Apply();
}

void ComfortSetup::OnDestroy() {
  if (_initialized) Listen(false);
}

// Covers the volumes and the headphones choice, which need neither a camera nor a player. The
// field of view, bloom and invert Y wait until a scene with the panel runs Apply.
void ComfortSetup::ApplySaved() {
  Values() = LoadSaved();
  engine::AudioListener::SetVolume(Values().masterVolume);
  engine::AudioSource::SetGroupVolume(engine::AudioGroup::kEffects, Values().effectsVolume);
  engine::AudioSource::SetGroupVolume(engine::AudioGroup::kMusic, Values().musicVolume);
  engine::Audio::SetHeadphones(Values().headphones);
  OnChanged().Invoke();
}

// Starts from default options and lets the callbacks overwrite the fields that were saved. It uses
// a saver of its own, since it is static and can run before any panel exists. A repaired number is
// not written back here, so its warning returns at the next load until the player changes that
// control.
ComfortOptions ComfortSetup::LoadSaved() {
  ComfortOptions loaded;
  // Kept apart from `loaded` so that the fallbacks stay the defaults whatever has been loaded so
  // far.
  const ComfortOptions defaults;
  PrefsSaver saver(kGlobalSaveKey);
  // The type given to Load matches the one the handler saves with: float for sliders, bool for
  // toggles, int for the captions. The callbacks write to locals by reference, so they must have
  // run before the return.
  saver
      .Load<float>(kHeadBob,
                   [&](float v) { loaded.headBob = Checked(kHeadBob, v, 0, 1, defaults.headBob); })
      .Load<float>(kFieldOfView,
                   [&](float v) {
                     loaded.fieldOfView =
                         Checked(kFieldOfView, v, ComfortOptions::kMinFieldOfView,
                                 ComfortOptions::kMaxFieldOfView, defaults.fieldOfView);
                   })
      .Load<bool>(kInvertY, [&](bool on) { loaded.invertY = on; })
      .Load<float>(kGamepadLookSpeed,
                   [&](float v) {
                     loaded.gamepadLookSpeed =
                         Checked(kGamepadLookSpeed, v, ComfortOptions::kMinGamepadLookSpeed,
                                 ComfortOptions::kMaxGamepadLookSpeed, defaults.gamepadLookSpeed);
                   })
      .Load<float>(kMasterVolume,
                   [&](float v) {
                     loaded.masterVolume = Checked(kMasterVolume, v, 0, 1, defaults.masterVolume);
                   })
      .Load<float>(kEffectsVolume,
                   [&](float v) {
                     loaded.effectsVolume =
                         Checked(kEffectsVolume, v, 0, 1, defaults.effectsVolume);
                   })
      .Load<float>(kMusicVolume,
                   [&](float v) {
                     loaded.musicVolume = Checked(kMusicVolume, v, 0, 1, defaults.musicVolume);
                   })
      .Load<bool>(kReduceFlashing, [&](bool on) { loaded.reduceFlashing = on; })
      .Load<bool>(kNoJumpScares, [&](bool on) { loaded.noJumpScares = on; })
      .Load<bool>(kShowMissedAnomaly, [&](bool on) { loaded.showMissedAnomaly = on; })
      .Load<int>(kCaptions, [&](int value) { loaded.captions = CheckedCaptions(value); })
      .Load<bool>(kHeadphones, [&](bool on) { loaded.headphones = on; })
      .Load<bool>(kPauseWithSettingsOpen, [&](bool on) { loaded.pauseWithSettingsOpen = on; })
      .Load<bool>(kPauseOnFocusLoss, [&](bool on) { loaded.pauseOnFocusLoss = on; })
      .Load<bool>(kSkipFoundAnomalies, [&](bool on) { loaded.skipFoundAnomalies = on; });
  return loaded;
}

// Uses the setters without notification, so showing a value is not taken for a choice by the
// player and saved.
void ComfortSetup::ShowCurrent() {
  const ComfortOptions& v = Values();
  headBobSlider->SetValueWithoutNotify(v.headBob);
  // A negative angle means that none was chosen; Apply then fills the slider from the camera.
  if (v.fieldOfView >= 0) fieldOfViewSlider->SetValueWithoutNotify(v.fieldOfView);
  invertYToggle->SetIsOnWithoutNotify(v.invertY);
  gamepadLookSpeedSlider->SetValueWithoutNotify(v.gamepadLookSpeed);
  masterVolumeSlider->SetValueWithoutNotify(v.masterVolume);
  effectsVolumeSlider->SetValueWithoutNotify(v.effectsVolume);
  musicVolumeSlider->SetValueWithoutNotify(v.musicVolume);
  reduceFlashingToggle->SetIsOnWithoutNotify(v.reduceFlashing);
  noJumpScaresToggle->SetIsOnWithoutNotify(v.noJumpScares);
  if (Toggle* toggle = showMissedAnomalyToggle.Get()) {
    toggle->SetIsOnWithoutNotify(v.showMissedAnomaly);
  }
  captionsDropdown->SetValueWithoutNotify(static_cast<int>(v.captions));
  if (Toggle* toggle = headphonesToggle.Get()) toggle->SetIsOnWithoutNotify(v.headphones);
  if (Toggle* toggle = pauseWithSettingsOpenToggle.Get()) {
    toggle->SetIsOnWithoutNotify(v.pauseWithSettingsOpen);
  }
  if (Toggle* toggle = pauseOnFocusLossToggle.Get())
    toggle->SetIsOnWithoutNotify(v.pauseOnFocusLoss);
  if (Toggle* toggle = skipFoundAnomaliesToggle.Get()) {
    toggle->SetIsOnWithoutNotify(v.skipFoundAnomalies);
  }
}

// Hands on all the options it covers, whichever one changed, so it must stay harmless to repeat.
// Options missing here, such as the head bob or the captions, are read from the shared values by
// their users.
void ComfortSetup::Apply() {
  const ComfortOptions& v = Values();
  // There may be no main camera yet when Initialize runs; bloom and field of view are then skipped
  // until a later call, at the latest Start.
  if (engine::Camera* camera = engine::Camera::Main()) {
    if (auto* layer = camera->GetComponent<engine::PostProcessLayer>()) {
      // The scene's own bloom is remembered the first time, so switching back restores it.
      if (!_sceneBloom) _sceneBloom = layer->Profile().bloomIntensity;
      engine::PostProcessProfile profile = layer->Profile();
      // Computed from the remembered scene value, never from the current one. A scene bloom of 0.8
      // gives 0.2 on every call; scaling the current value would give 0.05 on the second.
      profile.bloomIntensity = v.reduceFlashing ? *_sceneBloom * kReducedBloom : *_sceneBloom;
      layer->SetProfile(profile);
    }
    // In the other branch only the slider is clamped: a scene camera outside the slider's limits
    // keeps its own angle, and nothing is stored, so the option still counts as not chosen.
    if (v.fieldOfView >= 0) {
      camera->SetFieldOfView(v.fieldOfView);
    } else {
      // Nothing chosen yet: the slider shows the scene camera's own angle.
      fieldOfViewSlider->SetValueWithoutNotify(std::clamp(
          camera->FieldOfView(), ComfortOptions::kMinFieldOfView, ComfortOptions::kMaxFieldOfView));
    }
  }
  if (ProxyPlayerInputHandler* proxy = _playerInputTuner->Proxy()) {
    proxy->SetInvertVertical(v.invertY);
  }
  engine::AudioListener::SetVolume(v.masterVolume);
  engine::AudioSource::SetGroupVolume(engine::AudioGroup::kEffects, v.effectsVolume);
  engine::AudioSource::SetGroupVolume(engine::AudioGroup::kMusic, v.musicVolume);
  engine::Audio::SetHeadphones(v.headphones);
}

void ComfortSetup::Changed() {
  OnChanged().Invoke();
}

// Adds or removes the same set of listeners, so a control entered here is covered both ways.
// Removal binds a fresh delegate and relies on it being equal to the one added for the same object
// and method.
void ComfortSetup::Listen(bool on) {
  const auto slider = [on](const engine::Ref<Slider>& ref, SliderListener listener) {
    // Empty for an optional control the panel lacks, and possibly for one already destroyed when
    // OnDestroy runs.
    if (Slider* s = ref.Get()) {
      if (on) {
        s->OnValueChanged().AddListener(listener);
      } else {
        s->OnValueChanged().RemoveListener(listener);
      }
    }
  };
  const auto toggle = [on](const engine::Ref<Toggle>& ref, ToggleListener listener) {
    if (Toggle* t = ref.Get()) {
      if (on) {
        t->OnValueChanged().AddListener(listener);
      } else {
        t->OnValueChanged().RemoveListener(listener);
      }
    }
  };
  slider(headBobSlider, SliderListener::Bind(this, &ComfortSetup::ChangeHeadBob));
  slider(fieldOfViewSlider, SliderListener::Bind(this, &ComfortSetup::ChangeFieldOfView));
  toggle(invertYToggle, ToggleListener::Bind(this, &ComfortSetup::ChangeInvertY));
  slider(gamepadLookSpeedSlider, SliderListener::Bind(this, &ComfortSetup::ChangeGamepadLookSpeed));
  slider(masterVolumeSlider, SliderListener::Bind(this, &ComfortSetup::ChangeMasterVolume));
  slider(effectsVolumeSlider, SliderListener::Bind(this, &ComfortSetup::ChangeEffectsVolume));
  slider(musicVolumeSlider, SliderListener::Bind(this, &ComfortSetup::ChangeMusicVolume));
  toggle(reduceFlashingToggle, ToggleListener::Bind(this, &ComfortSetup::ChangeReduceFlashing));
  toggle(noJumpScaresToggle, ToggleListener::Bind(this, &ComfortSetup::ChangeNoJumpScares));
  toggle(showMissedAnomalyToggle,
         ToggleListener::Bind(this, &ComfortSetup::ChangeShowMissedAnomaly));
  toggle(headphonesToggle, ToggleListener::Bind(this, &ComfortSetup::ChangeHeadphones));
  toggle(pauseWithSettingsOpenToggle,
         ToggleListener::Bind(this, &ComfortSetup::ChangePauseWithSettingsOpen));
  toggle(pauseOnFocusLossToggle, ToggleListener::Bind(this, &ComfortSetup::ChangePauseOnFocusLoss));
  toggle(skipFoundAnomaliesToggle,
         ToggleListener::Bind(this, &ComfortSetup::ChangeSkipFoundAnomalies));
  if (engine::Dropdown* dropdown = captionsDropdown.Get()) {
    const auto listener = DropdownListener::Bind(this, &ComfortSetup::ChangeCaptions);
    if (on) {
      dropdown->OnValueChanged().AddListener(listener);
    } else {
      dropdown->OnValueChanged().RemoveListener(listener);
    }
  }
}

// No Apply: the head bob is only published, and its reader takes it from the shared values.
void ComfortSetup::ChangeHeadBob(float value) {
  Values().headBob = value;
  _saver->Save(kHeadBob, value);
  Changed();
}

void ComfortSetup::ChangeFieldOfView(float value) {
  // Stored before Apply, which reads the shared value and not the argument. From the first move of
  // the slider the angle is no longer negative, so it replaces the scene camera's own from then
  // on.
  Values().fieldOfView = value;
  _saver->Save(kFieldOfView, value);
  Apply();
  Changed();
}

void ComfortSetup::ChangeInvertY(bool on) {
  Values().invertY = on;
  _saver->Save(kInvertY, on);
  Apply();
  Changed();
}

void ComfortSetup::ChangeGamepadLookSpeed(float value) {
  Values().gamepadLookSpeed = value;
  _saver->Save(kGamepadLookSpeed, value);
  Changed();
}

void ComfortSetup::ChangeMasterVolume(float value) {
  Values().masterVolume = value;
  _saver->Save(kMasterVolume, value);
  Apply();
  Changed();
}

void ComfortSetup::ChangeEffectsVolume(float value) {
  Values().effectsVolume = value;
  _saver->Save(kEffectsVolume, value);
  Apply();
  Changed();
}

void ComfortSetup::ChangeMusicVolume(float value) {
  Values().musicVolume = value;
  _saver->Save(kMusicVolume, value);
  Apply();
  Changed();
}

// Switching off goes through Apply as well, which puts the remembered scene bloom back.
void ComfortSetup::ChangeReduceFlashing(bool on) {
  Values().reduceFlashing = on;
  _saver->Save(kReduceFlashing, on);
  Apply();
  Changed();
}

void ComfortSetup::ChangeNoJumpScares(bool on) {
  Values().noJumpScares = on;
  _saver->Save(kNoJumpScares, on);
  Changed();
}

void ComfortSetup::ChangeShowMissedAnomaly(bool on) {
  Values().showMissedAnomaly = on;
  _saver->Save(kShowMissedAnomaly, on);
  Changed();
}

void ComfortSetup::ChangeSkipFoundAnomalies(bool on) {
  Values().skipFoundAnomalies = on;
  _saver->Save(kSkipFoundAnomalies, on);
  Changed();
}

void ComfortSetup::ChangeCaptions(int index) {
  Values().captions = CheckedCaptions(index);
  // Saves the checked mode, not the raw index, so the prefs agree with the value in use.
  _saver->Save(kCaptions, static_cast<int>(Values().captions));
  Changed();
}

void ComfortSetup::ChangeHeadphones(bool on) {
  Values().headphones = on;
  _saver->Save(kHeadphones, on);
  Apply();
  Changed();
}

void ComfortSetup::ChangePauseWithSettingsOpen(bool on) {
  Values().pauseWithSettingsOpen = on;
  _saver->Save(kPauseWithSettingsOpen, on);
  Changed();
}

void ComfortSetup::ChangePauseOnFocusLoss(bool on) {
  Values().pauseOnFocusLoss = on;
  _saver->Save(kPauseOnFocusLoss, on);
  Changed();
}

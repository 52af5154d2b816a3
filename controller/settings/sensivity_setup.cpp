/*
 * Keeps three sliders, the shared sensitivity record and the saved preferences in step. At start,
 * values flow from the record to the sliders, then from the preferences through a range check onto
 * the sliders, and from there back into the record. Afterwards a slider's move goes to the record
 * first and then to the preferences. Initialize has to come before loading, saving or any slider
 * change, since it sets the tuner and the saver that those use.
 */
#include "controller/settings/sensivity_setup.h"

#include <algorithm>
#include <cmath>

#include "controller/input/player_input/player_input_tuner.h"
#include "controller/input/sensitive_data.h"
#include "controller/utils/save_load/prefs_saver.h"
#include "engine/core/debug.h"
#include "engine/storage/number_text.h"

using engine::Slider;

namespace {

using SliderListener = engine::Delegate<void(float)>;

// Shows a loaded value on its slider. A value the record cannot take (only an edited prefs file
// holds one) is brought into range with a warning, so it never reaches the record's setters and
// their "Value out of range" error; a value that is not a number is not used at all.
void ShowLoaded(Slider& slider, const char* localKey, float value, float recordMax) {
  const std::string name = std::string("\"") + localKey + SensivitySetup::kGlobalSaveKey + "\"";
  // Checked before the clamp because comparisons with NaN are false, so std::clamp would hand NaN
  // straight through. Infinities are turned away here too.
  if (!std::isfinite(value)) {
    engine::Debug::LogWarning("Saved " + name + " is " + engine::FloatToText(value) +
                              ", not a number; kept " + engine::FloatToText(slider.Value()) + ".");
    return;
  }
  const float low = std::max(0.0f, slider.MinValue());
  // The outer max keeps high from falling below low, which std::clamp requires. With a slider from
  // 0.1 to 10 and a record maximum of 10, a saved 14 becomes 10 and a saved 0 becomes 0.1.
  const float high = std::max(low, std::min(recordMax, slider.MaxValue()));
  const float kept = std::clamp(value, low, high);
  if (kept != value) {
    engine::Debug::LogWarning("Saved " + name + " is " + engine::FloatToText(value) + ", outside " +
                              engine::FloatToText(low) + ".." + engine::FloatToText(high) +
                              "; clamped to " + engine::FloatToText(kept) + ".");
  }
  slider.SetValue(kept);
}

}  // namespace

void SensivitySetup::Initialize(PlayerInputTuner& playerInputTuner) {
  _playerInputTuner = playerInputTuner;
  _saver = std::make_unique<PrefsSaver>(kGlobalSaveKey);

  // The maximums go in before any value, and ShowLoaded reads them again for its upper limit.
  sensivitySlider->SetMaxValue(SensitiveData::MaxSensitivity);
  cameraSpeedSmoothHorizontalSlider->SetMaxValue(SensitiveData::MaxRotateSpeedSmooth);
  cameraSpeedSmoothVerticalSlider->SetMaxValue(SensitiveData::MaxRotateSpeedSmooth);

  // Shown before Load, so a saved value that is turned away leaves the record's own number on the
  // slider.
  const ::SensitiveData& data = playerInputTuner.SensitiveData();
  sensivitySlider->SetValue(data.Sensitivity());
  cameraSpeedSmoothHorizontalSlider->SetValue(data.RotateSpeedSmoothHorizontal());
  cameraSpeedSmoothVerticalSlider->SetValue(data.RotateSpeedSmoothVertical());

  Load();

  sensivitySlider->OnValueChanged().AddListener(
      SliderListener::Bind(this, &SensivitySetup::ChangeSensivity));
  cameraSpeedSmoothHorizontalSlider->OnValueChanged().AddListener(
      SliderListener::Bind(this, &SensivitySetup::ChangeCameraSpeedSmoothHorizontal));
  cameraSpeedSmoothVerticalSlider->OnValueChanged().AddListener(
      SliderListener::Bind(this, &SensivitySetup::ChangeCameraSpeedSmoothVertical));
}

void SensivitySetup::Release() {
  for (const engine::Ref<Slider>* slider :
       {&sensivitySlider, &cameraSpeedSmoothHorizontalSlider, &cameraSpeedSmoothVerticalSlider}) {
    // A slider may already be gone when the panel is torn down, so each reference is tested before
    // use.
    if (Slider* s = slider->Get()) s->OnValueChanged().RemoveAllListeners();
  }
}

void SensivitySetup::Load() {
  Slider& sensitivity = *sensivitySlider;
  Slider& horizontal = *cameraSpeedSmoothHorizontalSlider;
  Slider& vertical = *cameraSpeedSmoothVerticalSlider;
  _saver
      ->Load<float>("sensivitySlider",
                    [&](float value) {
                      ShowLoaded(sensitivity, "sensivitySlider", value,
                                 SensitiveData::MaxSensitivity);
                    })
      .Load<float>("cameraSpeedSmoothHorizontalSlider",
                   [&](float value) {
                     ShowLoaded(horizontal, "cameraSpeedSmoothHorizontalSlider", value,
                                SensitiveData::MaxRotateSpeedSmooth);
                   })
      .Load<float>("cameraSpeedSmoothVerticalSlider", [&](float value) {
        ShowLoaded(vertical, "cameraSpeedSmoothVerticalSlider", value,
                   SensitiveData::MaxRotateSpeedSmooth);
      });

  ::SensitiveData& data = _playerInputTuner->SensitiveData();
  // Reads the sliders rather than the loaded numbers, so the record receives what is shown,
  // whether it was loaded, clamped or left as it was.
  data.SetSensitivity(sensitivity.Value());
  data.SetRotateSpeedSmoothHorizontal(horizontal.Value());
  data.SetRotateSpeedSmoothVertical(vertical.Value());
}

void SensivitySetup::Save() {
  // Writes the three values together, whichever slider moved. The key strings must stay the same
  // as those in Load, or a saved value is no longer found.
  _saver->Save("sensivitySlider", sensivitySlider->Value())
      .Save("cameraSpeedSmoothHorizontalSlider", cameraSpeedSmoothHorizontalSlider->Value())
      .Save("cameraSpeedSmoothVerticalSlider", cameraSpeedSmoothVerticalSlider->Value());
}

void SensivitySetup::ChangeSensivity(float value) {
  _playerInputTuner->SensitiveData().SetSensitivity(value);
  Save();
}

void SensivitySetup::ChangeCameraSpeedSmoothHorizontal(float value) {
  _playerInputTuner->SensitiveData().SetRotateSpeedSmoothHorizontal(value);
  Save();
}

void SensivitySetup::ChangeCameraSpeedSmoothVertical(float value) {
  _playerInputTuner->SensitiveData().SetRotateSpeedSmoothVertical(value);
  Save();
}

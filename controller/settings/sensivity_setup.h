#pragma once

#include <memory>
#include <string>

#include "controller/utils/save_load/i_saver.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

class PlayerInputTuner;

// The sensitivity section of the settings panel: three sliders for the look sensitivity and the
// horizontal and vertical rotation smoothing. They show the shared sensitivity record, push every
// move into it and save all three values under the section "SensivitySetup"; the saved values
// are restored when the panel is initialised.
class SensivitySetup {
 public:
  // Set by the scene builder.
  engine::Ref<engine::Slider> sensivitySlider;
  engine::Ref<engine::Slider> cameraSpeedSmoothHorizontalSlider;
  engine::Ref<engine::Slider> cameraSpeedSmoothVerticalSlider;

  static constexpr const char* kGlobalSaveKey = "SensivitySetup";

  // Sets the sliders' maximums, shows the record, loads the saved values into sliders and
  // record, then starts listening to the sliders (so nothing is saved before a slider moves).
  void Initialize(PlayerInputTuner& playerInputTuner);
  // Removes the listeners added at run time from the three sliders (the panel is going away).
  void Release();

 private:
  void Load();
  void Save();
  void ChangeSensivity(float value);
  void ChangeCameraSpeedSmoothHorizontal(float value);
  void ChangeCameraSpeedSmoothVertical(float value);

  engine::Ref<PlayerInputTuner> _playerInputTuner;
  std::unique_ptr<ISaver> _saver;
};

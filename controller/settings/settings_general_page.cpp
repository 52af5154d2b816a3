/*
 * Builds the first page of the window: look sliders with their value labels, the input type and
 * quality dropdowns and the full-screen toggle. The controls are stored in SettingsPanel for later
 * wiring to Settings, and each dropdown also leaves an entry in lists, from which its open list is
 * made once the pages exist.
 */
#include "controller/settings/settings_panel_pages.h"

#include "engine/core/platform.h"

namespace settings_panel {

void BuildGeneralPage(engine::GameObject& window, SettingsPanel& made, DropdownLists& lists) {
  engine::GameObject& general = Page(window, "General");
  made.generalPage = &general;

  const SliderParts sensitivity = MakeSlider(general, 0, "Sensitivity", "Look sensitivity");
  const SliderParts horizontal = MakeSlider(general, 1, "Horizontal Smoothing", "Turn smoothing");
  const SliderParts vertical = MakeSlider(general, 2, "Vertical Smoothing", "Tilt smoothing");
  made.sensivitySlider = sensitivity.slider;
  made.cameraSpeedSmoothHorizontalSlider = horizontal.slider;
  made.cameraSpeedSmoothVerticalSlider = vertical.slider;
  made.sensivityValue = sensitivity.value;
  made.horizontalValue = horizontal.value;
  made.verticalValue = vertical.value;

  made.inputTypeDropdown = &MakeDropdown(general, 3, "Input Type", "Controls");
  // Row 3 again, as in MakeDropdown, with room for two options; false makes it open downwards.
  lists.push_back({made.inputTypeDropdown, 3, 2, false});

  made.fullScreenToggle = &MakeToggle(general, 4, "Full Screen", "Full screen");

  made.qualityDropdown = &MakeDropdown(general, 5, "Quality", "Quality");
  // Opens upwards, as the window ends below its row.
  lists.push_back(
      {made.qualityDropdown, 5, static_cast<int>(engine::QualitySettings::Names().size()), true});
}

}  // namespace settings_panel

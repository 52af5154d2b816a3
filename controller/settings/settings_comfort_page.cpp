/*
 * Builds the window's comfort page: sliders and toggles in numbered rows, with their labels looked
 * up as the page is built. Pointers to the page and its controls go into the shared SettingsPanel,
 * from which BuildSettingsPanel later wires them to ComfortSetup. Nothing here reads or saves a
 * setting.
 */
#include "controller/settings/settings_panel_pages.h"
#include "controller/settings/settings_texts.h"

namespace settings_panel {

// The last parameter stays unnamed because this page has no dropdown to record.
void BuildComfortPage(engine::GameObject& window, SettingsPanel& made, DropdownLists&) {
  engine::GameObject& comfort = Page(window, "Comfort");
  made.comfortPage = &comfort;
  const SliderParts headBob =
      MakeSlider(comfort, 0, "Head Bob", SettingsWords("settings_head_bob", "Head bob"), 2);
  const SliderParts fieldOfView = MakeSlider(
      comfort, 1, "Field Of View", SettingsWords("settings_field_of_view", "Field of view"), 0);
  made.headBobSlider = headBob.slider;
  made.headBobValue = headBob.value;
  made.fieldOfViewSlider = fieldOfView.slider;
  made.fieldOfViewValue = fieldOfView.value;
  made.invertYToggle = &MakeToggle(comfort, 2, "Invert Y",
                                   SettingsWords("settings_invert_y", "Invert look up/down"));
  made.reduceFlashingToggle = &MakeToggle(
      comfort, 3, "Reduce Flashing", SettingsWords("settings_reduce_flashing", "Reduce flashing"));
  made.noJumpScaresToggle = &MakeToggle(comfort, 4, "No Jump Scares",
                                        SettingsWords("settings_no_jump_scares", "No jump scares"));
  // Only the slider is kept; SettingsPanel has no field for this row's value label.
  made.gamepadLookSpeedSlider =
      MakeSlider(comfort, 5, "Gamepad Look",
                 SettingsWords("settings_gamepad_look", "Gamepad look speed"), 0)
          .slider;
  made.showMissedAnomalyToggle = &MakeToggle(
      comfort, 6, "Missed Anomaly", SettingsWords("settings_name_missed", "Name missed anomalies"));
  CloseUpRows(comfort);
}

}  // namespace settings_panel

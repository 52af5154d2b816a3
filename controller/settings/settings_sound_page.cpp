/*
 * Fills the sound page from top to bottom with three volume sliders, the captions dropdown and the
 * headphones toggle, and leaves a pointer to each control in `made` for the code that wires them.
 */
#include "controller/settings/comfort_setup.h"
#include "controller/settings/settings_panel_pages.h"
#include "controller/settings/settings_texts.h"

namespace settings_panel {

void BuildSoundPage(engine::GameObject& window, SettingsPanel& made, DropdownLists& lists) {
  engine::GameObject& sound = Page(window, "Sound");
  made.soundPage = &sound;
  made.masterVolumeSlider = MakeSlider(sound, 0, "Master Volume",
                                       SettingsWords("settings_master_volume", "Master volume"), 2)
                                .slider;
  made.effectsVolumeSlider =
      MakeSlider(sound, 1, "Effects Volume",
                 SettingsWords("settings_effects_volume", "Effects volume"), 2)
          .slider;
  made.musicVolumeSlider = MakeSlider(sound, 2, "Music Volume",
                                      SettingsWords("settings_music_volume", "Music and themes"), 2)
                               .slider;
  // The captions sit with the sounds they describe; the comfort page is full.
  constexpr int kCaptionsRow = 3;
  made.captionsDropdown = &MakeDropdown(sound, kCaptionsRow, "Captions",
                                        SettingsWords("settings_captions", "Captions"));
  // The last mode's value plus one gives the number of items, which holds while kAll stays last
  // and the values run from 0. The row must be the dropdown's own, or the list opens beside
  // another control.
  lists.push_back(
      {made.captionsDropdown, kCaptionsRow, static_cast<int>(CaptionMode::kAll) + 1, false});
  made.headphonesToggle = &MakeToggle(
      sound, 4, "Headphones", SettingsWords("settings_headphones", "Headphones (3D sound)"));
}

}  // namespace settings_panel

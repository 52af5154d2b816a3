/*
 * Builds the game page: the language dropdown and three wide toggles for pausing and skipping,
 * stored in SettingsPanel for the caller to wire. The dropdown's open list is only recorded here
 * and gets made after the pages.
 */
#include "controller/settings/settings_panel_pages.h"
#include "controller/settings/settings_texts.h"

namespace settings_panel {

void BuildGamePage(engine::GameObject& window, SettingsPanel& made, DropdownLists& lists) {
  engine::GameObject& game = Page(window, "Game");
  made.gamePage = &game;
  // The languages' list opens downwards over the rows below.
  made.languageDropdown =
      &MakeDropdown(game, 0, "Language", SettingsWords("settings_language", "Language"));
  // The 0 repeats the row given to MakeDropdown. languageItems has to be set before this page is
  // built.
  lists.push_back({made.languageDropdown, 0, made.languageItems, false});
  made.pauseWithSettingsOpenToggle = &MakeWideToggle(
      game, 1, "Pause With Settings",
      SettingsWords("settings_pause_with_settings", "Pause while the settings are open"));
  made.pauseOnFocusLossToggle = &MakeWideToggle(
      game, 2, "Pause On Focus Loss",
      SettingsWords("settings_pause_on_focus_loss", "Pause when the window loses focus"));
  made.skipFoundAnomaliesToggle =
      &MakeWideToggle(game, 3, "Skip Found Anomalies",
                      SettingsWords("settings_skip_found", "Skip anomalies I have found"));
}

}  // namespace settings_panel

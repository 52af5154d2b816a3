#include "controller/settings/settings_panel_pages.h"
#include "controller/settings/settings_texts.h"

namespace settings_panel {

void BuildGamePage(engine::GameObject& window, SettingsPanel& made, DropdownLists& /*lists*/) {
  engine::GameObject& game = Page(window, "Game");
  made.gamePage = &game;
  using T = SettingsTexts;
  made.pauseWithSettingsOpenToggle =
      &MakeWideToggle(game, 0, "Pause With Settings",
                      T::Get("settings_pause_with_settings", "Pause while the settings are open"));
  made.pauseOnFocusLossToggle =
      &MakeWideToggle(game, 1, "Pause On Focus Loss",
                      T::Get("settings_pause_on_focus_loss", "Pause when the window loses focus"));
  made.skipFoundAnomaliesToggle =
      &MakeWideToggle(game, 2, "Skip Found Anomalies",
                      T::Get("settings_skip_found", "Skip anomalies I have found"));
}

}  // namespace settings_panel

#pragma once

#include "controller/settings/pause_menu.h"
#include "controller/settings/settings_panel_builder.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

// What BuildPauseScreen made.
struct PauseScreen {
  PauseMenu* pauseMenu = nullptr;
  engine::GameObject* menu = nullptr;  // inactive until the game pauses
  engine::TextLabel* title = nullptr;
  engine::Button* resume = nullptr;
  engine::Button* settings = nullptr;
  engine::Button* backToTitle = nullptr;
  engine::Button* quit = nullptr;  // on a DesktopOnly object
};

// The pause menu over the game: a dimmed screen with "Paused" and four buttons one under the
// other (Resume, Settings, Back to title, Quit), in the game's language. The arrow keys, the
// d-pad and the left stick move between them, Enter or the pad's bottom button presses one,
// the mouse clicks. Quit is for desktops only (DesktopOnly). Its canvas lies over the settings
// panel's; PauseMenu sits on it with the panel's references.
PauseScreen BuildPauseScreen(engine::Scene& scene, const SettingsPanel& panel);

#pragma once

#include "controller/settings/settings_panel_builder.h"
#include "controller/settings/settings_panel_widgets.h"
#include "engine/core/game_object.h"

// The settings window's pages, one builder each, in the order the arrows turn them. Each makes
// its page under `window`, keeps its page object and its controls in `made`, and asks in
// `lists` for its dropdowns' open lists, which BuildSettingsPanel makes after every page. A new
// row goes into its page's builder, its control into SettingsPanel, and its wiring into
// BuildSettingsPanel's, next to the setup that reads it.
namespace settings_panel {

// Sensitivity and the two smoothings, input type, full screen, quality.
void BuildGeneralPage(engine::GameObject& window, SettingsPanel& made, DropdownLists& lists);
// Head bob, field of view, invert Y, reduce flashing, no jump scares, the pad's look speed,
// naming a missed anomaly: seven rows closed up.
void BuildComfortPage(engine::GameObject& window, SettingsPanel& made, DropdownLists& lists);
// The three volumes and the captions.
void BuildSoundPage(engine::GameObject& window, SettingsPanel& made, DropdownLists& lists);
// The language, then how the game pauses: with the settings open, when the window loses the
// focus.
void BuildGamePage(engine::GameObject& window, SettingsPanel& made, DropdownLists& lists);
// A button per key action, two a row, the defaults button and the capture's message.
void BuildKeysPage(engine::GameObject& window, SettingsPanel& made, DropdownLists& lists);

}  // namespace settings_panel

/*
 * Hides the button's object on the first frame; the toggle negates the mode the engine reports and
 * reads it again for the log.
 */
#include "game/shell/btn_full_screen.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/platform.h"

void BtnFullScreen::Start() {
  gameObject().SetActive(false);
}

void BtnFullScreen::ToggleFullscreen() {
  engine::Screen::SetFullScreen(!engine::Screen::FullScreen());
  engine::Debug::Log(std::string("Fullscreen mode: ") +
                     (engine::Screen::FullScreen() ? "True" : "False"));
}

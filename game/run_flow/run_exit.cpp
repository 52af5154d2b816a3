/*
 * Takes the player out of a run, either by loading the title scene with the cursor released, or by
 * saving the preferences before asking the application to quit.
 */
#include "game/run_flow/run_exit.h"

#include "engine/core/debug.h"
#include "engine/core/platform.h"
#include "engine/core/scene_manager.h"
#include "engine/storage/player_prefs.h"

namespace {
constexpr const char* kHomeScene = "Home";
}  // namespace

void ReturnToTitle() {
  engine::Cursor::SetLockState(engine::CursorLockMode::kNone);
  engine::Cursor::SetVisible(true);
  engine::SceneManager::LoadScene(kHomeScene);
}

void QuitGame() {
  if (!engine::PlayerPrefs::Save()) {
    engine::Debug::LogWarning("Quit: the settings could not be written to " +
                              engine::PlayerPrefs::File().string() + ".");
  }
  engine::Application::Quit();
}

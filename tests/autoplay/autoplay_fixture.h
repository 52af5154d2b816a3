#pragma once

#include "app/autoplay/lap_journal.h"
#include "engine/core/debug.h"
#include "engine/core/platform.h"
#include "game/run_flow/game_manager.h"
#include "scenes/build_list/build_list.h"
#include "tests/support/engine_test.h"

namespace autoplay_testing {

// The game's own build list on a 1280 x 720 screen. The marathon switch is process-wide, so it
// is off before each test and again after it.
class GameBuildTest : public testing_support::SceneTest {
 protected:
  GameBuildTest() {
    engine::Screen::SetSize(1280, 720);
    GameManager::isMarathonRun = false;
    scenes::RegisterBuildList();
  }
  ~GameBuildTest() override { GameManager::isMarathonRun = false; }
};

// With a lap journal reading the game's log for the whole test.
class JournalTest : public GameBuildTest {
 protected:
  JournalTest() { engine::Debug::AddSink(journal); }
  ~JournalTest() override { engine::Debug::RemoveSink(journal); }

  app::LapJournal journal{nullptr};
};

}  // namespace autoplay_testing

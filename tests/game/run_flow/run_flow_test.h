/*
 * Gives the run-flow tests a loaded scene and short accessors to the game manager, the toilet
 * counter, the display text and the log. A test calls Load() first, because the accessors read
 * Current(), which the scene builder fills in. Every reload builds a new scene and replaces that
 * record, so a pointer kept from before a reload no longer belongs to the running scene.
 */
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/platform.h"
#include "engine/core/time.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/anomalies_manager/anomalies_manager.h"
#include "game/run_flow/game_manager.h"
#include "game/run_flow/npc.h"
#include "game/run_flow/player_gameplay.h"
#include "game/run_flow/private_door.h"
#include "tests/game/run_flow/run_flow_scene.h"
#include "tests/support/engine_test.h"

namespace run_flow_testing {

// The run-flow scene loaded as "Game" (build index 1) after an empty "Home" (0), with every
// engine subsystem running; the first frame (the run controller's start) has run.
class RunFlowTest : public testing_support::SceneTest {
 protected:
  // The flag is static and outlives the scene, so a marathon test would otherwise hand its mode to
  // the next test in the process.
  ~RunFlowTest() override { GameManager::isMarathonRun = false; }

  void Load(RunFlowOptions options = {}) {
    GameManager::isMarathonRun = false;
    engine::SceneManager::AddToBuild("Home", [](engine::Scene&) {});
    // The options are captured by value because the builder runs again on every reload, long after
    // Load() has returned.
    LoadScene("Game", [options](engine::Scene& scene) { BuildRunFlowScene(scene, options); });
    Tick();
  }

  RunFlowScene& S() { return Current(); }
  GameManager& Gm() { return *Current().gameManager; }
  int Toilet() { return Gm().ToiletId(); }
  std::string Display() { return S().textPanel->Text(); }
  bool LoggedLine(const std::string& line) const { return Logged(engine::LogType::kLog, line); }
  // Counts exact matches of the whole message, whatever the log type.
  int CountLines(const std::string& line) const {
    int count = 0;
    for (const auto& entry : log.Entries()) count += entry.message == line ? 1 : 0;
    return count;
  }
};

}  // namespace run_flow_testing

#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/systems/engine_systems.h"

namespace testing_support {

// A fresh engine for each test: platform, clocks, random seed and scenes reset, the process-wide
// state of every engine library the test program links reset too (see process_reset.h), the
// console muted and every log line captured. Frames are driven with a fixed step. Needs only
// engine_core: restroom_test links it into every test program.
class EngineTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  EngineTest();
  ~EngineTest() override;

  engine::Scene& ActiveScene() { return engine::SceneManager::GetActiveScene(); }
  engine::GameObject& Create(std::string name = "Object") {
    return ActiveScene().CreateGameObject(std::move(name));
  }

  // Registers the builder as a scene of the build list and loads it at once.
  engine::Scene& LoadScene(const std::string& name, engine::SceneBuilder builder);

  // How many scenes have finished loading since the test began. A reload is told by this count,
  // never by the scene's address: the allocator may give the new scene the old one's memory.
  int ScenesLoaded() const { return _scenesLoaded; }

  void Tick(int frames = 1, float dt = kFrame);
  // Ticks until `seconds` of real time have passed (rounded up to whole frames).
  void Advance(float seconds, float dt = kFrame);

  bool Logged(engine::LogType type, const std::string& message) const {
    return log.Contains(type, message);
  }

  engine::Runtime runtime;
  engine::LogCapture log;

 private:
  void CountLoad(engine::Scene&) { ++_scenesLoaded; }
  int _scenesLoaded = 0;
};

// EngineTest with every engine subsystem running (input, UI events, physics, tweens, media), for
// tests of behaviours that use several of them. Linked into the test programs whose libraries
// reach engine_systems, or that ask for it with restroom_test(... SCENE ...).
class SceneTest : public EngineTest {
 protected:
  SceneTest() : systems(runtime) {}
  engine::EngineSystems systems;
};

}  // namespace testing_support

/*
 * Checks that resetting the process-wide engine context returns its static state to start values
 * without a new process. Each test disturbs some of that state, calls the local ResetAll and reads
 * it back through the same static calls. One test covers values, another log sinks, and the last
 * the order: scenes are torn down while the old time scale still holds.
 */
#include "engine/core/engine_context.h"

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "tests/support/engine_test.h"

namespace {

using EngineContextTest = testing_support::EngineTest;

void ResetAll() {
  engine::EngineContext::Process().ResetAll();
}

TEST_F(EngineContextTest, PutsEveryEngineStateBackAsAFreshProcessHasIt) {
  // The reset before the first draw gives both draws the same start, so their equality shows that
  // seed 99 is gone.
  ResetAll();
  const float firstDraw = engine::Random::Value();

  LoadScene("Room", [](engine::Scene& scene) { scene.CreateGameObject("Lamp"); });
  engine::Random::InitState(99);
  engine::Application::SetPlatform(engine::RuntimePlatform::kMobile);
  engine::Application::Quit();
  engine::Screen::SetSize(640, 480);
  engine::Time::SetTimeScale(0.25f);
  Tick(3);

  ResetAll();
  EXPECT_EQ(engine::Random::Value(), firstDraw);
  EXPECT_EQ(engine::Application::Platform(), engine::RuntimePlatform::kDesktop);
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  EXPECT_EQ(engine::Screen::Width(), 1280);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(engine::Time::FrameCount(), 0);
  EXPECT_EQ(engine::SceneManager::SceneCountInBuildSettings(), 0);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Find("Lamp"), nullptr);
}

TEST_F(EngineContextTest, KeepsTheLogSinksOfTheirOwners) {
  ResetAll();
  engine::Debug::Log("after the reset");
  EXPECT_TRUE(Logged(engine::LogType::kLog, "after the reset"));
}

// What a behaviour does while its scene is torn down still meets the states as they were.
class NotesTimeScaleOnDestroy : public engine::Behaviour {
 public:
  explicit NotesTimeScaleOnDestroy(float* seen) : _seen(seen) {}
  void OnDestroy() override { *_seen = engine::Time::TimeScale(); }

 private:
  float* _seen;
};

// Starting at 0, seen proves OnDestroy ran; 0.25 rather than 1.0 proves it ran before the time
// scale was put back.
TEST_F(EngineContextTest, TearsTheScenesDownBeforeTheRestIsPutBack) {
  float seen = 0;
  LoadScene("Room", [&seen](engine::Scene& scene) {
    scene.CreateGameObject("Lamp").AddComponent<NotesTimeScaleOnDestroy>(&seen);
  });
  engine::Time::SetTimeScale(0.25f);
  ResetAll();
  EXPECT_EQ(seen, 0.25f);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace

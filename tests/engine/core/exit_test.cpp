#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "tests/support/engine_test.h"

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// Would save its settings when it goes: at exit() it must not, the frame it was in never ended.
class SavesWhenItGoes : public engine::Behaviour {
 public:
  void OnDisable() override { std::fputs("saved in OnDisable\n", stderr); }
  void OnDestroy() override { std::fputs("saved in OnDestroy\n", stderr); }
};

// Ends the process in the middle of its Update, as Xlib does when the display goes away.
class ExitsInUpdate : public engine::Behaviour {
 public:
  void Update() override {
    std::fputs("exiting\n", stderr);
    std::exit(0);
  }
};

// Holds a subscription to the destroy notice, as the UI event system does.
class Watcher {
 public:
  Watcher() { engine::Object::Destroyed().Subscribe(Callback::Bind(this, &Watcher::Forget)); }
  ~Watcher() { engine::Object::Destroyed().Unsubscribe(Callback::Bind(this, &Watcher::Forget)); }
  void Forget(const engine::Object& /*object*/) { ++forgotten; }
  int forgotten = 0;

 private:
  using Callback = engine::Event<const engine::Object&>::Callback;
};

class ExitDuringAFrame : public testing_support::EngineTest {};

void PlayUntilExit(engine::Runtime& runtime) {
  engine::SceneManager::AddToBuild("Room", [](engine::Scene& s) {
    for (int i = 0; i < 20; ++i) {
      engine::GameObject& go = s.CreateGameObject("prop");
      go.AddComponent<SavesWhenItGoes>();
      s.CreateGameObject("part", &go.transform()).AddComponent<SavesWhenItGoes>();
    }
    s.CreateGameObject("quitter").AddComponent<ExitsInUpdate>();
  });
  engine::SceneManager::LoadSceneNow(engine::SceneManager::BuildIndexOf("Room"));
  // Like the UI event system, it lives on the stack of the main loop, which exit() never leaves.
  Watcher watcher;
  runtime.Tick(1.0f / 60.0f);
  std::fputs("the frame went on\n", stderr);
  std::exit(3);
}

// The process ends with the status it asked for, without a sanitizer report, and no behaviour
// code runs after the exit (nothing is saved from the frame cut in half).
TEST_F(ExitDuringAFrame, EndsCleanlyAndRunsNoTeardown) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(PlayUntilExit(runtime), ::testing::ExitedWithCode(0),
              AllOf(HasSubstr("exiting"), Not(HasSubstr("saved")), Not(HasSubstr("Sanitizer")),
                    Not(HasSubstr("runtime error"))));
}

}  // namespace

// The object tools that controls and animation events call, directly or by name.

#include <gtest/gtest.h>

#include "game/tools/script_tool.h"
#include "tests/support/engine_test.h"

namespace {

class ScriptToolTest : public testing_support::EngineTest {
 protected:
  // Two scenes, as the game's build list has them; "Game" is open with a tool on "Sign".
  ScriptToolTest() {
    engine::SceneManager::AddToBuild("Home", [](engine::Scene& s) { s.CreateGameObject("Title"); });
    engine::SceneManager::AddToBuild("Game", [this](engine::Scene& s) {
      sign = &s.CreateGameObject("Sign");
      tool = &sign->AddComponent<Script_Tool>();
    });
    engine::SceneManager::LoadSceneNow(1);
  }

  engine::GameObject* sign = nullptr;
  Script_Tool* tool = nullptr;
};

TEST_F(ScriptToolTest, DestroyTakesTheObjectAwayAtTheEndOfTheFrame) {
  sign->SendMessage("DESTROY_GAMEOBJECT");
  EXPECT_NE(ActiveScene().Find("Sign"), nullptr) << "still there within the frame";
  Tick();
  EXPECT_EQ(ActiveScene().Find("Sign"), nullptr);
  EXPECT_EQ(ActiveScene().Objects().size(), 0u);
}

TEST_F(ScriptToolTest, HideDeactivatesTheObjectAndKeepsIt) {
  tool->HIDE_GAMEOBJECT();
  EXPECT_FALSE(sign->ActiveSelf());
  Tick();
  EXPECT_EQ(ActiveScene().Objects().size(), 1u);
}

TEST_F(ScriptToolTest, ReplayStartsOverFromTheFirstSceneOfTheBuild) {
  sign->SendMessage("REPLAY_GAME");
  EXPECT_EQ(ActiveScene().Name(), "Game");
  Tick();
  EXPECT_EQ(ActiveScene().Name(), "Home");
  EXPECT_EQ(ActiveScene().BuildIndex(), 0);
}

TEST_F(ScriptToolTest, AnUnknownOperationNameIsLoggedAndChangesNothing) {
  sign->SendMessage("destroy_gameobject");
  Tick();
  EXPECT_TRUE(sign->ActiveSelf());
  EXPECT_EQ(log.Count(engine::LogType::kError), 1u);
}

}  // namespace

// The title screen opens first and its play button, clicked or tapped, starts the game.
#include "engine/ui/rect_transform.h"
#include "tests/scenes/game_fixture.h"

namespace scenes_testing {
namespace {

// The centre of an overlay element, in screen pixels (origin bottom left).
engine::Vector2 CentreOf(const char* name) {
  engine::GameObject* object = engine::SceneManager::GetActiveScene().Find(name);
  if (!object) throw std::logic_error(std::string("no ") + name);
  const auto corners = object->GetComponent<engine::RectTransform>()->WorldCorners();
  return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

}  // namespace

TEST_F(GameTest, TheBuildListOpensOnTheTitleScreen) {
  EXPECT_EQ(engine::SceneManager::NameOfBuildIndex(0), "Home");
  EXPECT_EQ(engine::SceneManager::NameOfBuildIndex(1), "Game");
  Load(0);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Home");
}

TEST_F(GameTest, ClickingPlayStartsTheGameAtToiletZero) {
  Load(0);
  Tick(10);
  const engine::Vector2 play = CentreOf("Play");
  systems.Input().MoveMouse(play);
  Tick();
  systems.Input().PressMouseButton(engine::MouseButton::kLeft);
  Tick();
  systems.Input().ReleaseMouseButton(engine::MouseButton::kLeft);
  Tick(2);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().Name(), "Game");
  EXPECT_EQ(ToiletId(), 0);
  // The title screen filled the texts: the board reads the shipped goal.
  EXPECT_NE(Game()._textPanelTutorial->Text().find("Toilet 8"), std::string::npos);
}

TEST_F(GameTest, TappingPlayStartsTheGame) {
  Load(0);
  Tick(10);
  const engine::Vector2 play = CentreOf("Play");
  systems.Input().TouchDown(0, play);
  Tick();
  systems.Input().TouchUp(0, play);
  Tick(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Game");
}

TEST_F(GameTest, EnterOnTheTitleScreenStartsTheGame) {
  Load(0);
  Tick(10);
  Hold(engine::KeyCode::kReturn);
  Tick();
  Release(engine::KeyCode::kReturn);
  Tick(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Game");
}

}  // namespace scenes_testing

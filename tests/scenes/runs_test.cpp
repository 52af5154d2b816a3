// Runs that end otherwise than by the sixteen right laps: the hole's game over and its reload,
// and the marathon.
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "tests/scenes/game_fixture.h"

namespace scenes_testing {
namespace {

using engine::Vector3;
using L = GameLayout;

engine::GameObject* Named(const char* name) {
  return engine::SceneManager::GetActiveScene().Find(name);
}

}  // namespace

TEST_F(GameTest, WalkingIntoTheHoleEndsTheRunAndReloadsTheGameAtToiletZero) {
  ConfigureGame([](GameManager& game) {
    game.forceTriggerAnomaly = true;
    game.selectedAnomalyToForce = AnomaliesManager::AnomalyType::HoleInToilet;
  });
  LoadGame();
  ASSERT_NE(Named("Hole In Toilet"), nullptr) << "the hole shows at toilet 0";
  const int loads = ScenesLoaded();
  // Into the restroom, round the walker's open cubicle door, then into cubicle 2, whose door
  // stands open.
  const Vector3 corner = L::InEntrance({L::kCorridor.run, 0, L::kCorridor.leg});
  const Vector3 door{L::kEntranceDoorX, 0, L::kRoomMin.y + 0.6f};
  const Vector3 hole = Named("Hole In Toilet")->transform().Position();
  for (Vector3 point :
       {corner, door, Vector3{-0.4f, 0, 3.0f}, Vector3{-0.4f, 0, 4.9f}, Vector3{-1.6f, 0, 4.9f}}) {
    ASSERT_TRUE(WalkTo(point, 0.4f));
  }
  ASSERT_TRUE(WalkTo(hole, 0.3f, 10.0f, [&] {
    return Logged(engine::LogType::kLog, "Player collided with HoleInToiletTrigger");
  }));
  engine::GameObject* fail = Named("Fail Screen");
  ASSERT_NE(fail, nullptr);
  EXPECT_TRUE(fail->ActiveInHierarchy());
  // The controls are off: holding W moves nothing.
  const Vector3 stopped = PlayerPosition();
  Hold(engine::KeyCode::kW);
  Tick(30);
  Release(engine::KeyCode::kW);
  EXPECT_LT((PlayerPosition() - stopped).Magnitude(), 0.01f);
  // The fade to black, then a fresh run of the same scene.
  Advance(2.3f);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().Name(), "Game");
  EXPECT_EQ(ScenesLoaded(), loads + 1);
  EXPECT_EQ(ToiletId(), 0);
  EXPECT_FALSE(Named("Fail Screen"));
  EXPECT_LT((PlayerPosition() - L::Spawn()).Magnitude(), 0.1f);
}

// The game scene's player runs at 4.2 m/s with Shift held and walks at 2.5 m/s (here backwards,
// the corridor from the spawn being short).
TEST_F(GameTest, ThePlayerRunsAtFourPointTwoAndWalksAtTwoAndAHalfMetresASecond) {
  LoadGame();
  Tick(10);
  const auto horizontalOver = [this](float seconds) {
    const Vector3 start = PlayerPosition();
    Advance(seconds);
    const Vector3 moved = PlayerPosition() - start;
    return Vector3{moved.x, 0, moved.z}.Magnitude();
  };
  Hold(engine::KeyCode::kLeftShift);
  Hold(engine::KeyCode::kW);
  Tick(5);
  EXPECT_NEAR(horizontalOver(0.3f), 1.26f, 0.02f);
  Release(engine::KeyCode::kW);
  Release(engine::KeyCode::kLeftShift);
  Tick(5);
  Hold(engine::KeyCode::kS);
  Tick(5);
  EXPECT_NEAR(horizontalOver(0.5f), 1.25f, 0.02f);
  Release(engine::KeyCode::kS);
}

TEST_F(GameTest, AMarathonRunCountsToSixtyFour) {
  ConfigureGame([](GameManager& game) { game._forceMarathonMode = true; });
  LoadGame();
  EXPECT_TRUE(GameManager::isMarathonRun);
  EXPECT_EQ(Game()._endToiletId, 64);
  engine::GameObject* sign = Named("End Sign Text Label");
  ASSERT_NE(sign, nullptr);
  EXPECT_EQ(sign->GetComponent<engine::TextLabel>()->Text(), "Toilet 64");
  // A lap counts as in a normal run, and the board rewritten at its reset heads the marathon.
  if (Game().hasAnomaly) {
    ASSERT_TRUE(TurnBackThroughTheEntrance());
  } else {
    ASSERT_TRUE(CrossToTheFarExit());
  }
  EXPECT_EQ(ToiletId(), 1);
  EXPECT_EQ(CounterText(), "Toilet 1");
  // The board may have faded out with the walker's start; its text is still rewritten.
  EXPECT_NE(Game()._textPanelTutorial->Text().find("MARATHON MODE"), std::string::npos);
}

}  // namespace scenes_testing

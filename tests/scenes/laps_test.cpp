// A run played lap by lap with the keyboard and the mouse: the test reads whether the toilet
// shows an anomaly and judges as a player who never errs would, or errs on purpose.
#include "engine/ui/text.h"
#include "scenes/route/lap_route.h"
#include "tests/scenes/game_fixture.h"

namespace scenes_testing {
namespace {

using engine::KeyCode;
using engine::Vector3;
using L = GameLayout;

std::string MessageText() {
  engine::GameObject* message = engine::SceneManager::GetActiveScene().Find("Tutorial Message");
  return message ? message->GetComponent<engine::TextLabel>()->Text() : std::string{};
}

}  // namespace

class LapsTest : public GameTest {};

TEST_F(LapsTest, SixteenRightLapsOpenTheEndAreaWhoseTriggerLeadsBackToTheTitle) {
  LoadGame();
  ASSERT_EQ(CounterText(), "Toilet 0");
  for (int toilet = 0; toilet < 15; ++toilet) {
    SCOPED_TRACE("toilet " + std::to_string(toilet));
    ASSERT_EQ(ToiletId(), toilet);
    ASSERT_TRUE(JudgeRightly());
    ASSERT_EQ(ToiletId(), toilet + 1);
    EXPECT_EQ(CounterText(), "Toilet " + std::to_string(toilet + 1));
  }
  // The last toilet opens the end area instead of counting on.
  auto* barrier = engine::SceneManager::GetActiveScene().Find("End Collider");
  ASSERT_NE(barrier, nullptr);
  auto* endCollider = barrier->GetComponent<engine::BoxCollider>();
  ASSERT_TRUE(endCollider->Enabled());
  const bool anomaly = Game().hasAnomaly;
  if (anomaly) {
    ASSERT_TRUE(TurnBackThroughTheEntrance());
  } else {
    // Nothing is judged: the counter stays and the player walks on past the exit volume.
    EXPECT_FALSE(CrossToTheFarExit());
    EXPECT_TRUE(Logged(engine::LogType::kLog, "Player collided with NextTrigger"));
  }
  EXPECT_FALSE(endCollider->Enabled());
  EXPECT_EQ(ToiletId(), 15);
  // On through X's last leg into the end area.
  ASSERT_TRUE(WalkIntoTheEndArea());
  EXPECT_TRUE(Logged(engine::LogType::kLog, "End reached for goal: 16"));
  Advance(2.2f);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Home");
}

TEST_F(LapsTest, TurningBackInANormalRoomRestartsAtToiletZeroWithAHelpMessage) {
  LoadGame();
  // Right laps until a normal room past toilet 0 comes up.
  while (ToiletId() == 0 || Game().hasAnomaly) {
    ASSERT_LT(ToiletId(), 10);
    ASSERT_TRUE(JudgeRightly());
  }
  ASSERT_TRUE(TurnBackThroughTheEntrance());
  EXPECT_EQ(ToiletId(), 0);
  EXPECT_FALSE(Game().hasAnomaly);
  EXPECT_EQ(MessageText(), "There was no anomaly previously.");
  EXPECT_EQ(CounterText(), "Toilet 0");
}

TEST_F(LapsTest, WalkingOnPastAnAnomalyRestartsAtToiletZeroWithAHelpMessage) {
  LoadGame();
  while (!Game().hasAnomaly) {
    ASSERT_LT(ToiletId(), 10);
    ASSERT_TRUE(JudgeRightly());
  }
  ASSERT_TRUE(CrossToTheFarExit());
  EXPECT_EQ(ToiletId(), 0);
  EXPECT_EQ(MessageText(), "You missed an anomaly previously.");
  EXPECT_TRUE(Logged(engine::LogType::kLog, "RestartFromBegining"));
  // Back in the entrance corridor, on its middle run, facing the restroom as before.
  const Vector3 p = PlayerPosition();
  EXPECT_NEAR(p.z, L::EntranceMiddle().z, L::kCorridor.width * 0.5f);
}

TEST_F(LapsTest, TurningBackAtToiletZeroCostsNothing) {
  LoadGame();
  // Along the entrance corridor's run towards the restroom.
  const float yaw = scenes::LapRoute::HeadingTo(
      L::EntranceMiddle(), L::InEntrance(L::kCorridor.OnRun(L::kCorridor.run)));
  ASSERT_TRUE(TurnBackThroughTheEntrance());
  EXPECT_EQ(ToiletId(), 0);
  EXPECT_TRUE(Logged(engine::LogType::kLog, "Player is rotating 180°"));
  EXPECT_EQ(MessageText(), "");
  // Turned about: heading the way it came in, towards the restroom.
  Tick(30);
  EXPECT_NEAR(std::fabs(std::remainder(PlayerYaw() - yaw, 360.0f)), 0.0f, 20.0f);
}

// The room's board and the corridor's counter tell the same lap, at every step of a run: right
// laps, a wrong choice back to toilet 0, and on again.
TEST_F(LapsTest, TheRoomsBoardShowsTheCountersLapThroughRightLapsAndAMistake) {
  LoadGame();
  EXPECT_EQ(RoomCounterText(), "Toilet 0");
  const auto expectLap = [&](int toilet) {
    EXPECT_EQ(ToiletId(), toilet);
    EXPECT_EQ(CounterText(), "Toilet " + std::to_string(toilet));
    EXPECT_EQ(RoomCounterText(), CounterText());
  };
  for (int toilet = 1; toilet <= 3; ++toilet) {
    ASSERT_TRUE(JudgeRightly());
    expectLap(toilet);
  }
  // The wrong way out of this room: on past an anomaly, or back out of a normal room.
  ASSERT_TRUE(Game().hasAnomaly ? CrossToTheFarExit() : TurnBackThroughTheEntrance());
  expectLap(0);
  ASSERT_TRUE(JudgeRightly());
  expectLap(1);
}

// With the ToiletPanel anomaly on, the room's board is covered by a "Toilet -1" one just in front
// of it, as the corridor's counter is, in every lap it is on: after a right turn-back and after
// walking on past it back to toilet 0.
TEST_F(LapsTest, TheToiletPanelCoversTheRoomsBoardInEveryLapItIsOn) {
  ConfigureGame([](GameManager& game) {
    game.forceTriggerAnomaly = true;
    game.selectedAnomalyToForce = AnomaliesManager::AnomalyType::ToiletPanel;
  });
  LoadGame();
  engine::Scene& scene = engine::SceneManager::GetActiveScene();
  const auto expectCovered = [&](int toilet) {
    SCOPED_TRACE("toilet " + std::to_string(toilet));
    EXPECT_EQ(ToiletId(), toilet);
    EXPECT_EQ(Anomalies().AnomalyOn(), "ToiletPanel");
    EXPECT_EQ(RoomCounterText(), CounterText());
    engine::GameObject* wrong = scene.Find("Toilet Panel Room Text Label");
    ASSERT_NE(wrong, nullptr);
    EXPECT_TRUE(wrong->ActiveInHierarchy());
    EXPECT_EQ(wrong->GetComponent<engine::TextLabel>()->Text(), "Toilet -1");
    // In front of the real board's lettering, on the side the room reads it from.
    const engine::Transform& real = scene.Find("Room Counter Text Label")->transform();
    const Vector3 ahead = wrong->transform().Position() - real.Position();
    EXPECT_NEAR(Vector3::Dot(ahead, real.Forward()), -0.03f, 0.005f);
    EXPECT_NEAR((ahead - real.Forward() * Vector3::Dot(ahead, real.Forward())).Magnitude(), 0.0f,
                0.01f);
  };
  expectCovered(0);
  ASSERT_TRUE(TurnBackThroughTheEntrance());
  expectCovered(1);
  ASSERT_TRUE(TurnBackThroughTheEntrance());
  expectCovered(2);
  ASSERT_TRUE(CrossToTheFarExit());
  expectCovered(0);
}

}  // namespace scenes_testing

// What the run tells its followers: each judged lap with its toilet, room and choice before the
// room is reset, each anomaly switched on (drawn or forced) and off, game over and the ending;
// and the anomaly log, which follows the judged laps and nothing else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/player_prefs.h"
#include "game/run_events/run_events.h"
#include "game/run_flow/anomaly_log.h"
#include "tests/game/run_flow/run_flow_test.h"

namespace run_flow_testing {
namespace {

// Keeps every event in order, as one line each.
class EventTrail {
 public:
  EventTrail() {
    RunEvents::Subscribe(this, &EventTrail::Lap);
    RunEvents::Subscribe(this, &EventTrail::Switch);
    RunEvents::Subscribe(this, &EventTrail::Lost);
    RunEvents::Subscribe(this, &EventTrail::Won);
  }
  ~EventTrail() { RunEvents::UnsubscribeAll(this); }
  EventTrail(const EventTrail&) = delete;
  EventTrail& operator=(const EventTrail&) = delete;

  std::vector<std::string> lines;
  // The counter when the last lap event came: the room was not yet reset or moved on.
  std::vector<int> countersAtLap;
  GameManager* game = nullptr;

 private:
  void Lap(const LapJudged& lap) {
    lines.push_back("lap " + std::to_string(lap.toilet) + " " +
                    (lap.anomaly.empty() ? "-" : lap.anomaly) + (lap.hadAnomaly ? " had" : "") +
                    (lap.turnedBack ? " back" : " on") + (lap.Right() ? " right" : " wrong"));
    if (game) countersAtLap.push_back(game->ToiletId());
  }
  void Switch(const AnomalySwitched& s) {
    lines.push_back(std::string(s.on ? "on " : "off ") + s.name + (s.drawn ? " drawn" : ""));
  }
  void Lost(const GameOverReached& lost) {
    lines.push_back("game over " + std::to_string(lost.toilet));
  }
  void Won(const EndingReached& won) {
    lines.push_back("ending " + std::to_string(won.goal) + (won.marathonNext ? " marathon" : ""));
  }
};

class RunEventsTest : public RunFlowTest {
 protected:
  void Show(const char* name) {
    S().anomaliesManager->TriggerAnomaly(name);
    Gm().hasAnomaly = true;
  }
  EventTrail trail;
};

TEST_F(RunEventsTest, EachJudgedLapIsToldBeforeTheRoomMovesOnWithItsAnomalyAndChoice) {
  Load();
  trail.game = &Gm();
  Gm().hasAnomaly = false;
  Gm().NextToiletReached();  // toilet 0, normal, walked on: right
  EXPECT_EQ(trail.lines.front(), "lap 0 - on right");

  trail.lines.clear();  // the draw for toilet 1 is not this test's
  Show("DoublePoo");
  Gm().PreviousToiletReached();  // toilet 1, turned back: right, then the room is reset
  ASSERT_GE(trail.lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(trail.lines.begin(), trail.lines.begin() + 3),
            (std::vector<std::string>{"on DoublePoo", "lap 1 DoublePoo had back right",
                                      "off DoublePoo"}));

  trail.lines.clear();
  Show("Soap");
  Gm().NextToiletReached();  // toilet 2, walked on past it: wrong
  ASSERT_GE(trail.lines.size(), 2u);
  EXPECT_EQ(trail.lines[1], "lap 2 Soap had on wrong");
  EXPECT_EQ(trail.countersAtLap, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Toilet(), 0);
}

TEST_F(RunEventsTest, ALapWithoutAnAnomalyNamesNoneAndAWrongTurnBackIsWrong) {
  Load();
  trail.game = &Gm();
  Gm().hasAnomaly = false;
  Gm().NextToiletReached();
  Gm().hasAnomaly = false;
  trail.lines.clear();
  Gm().PreviousToiletReached();  // toilet 1 without one, turned back
  ASSERT_FALSE(trail.lines.empty());
  EXPECT_EQ(trail.lines.front(), "lap 1 - back wrong");
}

TEST_F(RunEventsTest, TheLotterysSwitchOnIsToldAsDrawnAndAForcedOneIsNot) {
  Load({.anomalyRecorder = true});
  S().anomaliesManager->TriggerRandomAnomaly();
  S().anomaliesManager->TriggerAnomaly("PooInMirror");
  S().anomaliesManager->ResetCurrentAnomaly();
  S().anomaliesManager->ResetCurrentAnomaly();  // already off: told once only
  ASSERT_EQ(trail.lines.size(), 3u);
  EXPECT_TRUE(trail.lines[0].starts_with("on ") && trail.lines[0].ends_with(" drawn"))
      << trail.lines[0];
  EXPECT_EQ(trail.lines[1], "on PooInMirror");
  EXPECT_EQ(trail.lines[2], "off PooInMirror");
}

TEST_F(RunEventsTest, GameOverAndTheEndingAreTold) {
  Load({.endToiletId = 16, .enableMarathonMode = true});
  Gm().GameOver();
  EXPECT_EQ(trail.lines, std::vector<std::string>{"game over 0"});
  trail.lines.clear();
  Gm().End();
  EXPECT_EQ(trail.lines, std::vector<std::string>{"ending 16 marathon"});
}

// The log follows the events, not the log's text: a judged lap told without a log line records,
// a log line without an event records nothing, and practice laps and normal rooms never do.
TEST_F(RunEventsTest, TheAnomalyLogRecordsTheJudgedLapsItIsTold) {
  Load();
  engine::Debug::Log("Player collided with PreviousTrigger");
  EXPECT_TRUE(AnomalyLog::Load().Empty());

  RunEvents::lapJudged.Invoke(
      {.toilet = 3, .anomaly = "Soap", .hadAnomaly = true, .turnedBack = true});
  RunEvents::lapJudged.Invoke(
      {.toilet = 4, .anomaly = "Soap", .hadAnomaly = true, .turnedBack = false});
  RunEvents::lapJudged.Invoke(
      {.toilet = 5, .anomaly = "Arrows", .hadAnomaly = true, .turnedBack = true, .practice = true});
  RunEvents::lapJudged.Invoke(
      {.toilet = 6, .anomaly = "", .hadAnomaly = false, .turnedBack = false});
  const AnomalyLog saved = AnomalyLog::Load();
  EXPECT_EQ(saved.Get(AnomalyLog::AnomalyType::Soap).found, 1);
  EXPECT_EQ(saved.Get(AnomalyLog::AnomalyType::Soap).missed, 1);
  EXPECT_EQ(saved.Get(AnomalyLog::AnomalyType::Arrows).found, 0);
  EXPECT_EQ(saved.FoundCount(), 1);
}

}  // namespace
}  // namespace run_flow_testing

// The journal follows a run through its events: laps, switch-ons, game overs and endings count
// when they are told, and no line of the log's text counts for anything.
#include <gtest/gtest.h>

#include "app/autoplay/lap_journal.h"
#include "engine/core/debug.h"
#include "game/run_events/run_events.h"
#include "tests/support/engine_test.h"

namespace {

class LapJournalTest : public testing_support::EngineTest {
 protected:
  LapJournalTest() { engine::Debug::AddSink(journal); }
  ~LapJournalTest() override { engine::Debug::RemoveSink(journal); }

  static void Tell(int toilet, const char* anomaly, bool back) {
    LapJudged lap;
    lap.toilet = toilet;
    lap.anomaly = anomaly;
    lap.hadAnomaly = *anomaly != '\0';
    lap.turnedBack = back;
    RunEvents::lapJudged.Invoke(lap);
  }

  app::LapJournal journal{nullptr};
};

TEST_F(LapJournalTest, TheLogsTextCountsForNothing) {
  for (const char* line :
       {"Player collided with NextTrigger", "Player collided with PreviousTrigger",
        "Player collided with HoleInToiletTrigger", "End reached for goal: 16",
        "<color=green>Triggering anomaly: Soap</color>"}) {
    engine::Debug::Log(line);
  }
  EXPECT_EQ(journal.Events(), 0);
  EXPECT_TRUE(journal.Kinds().empty());
  EXPECT_EQ(journal.LogLines(), 5u) << "every line still goes into the fingerprint";
}

TEST_F(LapJournalTest, TheToldEventsAreCountedWithTheAnomalyLastSwitchedOn) {
  RunEvents::anomalySwitched.Invoke({"Soap", true, true});
  Tell(3, "Soap", true);
  Tell(4, "", true);
  RunEvents::gameOver.Invoke({5});
  RunEvents::ending.Invoke({16, false});
  EXPECT_EQ(journal.Laps(), 2);
  EXPECT_EQ(journal.Right(), 1);
  EXPECT_EQ(journal.Wrong(), 1);
  EXPECT_EQ(journal.AnomaliesSeen(), 1);
  EXPECT_EQ(journal.Kinds(), std::set<std::string>{"Soap"});
  EXPECT_EQ(journal.BestToilet(), 4);
  EXPECT_EQ(journal.GameOvers(), 1);
  EXPECT_EQ(journal.Endings(), 1);
  EXPECT_EQ(journal.LogLines(), 0u);
}

}  // namespace

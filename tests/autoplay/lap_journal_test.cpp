// The journal follows a run through its events: laps, switch-ons, game overs and endings count
// when they are told, and no line of the log's text counts for anything.
#include <gtest/gtest.h>

#include "app/autoplay/lap_journal.h"
#include "controller/move/core/player.h"
#include "engine/core/debug.h"
#include "engine/physics/collider.h"
#include "game/anomalies_manager/anomalies_manager.h"
#include "game/run_events/run_events.h"
#include "tests/autoplay/autoplay_fixture.h"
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

// The soap, shown through to the journal in the game scene: switched on by the lottery, walked
// into (or not), switched off at the lap's end.
class SoapSightingsTest : public autoplay_testing::JournalTest {
 protected:
  SoapSightingsTest() {
    engine::SceneManager::LoadSceneNow(1);
    Tick(2);
  }

  void Sight(bool walkIn) {
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    auto& anomalies = *scene.FindFirstObjectByType<AnomaliesManager>();
    // Drawn by the lottery from a bag of one; the switch-on tells the journal itself
    // (RunEvents::anomalySwitched).
    anomalies._currentPool = {AnomaliesManager::AnomalyType::Soap};
    anomalies.TriggerRandomAnomaly();
    Frames(2);
    if (walkIn) {
      const std::vector<engine::GameObject*> volumes = scene.FindGameObjectsWithTag("SoapTrigger");
      ASSERT_EQ(volumes.size(), 1u);
      const engine::Vector3 centre =
          volumes[0]->GetComponent<engine::Collider>()->WorldBounds().center;
      scene.FindFirstObjectByType<Player>()->SetPosition({centre.x, 1.0f, centre.z});
    }
    Frames(60);
    LapJudged lap;
    lap.anomaly = "Soap";
    lap.hadAnomaly = true;
    lap.turnedBack = true;
    RunEvents::lapJudged.Invoke(lap);
    anomalies.ResetCurrentAnomaly();
    Frames(2);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      Tick();
      journal.FrameDone(kFrame);
    }
  }
};

// A second sighting of an anomaly shown through already changes neither its first lap nor adds
// a failure; a sighting that fails before the first that works leaves no failure behind.
TEST_F(SoapSightingsTest, TwoSightingsOfOneAnomalyKeepTheFirstThatShowedItThrough) {
  Sight(false);
  EXPECT_TRUE(journal.ShownThrough().empty());
  ASSERT_EQ(journal.Failures().count("Soap"), 1u);
  EXPECT_EQ(journal.Failures().at("Soap"),
            "drawn before lap 2: its volume SoapTrigger was not walked into");

  Sight(true);
  ASSERT_EQ(journal.ShownThrough().count("Soap"), 1u) << journal.Coverage();
  EXPECT_EQ(journal.ShownThrough().at("Soap"), 2);
  EXPECT_TRUE(journal.Failures().empty());

  Sight(false);
  Sight(true);
  EXPECT_EQ(journal.ShownThrough().at("Soap"), 2) << "the first lap that showed it";
  EXPECT_TRUE(journal.Failures().empty());
  EXPECT_EQ(journal.Laps(), 4);
}

}  // namespace

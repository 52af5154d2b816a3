// The results of a run and the records over every run: followed through the run's events,
// saved in their own section, read back, and a damaged value left out alone with one warning.
#include "game/run_flow/run_results.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/storage/player_prefs.h"
#include "game/run_flow/game_manager.h"
#include "tests/support/case_name.h"
#include "tests/support/engine_test.h"

namespace {

using engine::PlayerPrefs;

// The show-pending flag and isMarathonRun are static, so they outlive a scene and a test. Both are
// cleared before and after each test, or a run recorded in one case would leave its card waiting,
// or its marathon running, in the next.
class RunResultsTest : public testing_support::EngineTest {
 protected:
  RunResultsTest() {
    RunResults::ResetPending();
    GameManager::isMarathonRun = false;
  }
  ~RunResultsTest() override {
    RunResults::ResetPending();
    GameManager::isMarathonRun = false;
  }

  // A game scene's recorder, its first frame run.
  RunResultsRecorder& Recorder() {
    // A new game scene each time, as a reload makes one.
    engine::Scene& scene = LoadScene("Run " + std::to_string(++_scenes), [](engine::Scene& s) {
      s.CreateGameObject("Game Manager").AddComponent<RunResultsRecorder>();
    });
    Tick();
    return *scene.FindFirstObjectByType<RunResultsRecorder>();
  }
  // The lap reaches the recorder only through the event, so Recorder() has to be called first. An
  // empty anomaly name stands for a room without one. A lap counts as right when turnedBack equals
  // hadAnomaly.
  static void Lap(int toilet, const std::string& anomaly, bool turnedBack) {
    LapJudged lap;
    lap.toilet = toilet;
    lap.anomaly = anomaly;
    lap.hadAnomaly = !anomaly.empty();
    lap.turnedBack = turnedBack;
    RunEvents::lapJudged.Invoke(lap);
  }
  // A run to toilet 16 by default. With marathonNext set, the same event says that the run goes
  // straight on into the marathon.
  static void Ending(bool marathonNext = false) {
    RunEvents::ending.Invoke(EndingReached{16, marathonNext});
  }

 private:
  // Numbers the scenes of one test, so a second Recorder() loads "Run 2" and not "Run 1" again.
  int _scenes = 0;
};

// Six laps with one mistake in the middle: two right, one wrong, three right. The longest streak
// is therefore 3, not the 5 right laps in total, and toilet numbers that come round again still
// count towards the 6 passed.
TEST_F(RunResultsTest, ARunFollowedThroughItsEventsIsRecordedAtItsEnding) {
  Recorder();
  Advance(1.0f);
  Lap(0, "", false);              // right
  Lap(1, "SkibidiToilet", true);  // found
  Lap(2, "Arrows", false);        // walked past: a mistake
  Lap(0, "", false);              // right
  Lap(1, "SkibidiToilet", true);  // found again: named once
  Lap(2, "", false);              // right
  Advance(2.0f);
  // The laps alone must not bring the card up; only the ending does.
  EXPECT_FALSE(RunResults::TakeShowPending());
  Ending();
  EXPECT_TRUE(RunResults::TakeShowPending());
  EXPECT_FALSE(RunResults::TakeShowPending()) << "asking clears it";

  const RunResults results = RunResults::Load();
  ASSERT_TRUE(results.hasRun);
  EXPECT_EQ(results.last.toiletsPassed, 6);
  EXPECT_EQ(results.last.mistakes, 1);
  EXPECT_EQ(results.last.longestStreak, 3);
  EXPECT_EQ(results.last.found, (std::vector<std::string>{"SkibidiToilet"}));
  EXPECT_EQ(results.last.walkedPast, (std::vector<std::string>{"Arrows"}));
  // 1 s before the laps and 2 s after them. The tolerance leaves room for single frames, such as
  // the one Recorder() ticks.
  EXPECT_NEAR(results.last.gameSeconds, 3.0f, 0.05f);
  EXPECT_NEAR(results.last.wallSeconds, 3.0f, 0.05f);
  EXPECT_FALSE(results.last.marathon);
  // With no earlier run saved, this run's own time and streak become the records.
  EXPECT_NEAR(results.bestSeconds, 3.0f, 0.05f);
  EXPECT_EQ(results.longestStreak, 3);
  EXPECT_EQ(results.marathonsCompleted, 0);
}

// A pause stops both clocks: neither the game time nor the real time counts it.
TEST_F(RunResultsTest, ThePausesAreLeftOutOfTheRunsTimes) {
  Recorder();
  Advance(2.0f);
  engine::Time::SetPaused(true);
  // Long enough that a clock which kept running would read about 33 s instead of 3.
  Advance(30.0f);
  engine::Time::SetPaused(false);
  Advance(1.0f);
  Ending();
  const RunResults results = RunResults::Load();
  EXPECT_NEAR(results.last.gameSeconds, 3.0f, 0.05f);
  EXPECT_NEAR(results.last.wallSeconds, 3.0f, 0.05f);
}

// Records three runs directly, without a recorder or events. Each record comes from a different
// run than a plain overwrite would give: the best time stays with the second run, although the
// slower marathon is saved after it.
TEST_F(RunResultsTest, TheRecordsKeepTheBestOfEveryRunAndCountTheMarathons) {
  RunResults::Run slow;
  slow.gameSeconds = 300;
  slow.longestStreak = 16;
  RunResults::RecordEnding(slow);
  RunResults::Run fast;
  fast.gameSeconds = 200;
  // Lower than the 16 already recorded, so a new best time must not pull the streak record down
  // with it.
  fast.longestStreak = 5;
  RunResults::RecordEnding(fast);
  RunResults::Run marathon;
  marathon.gameSeconds = 900;
  marathon.longestStreak = 64;
  marathon.marathon = true;
  RunResults::RecordEnding(marathon);

  const RunResults results = RunResults::Load();
  EXPECT_EQ(results.last.gameSeconds, 900);
  EXPECT_EQ(results.bestSeconds, 200);
  EXPECT_EQ(results.longestStreak, 64);
  EXPECT_EQ(results.marathonsCompleted, 1);
}

// A normal run that goes straight on into the marathon records nothing yet: the card waits for
// the marathon's own ending, which counts as a marathon completed.
TEST_F(RunResultsTest, ARunFollowedByTheMarathonWaitsForTheMarathonsEnding) {
  Recorder();
  Lap(0, "", false);
  Ending(true);
  EXPECT_FALSE(RunResults::TakeShowPending());
  EXPECT_FALSE(RunResults::Load().hasRun);

  // Set before the next scene loads, the order in which the game itself goes from the ending into
  // the marathon.
  GameManager::isMarathonRun = true;
  Recorder();
  Lap(0, "", false);
  Ending();
  EXPECT_TRUE(RunResults::TakeShowPending());
  const RunResults results = RunResults::Load();
  EXPECT_TRUE(results.last.marathon);
  // Only the marathon's own lap is counted; a total carried over from the normal run would give 2.
  EXPECT_EQ(results.last.toiletsPassed, 1);
  EXPECT_EQ(results.marathonsCompleted, 1);
}

// The lap before the game over must be dropped with its run: one lap follows the reload, so the
// saved run has 1 toilet and not 2.
TEST_F(RunResultsTest, AGameOverShowsNothingAndTheNextRunStartsAfresh) {
  Recorder();
  Lap(0, "", false);
  RunEvents::gameOver.Invoke(GameOverReached{1});
  Recorder();  // the reload
  Lap(0, "", false);
  Ending();
  EXPECT_EQ(RunResults::Load().last.toiletsPassed, 1);
}

// One damaged value at a time: it costs one warning and is left out; the others load as saved.
struct Damage {
  const char* name;
  // The key without its section suffix, which the test appends. It also has to match the name
  // given to same() below, or the damaged value would be compared too.
  const char* key;
  // Chooses the PlayerPrefs setter, and so the stored type, which may differ on purpose from the
  // type the value is normally saved as.
  enum { kInt, kFloat, kText } kind;
  // Used by kInt, after a cast, and by kFloat; kText rows ignore it and write the text instead.
  float value;
  const char* text;
};

class RunResultsDamageTest : public RunResultsTest, public testing::WithParamInterface<Damage> {};

TEST_P(RunResultsDamageTest, CostsOneWarningAndKeepsTheRest) {
  RunResults::Run run;
  run.gameSeconds = 250;
  run.wallSeconds = 260;
  run.toiletsPassed = 20;
  run.mistakes = 2;
  run.longestStreak = 16;
  run.found = {"Arrows"};
  run.walkedPast = {"SkibidiToilet"};
  RunResults::RecordEnding(run);
  // The reference is itself a loaded copy, taken before the damage, so the comparison below is
  // between two loads and not between a load and the struct that was saved.
  const RunResults saved = RunResults::Load();

  const Damage& d = GetParam();
  const std::string key = std::string(d.key) + RunResults::kGlobalSaveKey;
  if (d.kind == Damage::kInt) PlayerPrefs::SetInt(key, static_cast<int>(d.value));
  if (d.kind == Damage::kFloat) PlayerPrefs::SetFloat(key, d.value);
  if (d.kind == Damage::kText) PlayerPrefs::SetString(key, d.text);
  // Drops whatever was logged up to here, so the counts cover the second Load() alone.
  log.Clear();
  const RunResults loaded = RunResults::Load();
  EXPECT_EQ(log.Count(engine::LogType::kWarning), 1u);
  EXPECT_EQ(log.Count(engine::LogType::kError), 0u);

  // Everything but the damaged value is as saved.
  const std::string damaged = d.key;
  // Generic because the values are ints, floats and lists of names. The damaged value is skipped,
  // as it can no longer equal the saved one. The lastMarathon row has no line of its own here, so
  // there all eight comparisons run.
  const auto same = [&](const char* name, auto a, auto b) {
    if (damaged != name) {
      EXPECT_EQ(a, b) << name;
    }
  };
  same("lastWallSeconds", loaded.last.wallSeconds, saved.last.wallSeconds);
  same("lastToilets", loaded.last.toiletsPassed, saved.last.toiletsPassed);
  same("lastMistakes", loaded.last.mistakes, saved.last.mistakes);
  same("lastFound", loaded.last.found, saved.last.found);
  same("lastWalkedPast", loaded.last.walkedPast, saved.last.walkedPast);
  same("bestSeconds", loaded.bestSeconds, saved.bestSeconds);
  same("longestStreak", loaded.longestStreak, saved.longestStreak);
  same("marathonsCompleted", loaded.marathonsCompleted, saved.marathonsCompleted);
  // One bad value must not cost the player the whole last run.
  EXPECT_TRUE(loaded.hasRun);
}

// The rows cover numbers out of range, not a number, the wrong stored type, an unknown name and a
// repeated name. 2e9 still fits a 32-bit int (at most 2147483647), so that row tests the range
// check on a count and not an overflow in the cast.
INSTANTIATE_TEST_SUITE_P(
    Table, RunResultsDamageTest,
    testing::Values(Damage{"NegativeToilets", "lastToilets", Damage::kInt, -3, ""},
                    Damage{"HugeMistakes", "lastMistakes", Damage::kInt, 2e9f, ""},
                    Damage{"TextForACount", "longestStreak", Damage::kText, 0, "many"},
                    Damage{"NaNBestTime", "bestSeconds", Damage::kFloat, NAN, ""},
                    Damage{"NegativeWallTime", "lastWallSeconds", Damage::kFloat, -1, ""},
                    Damage{"UnknownAnomaly", "lastFound", Damage::kText, 0, "Arrows,Ghost"},
                    Damage{"AnomalyTwice", "lastWalkedPast", Damage::kText, 0, "Arrows,Arrows"},
                    Damage{"MarathonNotABool", "lastMarathon", Damage::kInt, 7, ""},
                    Damage{"FloatForACount", "marathonsCompleted", Damage::kFloat, 1.5f, ""}),
    [](const testing::TestParamInfo<Damage>& info) {
      return testing_support::CaseName(info.param.name);
    });

}  // namespace

// The autoplay's player: it starts the game from the title screen with the keyboard and walks lap
// after lap with keys and mouse, right by the oracle or wrong on purpose.
#include "app/autoplay/autopilot.h"

#include "app/autoplay/lap_journal.h"
#include "engine/core/platform.h"
#include "game/run_flow/game_manager.h"
#include "scenes/build_list/build_list.h"
#include "tests/support/engine_test.h"

namespace {

class AutopilotTest : public testing_support::SceneTest {
 protected:
  AutopilotTest() {
    engine::Screen::SetSize(1280, 720);
    GameManager::isMarathonRun = false;
    scenes::RegisterBuildList();
    engine::Debug::AddSink(journal);
  }
  ~AutopilotTest() override {
    engine::Debug::RemoveSink(journal);
    GameManager::isMarathonRun = false;
  }

  // Plays from the title screen until `laps` are judged or two game minutes pass.
  void Play(double mistakes, int laps) {
    app::Autopilot pilot(journal, 5, mistakes);
    systems.Input().AddDevice(pilot);
    engine::SceneManager::LoadSceneNow(0);
    for (int frame = 0; frame < 120 * 60 && journal.Laps() < laps; ++frame) {
      Tick();
      journal.FrameDone(kFrame);
    }
    systems.Input().RemoveDevice(pilot);
  }

  GameManager* Game() {
    return engine::SceneManager::GetActiveScene().FindFirstObjectByType<GameManager>();
  }

  app::LapJournal journal{nullptr};
};

TEST_F(AutopilotTest, NeverErringItPressesPlayAndCountsTheToiletsUp) {
  Play(0.0, 4);
  ASSERT_EQ(journal.Laps(), 4);
  EXPECT_EQ(journal.Right(), 4);
  EXPECT_EQ(journal.Wrong(), 0);
  ASSERT_NE(Game(), nullptr);
  EXPECT_EQ(Game()->ToiletId(), 4);
  EXPECT_EQ(journal.BestToilet(), 3);
}

TEST_F(AutopilotTest, AlwaysErringItNeverGetsPastTheFirstToilet) {
  Play(1.0, 3);
  ASSERT_EQ(journal.Laps(), 3);
  EXPECT_EQ(journal.Wrong(), 3);
  ASSERT_NE(Game(), nullptr);
  EXPECT_EQ(Game()->ToiletId(), 0);
}

}  // namespace

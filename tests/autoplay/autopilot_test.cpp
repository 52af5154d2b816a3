// The autoplay's player: it starts the game from the title screen with the keyboard and walks lap
// after lap with keys and mouse, right by the oracle or wrong on purpose.
#include "app/autoplay/autopilot.h"

#include "app/autoplay/lap_journal.h"
#include "game/run_flow/game_manager.h"
#include "tests/autoplay/autoplay_fixture.h"

namespace {

class AutopilotTest : public autoplay_testing::JournalTest {
 protected:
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

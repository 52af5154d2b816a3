// Quitting: the saved values reach their file before the game ends, whether the quit comes once,
// twice, or in the middle of a save.
#include "game/run_flow/run_exit.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/platform.h"
#include "engine/storage/player_prefs.h"
#include "tests/support/engine_test.h"

namespace {

using engine::PlayerPrefs;
using engine::PrefsStore;

class RunExitTest : public testing_support::EngineTest {
 protected:
  RunExitTest()
      : _folder(std::filesystem::path(testing::TempDir()) /
                ("restroom-loop-quit-" + std::to_string(getpid()))) {
    std::filesystem::remove_all(_folder);
    PlayerPrefs::UseFile(File());
  }
  ~RunExitTest() override {
    PlayerPrefs::UseMemory();
    std::filesystem::remove_all(_folder);
  }
  std::filesystem::path File() const { return _folder / "prefs.json"; }
  // What the next start of the game reads.
  static int Saved(const PrefsStore& store, const char* key) { return store.GetInt(key, -1); }

  std::filesystem::path _folder;
};

TEST_F(RunExitTest, AQuitWritesWhatWasNotYetSavedAndAsksTheGameToEnd) {
  PlayerPrefs::SetInt("headBobComfortSetup", 1);
  EXPECT_FALSE(engine::Application::IsQuitRequested());
  QuitGame();
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  const PrefsStore next(File());
  EXPECT_EQ(Saved(next, "headBobComfortSetup"), 1);
}

TEST_F(RunExitTest, ASecondQuitLosesNothing) {
  PlayerPrefs::SetInt("first", 1);
  QuitGame();
  PlayerPrefs::SetInt("second", 2);
  QuitGame();
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  const PrefsStore next(File());
  EXPECT_EQ(Saved(next, "first"), 1);
  EXPECT_EQ(Saved(next, "second"), 2);
}

// The save's last step (just before the file is replaced) sets a value and quits, as a quit
// arriving in the middle of a save would: the save finishes, then the quit's own save writes
// the late value too, without an error and without waiting for the folder's lock.
TEST_F(RunExitTest, AQuitInTheMiddleOfASaveLosesNothing) {
  PlayerPrefs::SetInt("early", 1);
  int hooks = 0;
  PlayerPrefs::Store().SetBeforeReplaceHook([&](const std::filesystem::path&) {
    if (hooks++ == 0) {
      PlayerPrefs::SetInt("late", 2);
      QuitGame();
    }
    return true;
  });
  EXPECT_TRUE(PlayerPrefs::Save());
  PlayerPrefs::Store().SetBeforeReplaceHook(nullptr);
  EXPECT_EQ(hooks, 2);
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_EQ(log.Count(engine::LogType::kError), 0u);
  EXPECT_EQ(PlayerPrefs::GetInt("late", -1), 2);
  const PrefsStore next(File());
  EXPECT_EQ(Saved(next, "early"), 1);
  EXPECT_EQ(Saved(next, "late"), 2);
}

TEST_F(RunExitTest, ASaveThatFailsIsAWarningAndTheGameStillEnds) {
  // A folder where the file should be: it is never replaced.
  std::filesystem::create_directories(File());
  PlayerPrefs::SetInt("kept", 3);
  QuitGame();
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_TRUE(Logged(engine::LogType::kWarning,
                     "Quit: the settings could not be written to " + File().string() + "."));
  EXPECT_EQ(PlayerPrefs::GetInt("kept", -1), 3);
}

}  // namespace

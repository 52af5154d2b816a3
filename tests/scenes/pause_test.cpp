// The pause, driven through the devices: the world stands still under the pause menu, the menu
// answers to the keys and the pad, and a seeded run with pauses in it ends exactly as the same run
// without them.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>

#include "controller/input/pause_state.h"
#include "controller/settings/comfort_setup.h"
#include "controller/settings/pause_menu.h"
#include "controller/settings/settings.h"
#include "engine/core/platform.h"
#include "engine/storage/player_prefs.h"
#include "engine/systems/state_hash.h"
#include "engine/tween/tween.h"
#include "scenes/route/lap_route.h"
#include "tests/scenes/game_fixture.h"

namespace {

using engine::KeyCode;
using engine::Time;
using engine::Vector3;
using scenes::LapRoute;

class PauseTest : public scenes_testing::GameTest {
 protected:
  PauseMenu& Menu() const {
    auto* menu = engine::SceneManager::GetActiveScene().FindFirstObjectByType<PauseMenu>();
    if (!menu) throw std::logic_error("no PauseMenu in the game scene");
    return *menu;
  }
  bool MenuShown() const { return Menu().menu->ActiveSelf(); }
  bool PanelOpen() const { return Menu().settings->settingsField->ActiveSelf(); }

  void Press(KeyCode key) {
    Hold(key);
    Tick();
    Release(key);
    Tick();
  }
  // Presses a key in a paused frame and lets go, so that the walk's next frame is the first to
  // run again.
  void ResumeBy(KeyCode key) {
    Hold(key);
    Tick();
    Release(key);
  }
  void PressPad(engine::GamepadButton button) {
    systems.Input().PressGamepadButton(1, button);
    Tick();
    systems.Input().ReleaseGamepadButton(1, button);
    Tick();
  }

  // One seeded lap through the restroom to the far exit and two seconds on; `atFrame` runs before
  // each frame of the walk with its number. The final state's fingerprint.
  std::uint64_t PlayALap(const std::function<void(int)>& atFrame) {
    LoadGame();
    Tick(30);
    const int before = ToiletId();
    const bool anomaly = Game().hasAnomaly;
    int frame = 0;
    const auto judged = [&] {
      atFrame(frame++);
      return ToiletId() != before || (anomaly && !Game().hasAnomaly);
    };
    for (Vector3 point : LapRoute::OnThroughTheRestroom()) {
      if (!WalkTo(point, LapRoute::kReachRadius, 20.0f, judged)) break;
    }
    Advance(2.0f);
    EXPECT_GT(frame, 200) << "the walk was too short to pause in";
    return engine::StateHash::Of(engine::SceneManager::GetActiveScene());
  }
};

TEST_F(PauseTest, UnderThePauseMenuTheWorldStandsStillAndResumesOnEscape) {
  LoadGame();
  Tick(30);
  Hold(KeyCode::kW);
  Advance(0.5f);
  Press(KeyCode::kP);
  ASSERT_TRUE(MenuShown());
  EXPECT_TRUE(Time::IsPaused());
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::kNone);
  EXPECT_TRUE(engine::Cursor::Visible());
  const Vector3 standing = PlayerPosition();
  const float now = Time::Now();
  const int tweens = engine::Tween::ActiveCount();
  Advance(3.0f);  // W still held
  EXPECT_EQ(PlayerPosition(), standing);
  EXPECT_EQ(Time::Now(), now);
  EXPECT_EQ(engine::Tween::ActiveCount(), tweens);

  Press(KeyCode::kEscape);
  EXPECT_FALSE(MenuShown());
  EXPECT_FALSE(PanelOpen()) << "the Escape that resumes does not open the settings";
  EXPECT_FALSE(Time::IsPaused());
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::kLocked);
  Advance(0.5f);
  EXPECT_GT((PlayerPosition() - standing).Magnitude(), 0.5f);
}

TEST_F(PauseTest, TheMenusSettingsOpenThePanelOverThePauseAndClosingItComesBack) {
  LoadGame();
  Tick(30);
  systems.Input().ConnectGamepad(1);
  PressPad(engine::GamepadButton::kStart);
  ASSERT_TRUE(MenuShown());
  // Down once to Settings, then the bottom button presses it.
  Press(KeyCode::kDownArrow);
  Press(KeyCode::kReturn);
  EXPECT_TRUE(PanelOpen());
  EXPECT_FALSE(MenuShown());
  EXPECT_TRUE(Time::IsPaused());
  Press(KeyCode::kEscape);  // closes the panel only
  EXPECT_FALSE(PanelOpen());
  EXPECT_TRUE(MenuShown());
  EXPECT_TRUE(Time::IsPaused());
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::kNone);
  PressPad(engine::GamepadButton::kEast);
  EXPECT_FALSE(MenuShown());
  EXPECT_FALSE(Time::IsPaused());
}

TEST_F(PauseTest, TheSettingsPanelPausesOnlyWithTheComfortOption) {
  LoadGame();
  Tick(30);
  Press(KeyCode::kEscape);
  ASSERT_TRUE(PanelOpen());
  EXPECT_FALSE(Time::IsPaused()) << "by default the room goes on behind the panel";
  Press(KeyCode::kEscape);

  engine::Toggle& option = *Menu().settings->comfortSetup->pauseWithSettingsOpenToggle;
  option.SetIsOn(true);
  EXPECT_TRUE(ComfortSetup::Current().pauseWithSettingsOpen);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("pauseWithSettingsOpenComfortSetup", -1), 1);
  Press(KeyCode::kEscape);
  ASSERT_TRUE(PanelOpen());
  EXPECT_TRUE(Time::IsPaused());
  EXPECT_FALSE(MenuShown());
  Press(KeyCode::kEscape);
  EXPECT_FALSE(Time::IsPaused());
}

TEST_F(PauseTest, LosingTheFocusPausesUnlessSwitchedOffForTheProcess) {
  LoadGame();
  Tick(30);
  engine::Application::SetFocused(false);
  Tick(2);
  EXPECT_TRUE(MenuShown());
  engine::Application::SetFocused(true);
  Press(KeyCode::kP);
  EXPECT_FALSE(MenuShown());

  PauseState::SetFocusPauseAllowed(false);
  engine::Application::SetFocused(false);
  Tick(2);
  EXPECT_FALSE(MenuShown());
  EXPECT_FALSE(Time::IsPaused());
  PauseState::SetFocusPauseAllowed(true);
}

TEST_F(PauseTest, BackToTitleEndsTheRunUnpausedWithTheCursorFree) {
  LoadGame();
  Tick(30);
  Press(KeyCode::kP);
  for (int i = 0; i < 2; ++i) Press(KeyCode::kDownArrow);
  Press(KeyCode::kReturn);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Home");
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::kNone);
  EXPECT_TRUE(engine::Cursor::Visible());
  Tick();
  EXPECT_FALSE(Time::IsPaused());
}

// Two pauses in a lap, one by the key and one by the window losing its focus, each held for a
// while: the lap's judgement, its timers and the random draws come out as without them, to the
// last bit of the final state.
TEST_F(PauseTest, ASeededLapWithPausesEndsInTheSameStateAsWithout) {
  // Both runs start from this very state: the paused one in a copy of the process.
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    int pausedFrames = 0;
    bool held = true;
    std::uint64_t paused = PlayALap([&](int frame) {
      // The press joins the walk's own frame; the pause holds from the next one.
      if (frame == 40) Hold(KeyCode::kP);
      if (frame == 41) {
        Release(KeyCode::kP);
        const Vector3 standing = PlayerPosition();
        Tick(90);
        held = held && MenuShown() && Time::IsPaused() && PlayerPosition() == standing;
        ResumeBy(KeyCode::kEscape);
        pausedFrames += 91;
      }
      if (frame == 150) engine::Application::SetFocused(false);
      if (frame == 151) {
        Tick(30);
        held = held && MenuShown() && Time::IsPaused();
        engine::Application::SetFocused(true);
        ResumeBy(KeyCode::kReturn);  // Resume has the focus
        pausedFrames += 31;
      }
    });
    // A pause that did not hold spoils the answer, so the comparison fails.
    if (!held || pausedFrames != 122 || ToiletId() < 0) paused = ~paused;
    const bool written = write(pipeEnds[1], &paused, sizeof paused) == sizeof paused;
    _exit(written ? 0 : 1);
  }
  close(pipeEnds[1]);
  const std::uint64_t straight = PlayALap([](int) {});
  std::uint64_t paused = 0;
  const bool read = ::read(pipeEnds[0], &paused, sizeof paused) == sizeof paused;
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(read);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(paused, straight);
  EXPECT_NE(ToiletId(), 0) << "the lap was judged";
}

// A pause during the ending's black holds its follow-up: the title screen comes as many seconds
// after the pause as it had left before it.
TEST_F(PauseTest, APauseDuringTheEndingHoldsItsFollowUp) {
  LoadGame();
  Tick(30);
  Game().End();
  Advance(0.5f);
  Press(KeyCode::kP);
  ASSERT_TRUE(MenuShown());
  Advance(5.0f);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Game");
  Press(KeyCode::kEscape);
  Advance(1.0f);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Game");
  Advance(0.6f);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Home");
}

// Quit from the pause menu in the middle of the ending: the saved values are written and the
// game asked to end; no scene is loaded meanwhile.
TEST_F(PauseTest, QuitFromThePauseMenuDuringTheEndingSavesAndEnds) {
  LoadGame();
  Tick(30);
  Game().End();
  Advance(0.5f);
  engine::PlayerPrefs::SetInt("unsavedComfortSetup", 4);
  Press(KeyCode::kP);
  for (int i = 0; i < 3; ++i) Press(KeyCode::kDownArrow);
  Press(KeyCode::kReturn);
  EXPECT_TRUE(engine::Application::IsQuitRequested());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("unsavedComfortSetup", -1), 4);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Game");
  EXPECT_FALSE(Logged(engine::LogType::kWarning, "Quit: the settings could not be written to ."));
}

}  // namespace

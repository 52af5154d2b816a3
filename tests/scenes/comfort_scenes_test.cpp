// The comfort settings and the gamepad in the real scenes: the title screen takes the pad, the
// saved comfort values hold on the title screen and in the game.

#include "controller/settings/comfort_setup.h"
#include "engine/input/input.h"
#include "engine/media/audio_source.h"
#include "engine/media/camera.h"
#include "engine/storage/player_prefs.h"
#include "tests/scenes/game_fixture.h"

namespace scenes_testing {
namespace {

class ComfortScenesTest : public GameTest {
 protected:
  ~ComfortScenesTest() override {
    ComfortSetup::ResetCurrent();
    engine::AudioListener::SetVolume(1.0f);
    engine::AudioSource::SetGroupVolume(engine::AudioGroup::kEffects, 1.0f);
    engine::AudioSource::SetGroupVolume(engine::AudioGroup::kMusic, 1.0f);
  }
};

TEST_F(ComfortScenesTest, ThePadsBottomButtonOnTheTitleScreenStartsTheGame) {
  Load(0);
  systems.Input().ConnectGamepad(0);
  Tick(10);
  systems.Input().PressGamepadButton(0, engine::GamepadButton::kSouth);
  Tick();
  systems.Input().ReleaseGamepadButton(0, engine::GamepadButton::kSouth);
  Tick(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Game");
}

TEST_F(ComfortScenesTest, TheSavedVolumesHoldOnTheTitleScreen) {
  engine::PlayerPrefs::SetFloat("masterVolumeComfortSetup", 0.4f);
  engine::PlayerPrefs::SetFloat("musicVolumeComfortSetup", 0.2f);
  Load(0);
  Tick();
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.4f);
  EXPECT_FLOAT_EQ(engine::AudioSource::GroupVolume(engine::AudioGroup::kMusic), 0.2f);
}

TEST_F(ComfortScenesTest, TheGameCameraKeepsItsAngleUntilOneIsChosenThenTakesTheSavedOne) {
  LoadGame();
  Tick(2);
  ASSERT_NE(engine::Camera::Main(), nullptr);
  EXPECT_FLOAT_EQ(engine::Camera::Main()->FieldOfView(), 70.0f);

  engine::PlayerPrefs::SetFloat("fieldOfViewComfortSetup", 95.0f);
  LoadGame();
  Tick(2);
  EXPECT_FLOAT_EQ(engine::Camera::Main()->FieldOfView(), 95.0f);
}

}  // namespace
}  // namespace scenes_testing

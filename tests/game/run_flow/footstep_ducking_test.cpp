// The player's steps make room for the sounds a player has to notice: they fade down while one
// plays and back up after it, in real time.
#include "game/run_flow/footstep_ducking.h"

#include <gtest/gtest.h>

#include "engine/media/synth.h"
#include "tests/support/engine_test.h"

namespace {

using engine::AudioSource;
using engine::GameObject;

class FootstepDuckingTest : public testing_support::SceneTest {
 protected:
  FootstepDuckingTest() {
    LoadScene("Ducking", [this](engine::Scene& scene) {
      GameObject& player = scene.CreateGameObject("Player");
      steps = &player.AddComponent<AudioSource>();
      steps->SetPlayOnAwake(false);
      steps->SetVolume(0.8f);
      ducking = &player.AddComponent<FootstepDucking>();
      GameObject& prop = scene.CreateGameObject("Dryer");
      loud = &prop.AddComponent<AudioSource>();
      loud->SetPlayOnAwake(false);
      loud->SetClip(engine::Synth(1.0f, 8000).Tone(0.0f, 1.0f, {}).Build("roar"));
      ducking->_loudSources.emplace_back(loud);
      // One that goes away: the others still duck.
      GameObject& gone = scene.CreateGameObject("Gone");
      ducking->_loudSources.emplace_back(&gone.AddComponent<AudioSource>());
      engine::Destroy(gone);
    });
    Tick();
  }
  AudioSource* steps = nullptr;
  AudioSource* loud = nullptr;
  FootstepDucking* ducking = nullptr;
};

TEST_F(FootstepDuckingTest, TheStepsFadeUnderALoudSoundAndBackAfterIt) {
  EXPECT_FLOAT_EQ(steps->Volume(), 0.8f);
  loud->Play();
  Tick();
  EXPECT_TRUE(ducking->Ducking());
  EXPECT_LT(steps->Volume(), 0.8f);
  EXPECT_GT(steps->Volume(), 0.8f * 0.3f) << "a fade, not a jump";
  Advance(0.2f);
  EXPECT_FLOAT_EQ(steps->Volume(), 0.8f * 0.3f);
  // The clip ends after its second: the steps come back within the fade.
  Advance(0.8f + 0.2f + 2 * kFrame);
  EXPECT_FALSE(ducking->Ducking());
  EXPECT_FLOAT_EQ(steps->Volume(), 0.8f);
}

TEST_F(FootstepDuckingTest, AOneShotDucksTooAndSwitchingOffRestoresTheVolume) {
  loud->PlayOneShot(loud->Clip());
  Advance(0.3f);
  EXPECT_FLOAT_EQ(steps->Volume(), 0.8f * 0.3f);
  ducking->SetEnabled(false);
  EXPECT_FLOAT_EQ(steps->Volume(), 0.8f);
}

}  // namespace

// Step sounds: the camera's head bob raises one step event per step, which plays the player's
// step sound; walking steps, running steps faster, standing still and being airborne do not.
#include <gtest/gtest.h>

#include "controller/orvik_camera_animation.h"
#include "engine/input/key_code.h"
#include "game/run_flow/footstep_sound_player.h"
#include "game/run_flow/footstep_sounds.h"
#include "tests/game/run_flow/run_flow_test.h"

namespace run_flow_testing {
namespace {

using engine::KeyCode;

class FootstepsTest : public RunFlowTest {
 protected:
  void SetUp() override {
    Load();
    S().cameraAnimation->OnStep.Subscribe([this] { ++steps; });
    Advance(0.5f);  // on the floor
  }
  // Step sounds started on the player's audio source over `seconds`.
  int StepSoundsOver(float seconds) {
    int started = 0;
    int playing = S().playerAudio->PlayingOneShotCount();
    for (int frame = 0; frame * kFrame < seconds; ++frame) {
      Tick();
      const int now = S().playerAudio->PlayingOneShotCount();
      if (now > playing) started += now - playing;
      playing = now;
    }
    return started;
  }
  int steps = 0;
};

TEST_F(FootstepsTest, StandingStillPlaysNoSteps) {
  EXPECT_EQ(StepSoundsOver(3.0f), 0);
  EXPECT_EQ(steps, 0);
}

TEST_F(FootstepsTest, WalkingPlaysStepsAndRunningPlaysThemFaster) {
  systems.Input().PressKey(KeyCode::kW);
  Advance(0.5f);  // the bob eases in
  steps = 0;
  const int walking = StepSoundsOver(2.0f);
  EXPECT_EQ(walking, steps);  // one sound per step event
  EXPECT_GE(walking, 3);
  const float pitch = S().playerAudio->Pitch();
  EXPECT_GE(pitch, 0.9f);
  EXPECT_LE(pitch, 1.1f);

  systems.Input().PressKey(KeyCode::kLeftShift);
  Advance(0.5f);
  steps = 0;
  const int running = StepSoundsOver(2.0f);
  EXPECT_EQ(running, steps);
  EXPECT_GT(running, walking + 2);
  systems.Input().ReleaseKey(KeyCode::kLeftShift);
  systems.Input().ReleaseKey(KeyCode::kW);
}

TEST_F(FootstepsTest, AJumpPlaysNoStepsWhileAirborne) {
  systems.Input().PressKey(KeyCode::kW);
  Advance(0.6f);
  systems.Input().PressKey(KeyCode::kSpace);
  Tick();
  systems.Input().ReleaseKey(KeyCode::kSpace);
  int airborneFrames = 0;
  int airborneSteps = 0;
  for (int frame = 0; frame < 120; ++frame) {
    const int before = steps;
    Tick();
    if (!S().capsule->IsGrounded()) {
      ++airborneFrames;
      airborneSteps += steps - before;
    }
  }
  systems.Input().ReleaseKey(KeyCode::kW);
  EXPECT_GT(airborneFrames, 20);
  EXPECT_EQ(airborneSteps, 0);
  EXPECT_GT(steps, 0);  // walking again after landing
}

TEST_F(RunFlowTest, FootstepSoundPlayerPlaysOneOfItsClipsAtItsVolume) {
  Load();
  engine::GameObject& object = Create("Steps");
  auto& source = object.AddComponent<engine::AudioSource>();
  source.SetPlayOnAwake(false);
  auto& player = object.AddComponent<FootstepSoundPlayer>();
  player._footstepClips = {SilentClip("A", 0.5f), SilentClip("B", 0.5f)};
  player._volume = 0.4f;
  object.SendMessage("PlayFootstep");  // as the scene's animation event calls it
  EXPECT_EQ(source.PlayingOneShotCount(), 1);
  EXPECT_GE(source.Pitch(), 0.8f);
  EXPECT_LE(source.Pitch(), 1.2f);

  player._randomizePitch = false;
  for (int i = 0; i < 5; ++i) {
    player.PlayFootstep();
    EXPECT_FLOAT_EQ(source.Pitch(), 1.0f);
  }
  player._footstepClips = {nullptr};
  player.PlayFootstep();
  player._footstepClips.clear();
  player.PlayFootstep();
  EXPECT_EQ(source.PlayingOneShotCount(), 6);
}

}  // namespace
}  // namespace run_flow_testing

// The effects and music groups: a source's voices are multiplied by its group's volume, and what
// already plays follows a change within the frame.

#include <gtest/gtest.h>

#include "engine/media/audio_source.h"
#include "media_test_support.h"

namespace {

using engine::AudioGroup;
using engine::AudioSource;
using media_testing::MediaTest;

class AudioGroupTest : public MediaTest {
 protected:
  // Group volumes are static and outlive the fixture, so both go back to full volume here;
  // otherwise a muted group would leak into later tests.
  ~AudioGroupTest() override {
    AudioSource::SetGroupVolume(AudioGroup::kEffects, 1.0f);
    AudioSource::SetGroupVolume(AudioGroup::kMusic, 1.0f);
  }
  // Looping keeps the voice alive for the whole test, and without play on awake the device lists
  // voices in the order the test starts them.
  AudioSource& MakeSource(AudioGroup group, float volume) {
    AudioSource& source = Create("Speaker").AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(Clip(5.0f));
    source.SetLoop(true);
    source.SetVolume(volume);
    source.SetGroup(group);
    return source;
  }
};

TEST_F(AudioGroupTest, EachGroupScalesOnlyItsOwnSourcesAndPlayingVoicesFollow) {
  AudioSource& music = MakeSource(AudioGroup::kMusic, 0.8f);
  AudioSource& effect = MakeSource(AudioGroup::kEffects, 0.5f);
  AudioSource::SetGroupVolume(AudioGroup::kMusic, 0.5f);
  music.Play();
  effect.Play();
  effect.PlayOneShot(Clip(1.0f), 0.5f);
  Tick();
  ASSERT_EQ(device.voices.size(), 3u);
  // A voice's volume is source times group, and for a one-shot also its own scale: 0.8 * 0.5 = 0.4
  // for the music, 0.5 * 1 for the effect, and 0.5 * 0.5 * 1 = 0.25 for its one-shot.
  EXPECT_FLOAT_EQ(device.voices[0].settings.volume, 0.4f);
  EXPECT_FLOAT_EQ(device.voices[1].settings.volume, 0.5f);
  EXPECT_FLOAT_EQ(device.voices[2].settings.volume, 0.25f);

  AudioSource::SetGroupVolume(AudioGroup::kEffects, 0.2f);
  AudioSource::SetGroupVolume(AudioGroup::kMusic, 3.0f);  // clamped to 1
  Tick();
  EXPECT_FLOAT_EQ(device.voices[0].settings.volume, 0.8f);
  EXPECT_FLOAT_EQ(device.voices[1].settings.volume, 0.1f);
  EXPECT_FLOAT_EQ(device.voices[2].settings.volume, 0.05f);
  EXPECT_EQ(AudioSource::GroupVolume(AudioGroup::kMusic), 1.0f);
}

TEST_F(AudioGroupTest, MovingASourceToAnotherGroupTakesThatGroupsVolume) {
  AudioSource::SetGroupVolume(AudioGroup::kMusic, 0.0f);
  AudioSource& source = MakeSource(AudioGroup::kEffects, 1.0f);
  source.Play();
  Tick();
  ASSERT_EQ(device.voices.size(), 1u);
  EXPECT_FLOAT_EQ(device.voices[0].settings.volume, 1.0f);
  // The running voice takes the new group's volume at once, with no frame in between.
  source.SetGroup(AudioGroup::kMusic);
  EXPECT_FLOAT_EQ(device.voices[0].settings.volume, 0.0f);
}

}  // namespace

/*
 * Plays sounds through AudioSource against a test device that records each voice with its
 * settings, and counts frames to pin down when sounds start and end. A voice stays in the device's
 * list after it has stopped, so tests tell the number ever started from the number still sounding.
 * A source has at most one voice for its own clip plus separate ones for its one-shots. Calls such
 * as Play, Stop and SetPitch act immediately, while endings, moved objects and play on awake need
 * a frame.
 */
#include <cmath>

#include "engine/media/audio_source.h"
#include "media_test_support.h"
#include "tests/support/case_name.h"

namespace {

using engine::AudioSource;
using media_testing::MediaTest;

class AudioSourceTest : public MediaTest {
 protected:
  // Play on awake is off so that the device holds only voices the test itself starts, which keeps
  // the voice indexes predictable.
  AudioSource& MakeSource(float clipSeconds) {
    AudioSource& source = Create("Speaker").AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(Clip(clipSeconds));
    return source;
  }
};

// The frame count is the clip length over the absolute pitch, times 60: 2 s at pitch 0.5 lasts 4
// s, or 240 frames. The time scale has no part in it.
struct PlayCase {
  float clipSeconds;
  float pitch;
  float timeScale;
  // Frames of 1/60 s the sound lasts.
  int frames;
};

class AudioDurationTest : public AudioSourceTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(AudioDurationTest, PlaysForLengthOverPitchInRealTime) {
  const PlayCase c = GetParam();
  engine::Time::SetTimeScale(c.timeScale);
  AudioSource& source = MakeSource(c.clipSeconds);
  source.SetPitch(c.pitch);
  source.Play();
  ASSERT_TRUE(source.IsPlaying());
  // Checking one frame before the end and again on the last frame fixes the duration exactly; a
  // single later check would miss a sound that ends early.
  Tick(c.frames - 1);
  EXPECT_TRUE(source.IsPlaying()) << "one frame before the end";
  Tick();
  EXPECT_FALSE(source.IsPlaying());
  ASSERT_EQ(device.voices.size(), 1u);
  EXPECT_TRUE(device.voices[0].stopped) << "the ended voice is released on the device";
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioDurationTest,
                         ::testing::Values(PlayCase{1.0f, 1.0f, 1.0f, 60},
                                           PlayCase{1.0f, 1.0f, 0.0f, 60},   // paused game
                                           PlayCase{1.0f, 1.0f, 0.25f, 60},  // slow motion
                                           PlayCase{1.0f, 2.0f, 1.0f, 30},
                                           PlayCase{1.0f, -2.0f, 1.0f, 30},
                                           PlayCase{2.0f, 0.5f, 1.0f, 240}),
                         [](const ::testing::TestParamInfo<PlayCase>& info) {
                           using testing_support::NumberName;
                           // gtest wants unique names of letters, digits and underscores, so
                           // values such as -2 and 0.25 go through NumberName. The time scale has
                           // to be included, as the first three cases differ in nothing else.
                           return "Clip" + NumberName(info.param.clipSeconds) + "sPitch" +
                                  NumberName(info.param.pitch) + "TimeScale" +
                                  NumberName(info.param.timeScale);
                         });

TEST_F(AudioSourceTest, LoopedSourceKeepsPlayingAndWrapsItsTime) {
  AudioSource& source = MakeSource(0.5f);
  source.SetLoop(true);
  source.Play();
  Advance(10.25f);
  EXPECT_TRUE(source.IsPlaying());
  // Twenty passes of 0.5 s make 10 s, which leaves 0.25 s. The tolerance is a little over one
  // frame of 1/60 s.
  EXPECT_NEAR(source.Time(), 0.25f, 0.02f);
  // Looping reuses the same voice and does not start a new one on each pass.
  EXPECT_EQ(device.Sounding(), 1);
  EXPECT_TRUE(device.voices[0].settings.loop);
}

TEST_F(AudioSourceTest, StopEndsAtOnceWithItsOneShots) {
  AudioSource& source = MakeSource(5.0f);
  source.Play();
  source.PlayOneShot(Clip(5.0f, "bang"));
  Tick(3);
  source.Stop();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.PlayingOneShotCount(), 0);
  EXPECT_EQ(device.Sounding(), 0);
}

TEST_F(AudioSourceTest, OneShotsSoundWithoutMakingTheSourcePlaying) {
  AudioSource& source = MakeSource(1.0f);
  source.SetVolume(0.5f);
  source.PlayOneShot(Clip(0.5f, "step"), 0.8f);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(source.PlayingOneShotCount(), 1);
  ASSERT_EQ(device.voices.size(), 1u);
  EXPECT_FLOAT_EQ(device.voices[0].settings.volume, 0.4f);
  EXPECT_EQ(device.voices[0].clip->Name(), "step");
  Tick(29);
  EXPECT_EQ(source.PlayingOneShotCount(), 1);
  Tick();
  EXPECT_EQ(source.PlayingOneShotCount(), 0);
  EXPECT_TRUE(device.voices[0].stopped);
}

// Asking about a clip covers both the source's own clip and its one-shots, but only while they
// sound; merely being assigned is not enough, and null never matches. After 0.6 s the half-second
// one-shot has ended while the 1 s clip goes on.
TEST_F(AudioSourceTest, TellsWhichClipSoundsAsItsClipOrAsAOneShot) {
  AudioSource& source = MakeSource(1.0f);
  const engine::AudioClipPtr bang = Clip(0.5f, "bang");
  const engine::AudioClipPtr other = Clip(0.5f, "other");
  source.PlayOneShot(bang);
  EXPECT_TRUE(source.IsPlaying(bang));
  EXPECT_FALSE(source.IsPlaying(source.Clip())) << "the source's own clip was not started";
  source.Play();
  EXPECT_TRUE(source.IsPlaying(source.Clip()));
  EXPECT_FALSE(source.IsPlaying(other));
  EXPECT_FALSE(source.IsPlaying(nullptr));
  Advance(0.6f);
  EXPECT_FALSE(source.IsPlaying(bang)) << "the one-shot has ended";
  EXPECT_TRUE(source.IsPlaying(source.Clip()));
  source.Stop();
  EXPECT_FALSE(source.IsPlaying(source.Clip()));
}

TEST_F(AudioSourceTest, OneShotWithoutClipWarnsAndPlaysNothing) {
  AudioSource& source = MakeSource(1.0f);
  // A null clip must be caught before a voice is requested, leaving only the warning.
  source.PlayOneShot(nullptr);
  EXPECT_TRUE(device.voices.empty());
  EXPECT_TRUE(Logged(engine::LogType::kWarning,
                     "PlayOneShot was called with no clip (object \"Speaker\")"));
}

TEST_F(AudioSourceTest, PlayRestartsFromTheBeginning) {
  AudioSource& source = MakeSource(1.0f);
  source.Play();
  Tick(45);
  // Only 15 frames were left of the first run, so still playing 59 frames later proves a full
  // restart. The old voice is stopped and a second one takes over.
  source.Play();
  EXPECT_FLOAT_EQ(source.Time(), 0.0f);
  Tick(59);
  EXPECT_TRUE(source.IsPlaying());
  ASSERT_EQ(device.voices.size(), 2u);
  EXPECT_TRUE(device.voices[0].stopped);
}

TEST_F(AudioSourceTest, PitchChangedWhilePlayingShortensTheRest) {
  AudioSource& source = MakeSource(1.0f);
  source.Play();
  Tick(30);
  // Half of the clip is left, and at double pitch it takes 15 frames instead of 30. It must
  // therefore survive 14 more and end on the next.
  source.SetPitch(2.0f);
  EXPECT_FLOAT_EQ(device.voices[0].settings.pitch, 2.0f);
  Tick(14);
  EXPECT_TRUE(source.IsPlaying());
  Tick();
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeAndPitchAreClampedToTheirRanges) {
  AudioSource& source = MakeSource(1.0f);
  source.SetVolume(2.0f);
  source.SetPitch(10.0f);
  EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
  EXPECT_FLOAT_EQ(source.Pitch(), 3.0f);
  source.SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(source.Volume(), 0.0f);
}

// Disabling silences the clip and the one-shots at once, and a later Play is refused with a
// warning instead of being kept for when the source is enabled again.
TEST_F(AudioSourceTest, DisabledSourceDoesNotPlayAndDisablingStopsIt) {
  AudioSource& source = MakeSource(1.0f);
  source.Play();
  source.PlayOneShot(Clip(1.0f));
  source.SetEnabled(false);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(device.Sounding(), 0);
  source.Play();
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_TRUE(Logged(engine::LogType::kWarning,
                     "Can not play a disabled audio source (object \"Speaker\")"));
}

TEST_F(AudioSourceTest, DestroyingTheObjectReleasesItsVoices) {
  AudioSource& source = MakeSource(5.0f);
  source.SetLoop(true);
  source.Play();
  source.PlayOneShot(Clip(5.0f));
  engine::Destroy(source.gameObject());
  // The frame lets the destruction take effect. Both sounds would outlast it by far, so silence
  // can only come from the source releasing its voices.
  Tick();
  EXPECT_EQ(device.voices.size(), 2u);
  EXPECT_EQ(device.Sounding(), 0);
}

// A script that silences its object's source when it wakes, as props do at creation.
class Silencer : public engine::Behaviour {
 public:
  // Stops a playback that has not begun yet, since the source only starts in the frame that
  // follows. The lookup may find no source, hence the check.
  void Awake() override {
    if (auto* source = GetComponent<AudioSource>()) source->Stop();
  }
};

TEST_F(AudioSourceTest, PlayOnAwakeStartsInTheFirstFrameUnlessAScriptStopsItThen) {
  // Both orders matter: with the script first, Stop arrives before the source has woken, and it
  // must still prevent the start.
  for (const bool scriptFirst : {false, true}) {
    SCOPED_TRACE(scriptFirst ? "script added first" : "source added first");
    // Built inactive, so both components wake together, in their order, when it is switched on.
    engine::GameObject& quiet = Create("Quiet");
    quiet.SetActive(false);
    if (scriptFirst) quiet.AddComponent<Silencer>();
    AudioSource& silenced = quiet.AddComponent<AudioSource>();
    if (!scriptFirst) quiet.AddComponent<Silencer>();
    silenced.SetClip(Clip(1.0f));
    // The counterpart without a silencing script shows that the frame really does start sources
    // that play on awake.
    AudioSource& loud = Create("Loud").AddComponent<AudioSource>();
    loud.SetClip(Clip(1.0f));
    quiet.SetActive(true);
    EXPECT_FALSE(loud.IsPlaying()) << "not before the frame runs";
    Tick();
    EXPECT_TRUE(loud.IsPlaying());
    EXPECT_FALSE(silenced.IsPlaying());
    // Switched off and on again in a later frame, it plays on awake once more.
    quiet.SetActive(false);
    quiet.SetActive(true);
    // The script's Awake does not run again on reactivation, so the test calls Stop itself to
    // cancel the pending start.
    silenced.Stop();
    Tick();
    EXPECT_FALSE(silenced.IsPlaying()) << "stopped in the frame it was enabled";
    quiet.SetActive(false);
    quiet.SetActive(true);
    // This time nothing cancels the start, so the source that was silent so far finally plays.
    Tick();
    EXPECT_TRUE(silenced.IsPlaying());
  }
}

TEST_F(AudioSourceTest, PlacedVoicesAndTheListenerFollowTheirObjects) {
  AudioSource& source = MakeSource(5.0f);
  source.SetSpatialBlend(1.0f);
  source.Play();
  engine::GameObject& ears = Create("Ears");
  ears.AddComponent<engine::AudioListener>();
  // Both objects move after playback has begun, so matching positions show that the frame passes
  // them on to the device and that they are not fixed at the start.
  ears.transform().SetPosition({0.0f, 1.7f, 0.0f});
  source.transform().SetPosition({3.0f, 0.0f, 4.0f});
  Tick();
  EXPECT_EQ(device.voices[0].settings.position, (engine::Vector3{3.0f, 0.0f, 4.0f}));
  EXPECT_EQ(device.listener.position, (engine::Vector3{0.0f, 1.7f, 0.0f}));
}

}  // namespace

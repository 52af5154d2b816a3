/*
 * Renders short sounds through the Synth call chain and checks them by traits that can be
 * measured: sign changes for pitch, peak for loudness, sample index for timing. The synth works on
 * float samples that may go past 1 in size, and Build turns them into a clip of clamped 16-bit
 * steps. Tests of levels before that step therefore read the synth's own samples, while tests of
 * the finished sound read the clip's. The last tests tie the two together by comparing a clip with
 * the floats it came from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/media/synth.h"

namespace {

using engine::Envelope;
using engine::NoiseSpec;
using engine::Synth;
using engine::ToneSpec;
using engine::Waveform;

// Looks at neighbouring pairs inside [from, to), so a change between from - 1 and from is not
// counted and a range of fewer than two samples gives 0. Zero counts as positive: 0.5, 0, -0.5 is
// one change, not two.
int SignChanges(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int changes = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++changes;
  }
  return changes;
}

// Gives 0 for an empty vector. A NaN sample leaves the peak as it was, since std::max keeps its
// first argument when the comparison is false.
float Peak(const std::vector<float>& s) {
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

TEST(SynthTest, ClipHasTheLengthAskedForEvenWhenEventsRunPastIt) {
  struct Case {
    float seconds;
    int rate;
    std::size_t samples;
  };
  // 0.25 s at 22050 Hz is 5512.5 samples, so this case pins the rounding up to 5513. The last case
  // asks for an empty clip.
  for (const Case c : {Case{1.0f, 44100, 44100}, Case{0.25f, 22050, 5513}, Case{2.5f, 8000, 20000},
                       Case{0.0f, 44100, 0}}) {
    SCOPED_TRACE(c.seconds);
    // The tone overruns the end by 3 s and the noise by 0.9 s; neither may lengthen the clip. In
    // the zero-second case the noise also starts before time 0, at -0.1 s.
    const auto clip = Synth(c.seconds, c.rate)
                          .Tone(0.0f, c.seconds + 3.0f, {})
                          .Noise(c.seconds - 0.1f, 1.0f, {})
                          .Build("test");
    EXPECT_EQ(clip->SampleCount(), c.samples);
    EXPECT_EQ(clip->SampleRate(), c.rate);
    EXPECT_NEAR(clip->Length(), c.seconds, 1.0f / static_cast<float>(c.rate));
  }
}

TEST(SynthTest, ToneHasItsFrequencyAndASweepRises) {
  ToneSpec tone;
  tone.frequency = 440.0f;
  const auto steady = Synth(1.0f, 44100).Tone(0.0f, 1.0f, tone).Build("a");
  // A sine crosses zero twice per cycle.
  EXPECT_NEAR(SignChanges(steady->Samples(), 0, steady->SampleCount()), 880, 2);

  for (const Waveform w :
       {Waveform::kSine, Waveform::kSquare, Waveform::kTriangle, Waveform::kSawtooth}) {
    ToneSpec sweep;
    sweep.waveform = w;
    sweep.frequency = 200.0f;
    sweep.endFrequency = 800.0f;
    const auto clip = Synth(1.0f, 44100).Tone(0.0f, 1.0f, sweep).Build("sweep");
    const auto& s = clip->Samples();
    // Each window is a tenth of a second. Around 215 Hz the first holds some 43 changes and around
    // 750 Hz the last holds some 150, so the threefold check (129) passes with room to spare.
    const int first = SignChanges(s, 0, 4410);      // around 200-230 Hz
    const int last = SignChanges(s, 39690, 44100);  // around 700-800 Hz
    EXPECT_GT(last, 3 * first) << static_cast<int>(w);
    EXPECT_LE(Peak(s), 1.0f);
  }
}

TEST(SynthTest, EnvelopeRisesDecaysSustainsAndReleases) {
  const Envelope e{0.1f, 0.2f, 0.5f, 0.4f};
  struct Case {
    float t;
    float level;
  };
  // The second argument of Level is the length of the whole event, and the release is counted back
  // from its end. At 0.2 the decay from 1 to 0.5 is half done, giving 0.75; the release starts at
  // 1.0 - 0.4 = 0.6, so at 0.8 it has halved the sustain level to 0.25.
  for (const Case c : {Case{0.0f, 0.0f}, Case{0.05f, 0.5f}, Case{0.1f, 1.0f}, Case{0.2f, 0.75f},
                       Case{0.4f, 0.5f}, Case{0.8f, 0.25f}, Case{1.0f, 0.0f}}) {
    EXPECT_NEAR(e.Level(c.t, 1.0f), c.level, 1e-5f) << "t=" << c.t;
  }
  EXPECT_FLOAT_EQ(Envelope{}.Level(0.3f, 1.0f), 1.0f);
}

TEST(SynthTest, SameCallsGiveTheSameSamplesAndNoiseFollowsItsSeed) {
  // Every call builds a new Synth, so no noise or filter state carries over, and the seed is the
  // only thing that differs between calls.
  const auto make = [](std::uint32_t seed) {
    NoiseSpec noise;
    noise.seed = seed;
    ToneSpec tone;
    tone.vibratoRate = 6.0f;
    tone.vibratoDepth = 0.05f;
    return Synth(0.5f, 22050)
        .Tone(0.0f, 0.5f, tone)
        .Noise(0.1f, 0.3f, noise)
        .LowPass(2000.0f)
        .Normalize()
        .Build("n");
  };
  // Compared exactly, with no tolerance: a repeated render must match sample for sample.
  EXPECT_EQ(make(7)->Samples(), make(7)->Samples());
  EXPECT_NE(make(7)->Samples(), make(8)->Samples());
}

TEST(SynthTest, NoiseIsCentredAndBounded) {
  for (const auto color : {engine::NoiseColor::kWhite, engine::NoiseColor::kBrown}) {
    NoiseSpec noise;
    noise.color = color;
    const auto clip = Synth(1.0f, 44100).Noise(0.0f, 1.0f, noise).Build("noise");
    double sum = 0.0;
    for (float v : clip->Samples()) sum += v;
    EXPECT_NEAR(sum / static_cast<double>(clip->SampleCount()), 0.0, 0.05);
    // Silence would pass the mean check above, so a lower bound on the peak is needed too.
    EXPECT_GT(Peak(clip->Samples()), 0.1f);
    EXPECT_LE(Peak(clip->Samples()), 1.0f);
  }
}

TEST(SynthTest, MixPlacesAClipAtItsOffsetWithItsGain) {
  ToneSpec square;
  // A square wave has no samples at zero, which lets the test below find the clip's edges by
  // asking which samples are nonzero.
  square.waveform = Waveform::kSquare;
  const auto click = Synth(0.01f, 1000).Tone(0.0f, 0.01f, square).Build("c");
  ASSERT_EQ(click->SampleCount(), 10u);
  const auto mixed = Synth(1.0f, 1000).Mix(*click, 0.5f, 0.25f).Build("mixed");
  const auto& s = mixed->Samples();
  for (std::size_t i = 0; i < s.size(); ++i) {
    // An offset of 0.5 s at 1000 Hz is sample 500, and the ten samples of the click end before
    // 510.
    const bool inside = i >= 500 && i < 510;
    EXPECT_EQ(s[i] != 0.0f, inside) << i;
    if (inside) {
      // A clip holds 16-bit steps: a quarter lands within one of them.
      EXPECT_NEAR(std::abs(s[i]), 0.25f, 1.0f / 32767) << i;
    }
  }
}

TEST(SynthTest, NormalizeReachesThePeakAndBuildClampsOverloads) {
  ToneSpec quiet;
  quiet.gain = 0.1f;
  // Read from the synth before Build, so the level is not yet rounded to 16-bit steps.
  EXPECT_NEAR(Peak(Synth(0.1f, 8000).Tone(0.0f, 0.1f, quiet).Normalize(0.8f).Samples()), 0.8f,
              1e-4f);
  EXPECT_EQ(Peak(Synth(0.1f, 8000).Normalize().Samples()), 0.0f) << "silence stays silent";
  ToneSpec loud;
  loud.waveform = Waveform::kSquare;
  loud.gain = 3.0f;
  EXPECT_FLOAT_EQ(Peak(Synth(0.1f, 8000).Tone(0.0f, 0.1f, loud).Build("loud")->Samples()), 1.0f);
}

// Soft clipping keeps the peak at 1 and lifts what is quieter: a tone at a tenth of the peak
// comes out several times louder, its sign kept.
TEST(SynthTest, SaturateLiftsTheQuietPartsAndKeepsThePeak) {
  Synth s(0.2f, 8000);
  ToneSpec loud;
  ToneSpec quiet;
  quiet.gain = 0.1f;
  // Normalize has to come before Saturate, so that the loud half enters the curve at 1 and the
  // quiet half at about a tenth of that.
  s.Tone(0.0f, 0.1f, loud).Tone(0.1f, 0.1f, quiet).Normalize(1.0f).Saturate(3.0f);
  const std::vector<float>& x = s.Samples();
  // The loud tone fills the first 0.1 s, which is 800 samples at 8000 Hz.
  const std::vector<float> first(x.begin(), x.begin() + 800);
  const std::vector<float> second(x.begin() + 800, x.end());
  EXPECT_NEAR(Peak(first), 1.0f, 1e-3f);
  // A tanh curve scaled to keep 1 at 1 would give tanh(0.3) / tanh(3), about 0.29, which lies
  // inside this band.
  EXPECT_GT(Peak(second), 0.25f);
  EXPECT_LT(Peak(second), 0.35f);
  // Held by value, because the Synth is a temporary that is gone after this statement. Zero drive
  // must then return exactly these samples.
  const std::vector<float> before = Synth(0.2f, 8000).Tone(0.0f, 0.2f, quiet).Samples();
  EXPECT_EQ(Synth(0.2f, 8000).Tone(0.0f, 0.2f, quiet).Saturate(0.0f).Samples(), before);
}

TEST(SynthTest, FiltersTameHighAndLowFrequencies) {
  ToneSpec high;
  high.frequency = 4000.0f;
  ToneSpec low;
  low.frequency = 50.0f;
  EXPECT_LT(Peak(Synth(0.5f, 44100).Tone(0.0f, 0.5f, high).LowPass(200.0f).Samples()), 0.1f);
  EXPECT_LT(Peak(Synth(0.5f, 44100).Tone(0.0f, 0.5f, low).HighPass(4000.0f).Samples()), 0.1f);
  // Checks the pass band as well: a filter that silenced everything would satisfy the two lines
  // above.
  EXPECT_GT(Peak(Synth(0.5f, 44100).Tone(0.0f, 0.5f, low).LowPass(4000.0f).Samples()), 0.9f);
}

}  // namespace

// A clip keeps its samples as the 16-bit PCM the device plays (half the memory of floats):
// rounded to the nearest step, clamped, silence for what is not a number.
TEST(AudioClipTest, KeepsSamplesAsTheDevicesSixteenBitSteps) {
  struct Case {
    float sample;
    std::int16_t pcm;
  };
  const float nan = std::nanf("");
  // Full scale is 32767 on both sides, so -1 gives -32767 and not -32768. Halves round away from
  // zero: 0.5 x 32767 = 16383.5 becomes 16384.
  const std::vector<Case> cases = {{0.0f, 0},         {1.0f, 32767},     {-1.0f, -32767},
                                   {0.5f, 16384},     {-0.25f, -8192},   {1.0f / 32767, 1},
                                   {0.4f / 32767, 0}, {0.6f / 32767, 1}, {3.0f, 32767},
                                   {-7.5f, -32767},   {nan, 0}};
  std::vector<float> samples;
  for (const Case& c : cases) samples.push_back(c.sample);
  const engine::AudioClip clip("steps", 22050, samples);
  ASSERT_EQ(clip.SampleCount(), cases.size());
  const std::vector<float> back = clip.Samples();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].sample);
    EXPECT_EQ(clip.Pcm()[i], cases[i].pcm);
    EXPECT_FLOAT_EQ(back[i], static_cast<float>(cases[i].pcm) / 32767.0f);
  }
}

TEST(AudioClipTest, ABuiltClipSoundsAsItsSynthWithinHalfAStep) {
  NoiseSpec noise;
  noise.gain = 1.5f;  // past full scale: the clip clamps
  ToneSpec tone;
  tone.frequency = 300.0f;
  Synth synth(0.5f, 22050);
  synth.Noise(0.0f, 0.5f, noise).Tone(0.0f, 0.5f, tone);
  const auto clip = synth.Build("noise");
  // Read after Build and still unclamped, since clamping happens in the clip alone; the comparison
  // below has to clamp the source itself.
  const std::vector<float>& source = synth.Samples();
  const std::vector<float> heard = clip->Samples();
  ASSERT_EQ(heard.size(), source.size());
  for (std::size_t i = 0; i < source.size(); ++i) {
    // Rounding to the nearest step is off by at most half a step, and 1e-7 leaves room for float
    // error. ASSERT stops at the first bad sample instead of reporting up to 11025 of them.
    ASSERT_NEAR(heard[i], std::clamp(source[i], -1.0f, 1.0f), 0.5f / 32767 + 1e-7f) << i;
  }
}

// The game's mix rendered into a file, and the loudness meter that reads it.
#include "engine/desktop/mix_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/desktop/audio_output.h"
#include "engine/desktop/meter/loudness_meter.h"
#include "engine/desktop/wave_file.h"
#include "engine/media/audio_device.h"
#include "tests/support/engine_test.h"

namespace {

using engine::desktop::AudioOutput;
using engine::desktop::LoudnessMeter;
using engine::desktop::MixRecorder;
using engine::desktop::ReadWave;
using engine::desktop::WaveData;
using engine::desktop::WaveWriter;

std::filesystem::path TempFile(const std::string& name) {
  return std::filesystem::temp_directory_path() /
         ("restroom-mix-" + std::to_string(::getpid()) + "-" + name);
}

std::vector<float> StereoSine(double frequency, double amplitude, int rate, double seconds) {
  const auto frames = static_cast<std::size_t>(seconds * rate);
  std::vector<float> out(2 * frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const auto v = static_cast<float>(
        amplitude * std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / rate));
    out[2 * i] = v;
    out[2 * i + 1] = v;
  }
  return out;
}

engine::AudioClipPtr Flat(float level, float seconds, int rate = 48000) {
  return std::make_shared<const engine::AudioClip>(
      "flat", rate, std::vector<float>(static_cast<std::size_t>(seconds * rate), level));
}

// The reference of EBU Tech 3341: a 1 kHz sine at -23 dBFS in both channels reads -23 LUFS, and
// its true peak is its own peak.
TEST(LoudnessMeter, ReadsTheReferenceSineAtItsLevel) {
  const double amplitude = std::pow(10.0, -23.0 / 20.0);
  const std::vector<float> sine = StereoSine(1000.0, amplitude, 48000, 20.0);
  LoudnessMeter meter(2, 48000);
  // In uneven pieces: the readings every 100 ms carry across calls.
  for (std::size_t at = 0; at < sine.size() / 2;) {
    const std::size_t n = std::min<std::size_t>(777, sine.size() / 2 - at);
    meter.Add(sine.data() + 2 * at, n);
    at += n;
  }
  EXPECT_NEAR(meter.Integrated(), -23.0, 0.1);
  EXPECT_NEAR(meter.MaxShortTerm(), -23.0, 0.1);
  EXPECT_NEAR(meter.MaxMomentary(), -23.0, 0.1);
  EXPECT_NEAR(meter.TruePeak(), -23.0, 0.2);
  EXPECT_NEAR(meter.Seconds(), 20.0, 1e-9);
  // Every 100 ms, the first once a window is full.
  EXPECT_EQ(meter.Momentary().size(), 197u);
  EXPECT_EQ(meter.ShortTerm().size(), 171u);
}

TEST(LoudnessMeter, SilenceIsMinusInfinity) {
  std::vector<float> silence(2 * 48000 * 5, 0.0f);
  LoudnessMeter meter(2, 48000);
  meter.Add(silence.data(), silence.size() / 2);
  EXPECT_TRUE(std::isinf(meter.Integrated()) && meter.Integrated() < 0);
  EXPECT_TRUE(std::isinf(meter.TruePeak()) && meter.TruePeak() < 0);
}

TEST(WaveFile, WhatIsWrittenReadsBackSampleForSample) {
  const auto path = TempFile("round.wav");
  const std::vector<float> sine = StereoSine(440.0, 0.5, 48000, 0.25);
  std::string error;
  {
    WaveWriter out;
    ASSERT_TRUE(out.Open(path.string(), 48000, 2, error)) << error;
    ASSERT_TRUE(out.Write(sine.data(), 1000, error));
    ASSERT_TRUE(out.Write(sine.data() + 2000, sine.size() / 2 - 1000, error));
    EXPECT_TRUE(out.Close(error)) << error;
  }
  WaveData in;
  ASSERT_TRUE(ReadWave(path.string(), in, error)) << error;
  EXPECT_EQ(in.sampleRate, 48000);
  EXPECT_EQ(in.channels, 2);
  EXPECT_EQ(in.samples, sine);
  std::filesystem::remove(path);
}

TEST(WaveFile, NoneIsReadFromWhatIsNoWaveFile) {
  const auto path = TempFile("text.wav");
  { std::ofstream(path) << "RIFF but not really a wave file"; }
  WaveData in;
  std::string error;
  EXPECT_FALSE(ReadWave(path.string(), in, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(ReadWave(TempFile("missing.wav").string(), in, error));
  std::filesystem::remove(path);
}

class MixRecorderTest : public testing_support::EngineTest {
 protected:
  ~MixRecorderTest() override { engine::Audio::SetHeadphones(false); }
};

// Each fixed frame renders exactly its length in samples: 1/60 s is 800 frames at 48 kHz, and a
// 1/144 s frame's third of a sample carries over, so 144 of them are one second exactly.
TEST_F(MixRecorderTest, RendersEachFrameItsLengthInSamplesAndWritesThemAll) {
  const auto path = TempFile("frames.wav");
  {
    MixRecorder recorder(path.string());
    runtime.AddSystem(recorder);
    ASSERT_TRUE(recorder.Writing());
    ASSERT_FALSE(recorder.Output().Silent());
    EXPECT_EQ(&engine::Audio::Device(), &recorder.Output());
    Tick(60);
    EXPECT_EQ(recorder.FramesRendered(), 48000u);
    Tick(144, 1.0f / 144.0f);
    EXPECT_EQ(recorder.FramesRendered(), 96000u);
    runtime.RemoveSystem(recorder);
  }
  EXPECT_NE(&engine::Audio::Device(), nullptr);
  engine::desktop::WaveData in;
  std::string error;
  ASSERT_TRUE(ReadWave(path.string(), in, error)) << error;
  EXPECT_EQ(in.Frames(), 96000u);
  EXPECT_EQ(log.Count(engine::LogType::kWarning), 0u);
  std::filesystem::remove(path);
}

// The recorder is the device: what a voice plays is in the render, flat at its level (both
// channels of a centred voice), and the same run renders the same samples.
TEST_F(MixRecorderTest, AVoiceIsRenderedAtItsLevelTheSameEveryTime) {
  auto render = [&] {
    MixRecorder recorder("");
    std::vector<float> heard;
    recorder.listener = [&heard](const float* s, std::size_t frames) {
      heard.insert(heard.end(), s, s + 2 * frames);
    };
    runtime.AddSystem(recorder);
    engine::VoiceSettings flat;
    flat.volume = 0.5f;
    recorder.Output().StartVoice(engine::Audio::NextVoiceId(), Flat(0.8f, 1.0f), flat);
    Tick(30);
    runtime.RemoveSystem(recorder);
    return heard;
  };
  const std::vector<float> first = render();
  ASSERT_EQ(first.size(), 2u * 24000u);
  // After OpenAL's start-up ramp, a steady level: 0.8 * 0.5, spread over two speakers.
  const float mid = first[2 * 12000];
  EXPECT_GT(mid, 0.2f);
  EXPECT_LT(mid, 0.41f);
  EXPECT_FLOAT_EQ(first[2 * 12000 + 1], mid);
  EXPECT_EQ(render(), first);
}

TEST_F(MixRecorderTest, AFileThatCannotBeWrittenCostsOneWarningAndTheRunGoesOn) {
  MixRecorder recorder("/nonexistent-folder/run.wav");
  runtime.AddSystem(recorder);
  EXPECT_FALSE(recorder.Writing());
  Tick(10);
  EXPECT_EQ(recorder.FramesRendered(), 8000u);
  EXPECT_EQ(log.Count(engine::LogType::kWarning), 1u);
  EXPECT_TRUE(Logged(engine::LogType::kWarning,
                     "The sound cannot be written to \"/nonexistent-folder/run.wav\" (No such "
                     "file or directory): the game goes on without recording it."));
  runtime.RemoveSystem(recorder);
}

// A disk that fills up mid-run: the first failed write is one warning; the rest are not tried.
TEST_F(MixRecorderTest, AWriteThatFailsMidRunCostsOneWarning) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  MixRecorder recorder("/dev/full");
  runtime.AddSystem(recorder);
  Tick(120);
  EXPECT_FALSE(recorder.Writing());
  EXPECT_EQ(recorder.FramesRendered(), 96000u);
  EXPECT_EQ(log.Count(engine::LogType::kWarning), 1u);
  runtime.RemoveSystem(recorder);
}

// Headphones: OpenAL Soft's HRTF makes a sound on the left reach the right ear later and
// quieter, while plain stereo only pans it. Turned on and off live, on the device in use.
TEST_F(MixRecorderTest, HeadphonesTurnTheHrtfOnAndOffLive) {
  MixRecorder recorder("");
  runtime.AddSystem(recorder);
  AudioOutput& out = recorder.Output();
  std::vector<float> heard;
  recorder.listener = [&heard](const float* s, std::size_t frames) {
    heard.assign(s, s + 2 * frames);
  };
  auto leftOverRight = [&] {
    engine::VoiceSettings left;
    left.spatialBlend = 1.0f;
    left.position = {-2, 0, 0};
    left.loop = true;
    const engine::VoiceId id = engine::Audio::NextVoiceId();
    out.StartVoice(id, Flat(0.5f, 0.5f), left);
    Tick(20);
    double l = 0, r = 0;
    for (std::size_t i = 0; i < heard.size(); i += 2) {
      l += heard[i] * heard[i];
      r += heard[i + 1] * heard[i + 1];
    }
    out.StopVoice(id);
    return l / std::max(r, 1e-12);
  };
  const double plain = leftOverRight();
  engine::Audio::SetHeadphones(true);
  ASSERT_TRUE(out.HeadphonesOn()) << "Debian's OpenAL Soft brings its HRTF data";
  EXPECT_EQ(log.Count(engine::LogType::kWarning), 0u);
  // The device said what it can do when it opened, and now what it does.
  ASSERT_EQ(log.Count(engine::LogType::kLog), 2u);
  EXPECT_TRUE(log.Entries().front().message.find("3D sound for headphones available (") !=
              std::string::npos)
      << log.Entries().front().message;
  EXPECT_EQ(log.Entries().back().message.rfind("3D sound for headphones: on (", 0), 0u);
  const double hrtf = leftOverRight();
  EXPECT_GT(plain, 1.0);
  EXPECT_GT(hrtf, 1.0);
  EXPECT_NE(hrtf, plain);
  engine::Audio::SetHeadphones(false);
  EXPECT_FALSE(out.HeadphonesOn());
  EXPECT_TRUE(Logged(engine::LogType::kLog, "3D sound for headphones: off"));
  EXPECT_NEAR(leftOverRight(), plain, plain * 1e-3);
  runtime.RemoveSystem(recorder);
}

// No HRTF data for the output (the data files are made for 44.1 and 48 kHz): one warning, plain
// stereo, and the sound goes on.
TEST_F(MixRecorderTest, HeadphonesWithoutHrtfDataAreOneWarningAndPlainStereo) {
  MixRecorder recorder("", 22050);
  runtime.AddSystem(recorder);
  engine::Audio::SetHeadphones(true);
  EXPECT_FALSE(recorder.Output().HeadphonesOn());
  engine::Audio::SetHeadphones(false);
  engine::Audio::SetHeadphones(true);
  ASSERT_EQ(log.Count(engine::LogType::kWarning), 1u);
  EXPECT_TRUE(Logged(engine::LogType::kWarning,
                     "3D sound for headphones is not available (no HRTF data for this output): "
                     "the game plays plain stereo."));
  recorder.Output().StartVoice(engine::Audio::NextVoiceId(), Flat(0.5f, 1.0f, 22050), {});
  Tick(10);
  EXPECT_FALSE(recorder.Output().Silent());
  EXPECT_EQ(recorder.FramesRendered(), 3675u);
  runtime.RemoveSystem(recorder);
}

}  // namespace

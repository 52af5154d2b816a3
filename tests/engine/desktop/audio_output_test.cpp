/*
 * Drives the sound output with clips of a constant level made in memory. OpenAL Soft's null
 * backend is chosen during static initialisation, before a test can open a device, so the voice
 * tests need no sound card. Two tests cover outputs that stay silent, one for want of a device and
 * one by request; the fixture opens a new working output for each voice test.
 */
#include "engine/desktop/audio_output.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/debug.h"

namespace {

using engine::AudioClip;
using engine::VoiceSettings;
using engine::desktop::AudioOutput;

// OpenAL Soft reads its backend list once, at its first call: its null backend plays into
// nothing in real time, so sources behave as on a sound card on any machine.
const bool kNullBackend = [] {
  // The last argument, 1, replaces a value already in the environment.
  setenv("ALSOFT_DRIVERS", "null", 1);
  return true;
}();

std::shared_ptr<const AudioClip> Tone(float seconds) {
  const int rate = 22050;
  // One sample per frame: 0.5 s at 22050 Hz makes 11025 samples.
  std::vector<float> samples(static_cast<std::size_t>(seconds * rate), 0.25f);
  return std::make_shared<const AudioClip>("tone", rate, std::move(samples));
}

TEST(AudioOutput, WithoutADeviceItIsSilentAndWarnsOnce) {
  engine::LogCapture log;
  auto out = AudioOutput::Open("Restroom Loop test: no such device");
  ASSERT_NE(out, nullptr);
  EXPECT_TRUE(out->Silent());
  const auto clip = Tone(0.5f);
  VoiceSettings looped;
  looped.loop = true;
  // Five starts and the calls after them must leave the log at one warning in total, not one per
  // voice.
  for (engine::VoiceId id = 1; id <= 5; ++id) out->StartVoice(id, clip, looped);
  out->UpdateVoice(1, looped);
  out->SetVoicePosition(2, {1, 2, 3});
  out->StopVoice(3);
  out->SetListener({});
  EXPECT_FALSE(out->IsSounding(1));
  EXPECT_EQ(out->SoundingVoices(), 0);
  EXPECT_EQ(log.Count(engine::LogType::kWarning), 1u);
  EXPECT_TRUE(log.Entries().front().message.find("without sound") != std::string::npos);
}

TEST(AudioOutput, MutedSaysNothing) {
  engine::LogCapture log;
  auto out = AudioOutput::Muted();
  EXPECT_TRUE(out->Silent());
  out->StartVoice(1, Tone(0.1f), {});
  EXPECT_EQ(log.Entries().size(), 0u);
}

class OpenAlVoices : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can use the output without
  // checking it.
  void SetUp() override {
    out = AudioOutput::Open();
    ASSERT_FALSE(out->Silent()) << "OpenAL Soft's null backend should open";
  }
  std::unique_ptr<AudioOutput> out;
};

TEST_F(OpenAlVoices, LoopedVoicesSoundUntilStopped) {
  const auto clip = Tone(0.2f);
  VoiceSettings s;
  // Looping keeps the 0.2 s clip from running out by itself, so only the stop can end it.
  s.loop = true;
  s.spatialBlend = 1.0f;
  s.position = {2, 0, 5};
  out->StartVoice(7, clip, s);
  out->SetVoicePosition(7, {3, 0, 5});
  s.volume = 0.5f;
  s.pitch = 1.5f;
  out->UpdateVoice(7, s);
  EXPECT_TRUE(out->IsSounding(7));
  out->StopVoice(7);
  EXPECT_FALSE(out->IsSounding(7));
  // Stopping again, or a voice never started, is harmless.
  out->StopVoice(7);
  out->StopVoice(12345);
  EXPECT_EQ(out->SoundingVoices(), 0);
}

TEST_F(OpenAlVoices, AClipIsUploadedOnceAndVoicesAreBounded) {
  const auto clip = Tone(1.0f);
  VoiceSettings s;
  s.loop = true;
  const int asked = AudioOutput::kMaxVoices + 4;
  for (int id = 1; id <= asked; ++id) out->StartVoice(static_cast<engine::VoiceId>(id), clip, s);
  EXPECT_EQ(out->LoadedClips(), 1);
  EXPECT_EQ(out->SoundingVoices(), AudioOutput::kMaxVoices);
  // The newest request is the one refused: at the limit, a start does not push out a voice that is
  // already sounding.
  EXPECT_FALSE(out->IsSounding(static_cast<engine::VoiceId>(asked)));
  // A stopped voice frees its place for the next one.
  out->StopVoice(1);
  out->StartVoice(1000, clip, s);
  EXPECT_TRUE(out->IsSounding(1000));
}

}  // namespace

/*
 * Captures what the engine sends to its audio output, so that tests can inspect voices without
 * sound hardware. The fixture registers the media system with the runtime and installs the device;
 * playback calls then add to or edit the device's voice list, which tests read directly. A stopped
 * voice is only flagged and stays in the list with its clip and last settings.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/media/audio_device.h"
#include "engine/media/media_system.h"
#include "engine/media/synth.h"
#include "tests/support/engine_test.h"

namespace media_testing {

// Remembers what the engine asked the device to play.
class RecordingAudioDevice final : public engine::AudioDevice {
 public:
  struct Voice {
    engine::VoiceId id;
    engine::AudioClipPtr clip;
    engine::VoiceSettings settings;
    bool stopped = false;
  };

  void StartVoice(engine::VoiceId id, const engine::AudioClipPtr& clip,
                  const engine::VoiceSettings& settings) override {
    voices.push_back(Voice{id, clip, settings});
  }
  void UpdateVoice(engine::VoiceId id, const engine::VoiceSettings& settings) override {
    if (Voice* v = Find(id)) v->settings = settings;
  }
  void SetVoicePosition(engine::VoiceId id, engine::Vector3 position) override {
    if (Voice* v = Find(id)) v->settings.position = position;
  }
  void StopVoice(engine::VoiceId id) override {
    if (Voice* v = Find(id)) v->stopped = true;
  }
  void SetListener(const engine::ListenerSettings& settings) override { listener = settings; }

  // Gives null for an unknown id, which updates and stops then ignore. The pointer goes into the
  // vector, so a later StartVoice can invalidate it.
  Voice* Find(engine::VoiceId id) {
    const auto it =
        std::find_if(voices.begin(), voices.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices.end() ? nullptr : &*it;
  }
  int Sounding() const {
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return !v.stopped; }));
  }

  std::vector<Voice> voices;
  engine::ListenerSettings listener;
};

// An engine with the media system running and the recording device installed.
class MediaTest : public testing_support::EngineTest {
 protected:
  MediaTest() {
    runtime.AddSystem(media);
    engine::Audio::SetDevice(&device);
  }
  // Uninstalls the device before the member behind the pointer is destroyed.
  ~MediaTest() override { engine::Audio::SetDevice(nullptr); }

  static engine::AudioClipPtr Clip(float seconds, const std::string& name = "clip") {
    return engine::Synth(seconds, 8000).Tone(0.0f, seconds, {}).Build(name);
  }

  engine::MediaSystem media;
  RecordingAudioDevice device;
};

}  // namespace media_testing

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/media/audio_device.h"

namespace engine::desktop {

// The audio device on a desktop, through OpenAL Soft: voices with volume, pitch, looping and a
// position in the room; the listener on the scene's listener (the main camera). Without an audio
// device it stays silent: every call still works and does nothing, and one warning says so.
// True when `cards`, the text of /proc/asound/cards, names at least one sound card.
bool ListsSoundCard(std::string_view cards);

class AudioOutput final : public AudioDevice {
 public:
  static constexpr int kMaxVoices = 32;

  // Empty name: the system's default device.
  static std::unique_ptr<AudioOutput> Open(const std::string& deviceName = {});
  // Sound switched off on purpose: silent, without the warning.
  static std::unique_ptr<AudioOutput> Muted();
  // The same mixer rendering into memory instead of a sound card (OpenAL Soft's loopback
  // device): stereo float at `sampleRate`, as much as Render asks for. Silent with one warning
  // when OpenAL cannot make one.
  static std::unique_ptr<AudioOutput> OpenRecorder(int sampleRate);
  ~AudioOutput() override;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool Silent() const;

  // When every voice is busy a new voice is dropped: the engine still counts it as playing, so
  // only the sound is lost.
  void StartVoice(VoiceId id, const AudioClipPtr& clip, const VoiceSettings& settings) override;
  void UpdateVoice(VoiceId id, const VoiceSettings& settings) override;
  void SetVoicePosition(VoiceId id, Vector3 position) override;
  void StopVoice(VoiceId id) override;
  void SetListener(const ListenerSettings& listener) override;
  // Resets the device with or without OpenAL Soft's HRTF and logs what it got: "3D sound for
  // headphones: on (name)" or "off"; one warning (per device) when it was asked for and refused,
  // and the device plays plain stereo.
  void SetHeadphones(bool on) override;
  bool HeadphonesOn() const;
  // Holds every voice (OpenAL's pause) and plays them on from where they stood.
  void SetPaused(bool paused) override;

  // A recorder's next `frames` stereo frames (2 * frames floats, left then right); silence
  // when it is silent or no recorder.
  void Render(float* interleaved, int frames);
  int SampleRate() const;

  // A sound card that went away (unplugged, a sound server that stopped): checked each frame
  // with the listener; one warning, then the game goes on silent.
  bool Lost() const;
  // Whether OpenAL is still playing the voice (false when silent).
  bool IsSounding(VoiceId id) const;
  int SoundingVoices() const;
  // Clips uploaded to the device.
  int LoadedClips() const;

  struct Impl;
  explicit AudioOutput(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine::desktop

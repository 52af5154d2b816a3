#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine::desktop {

struct VoiceSettings {
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool spatial = false;  // positioned in the room; otherwise heard as is, wherever the listener is
  Vector3 position;
  float maxDistance = 30.0f;
};

// Sound output through OpenAL Soft. Without an audio device it stays silent: every call still
// works and does nothing, and one warning says so.
class AudioOutput {
 public:
  using Voice = std::uint32_t;  // 0: none
  static constexpr int kMaxVoices = 32;

  // Empty name: the system's default device.
  static std::unique_ptr<AudioOutput> Open(const std::string& deviceName = {});
  // Sound switched off on purpose: silent, without the warning.
  static std::unique_ptr<AudioOutput> Muted();
  ~AudioOutput();
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  bool Silent() const;

  // Uploads mono samples in [-1, 1] once per key; later calls with the same key are ignored.
  void LoadClip(std::uint64_t key, const std::vector<float>& samples, int sampleRate);
  bool HasClip(std::uint64_t key) const;
  void UnloadClip(std::uint64_t key);

  // Starts the clip on a free voice; 0 when silent, when the clip is unknown, or when all
  // voices are busy.
  Voice Play(std::uint64_t clipKey, const VoiceSettings& settings);
  void Update(Voice voice, const VoiceSettings& settings);
  void Stop(Voice voice);
  bool IsPlaying(Voice voice) const;
  int ActiveVoices() const;

  // The listener takes the main camera's pose (the room is left-handed, OpenAL right-handed).
  void SetListener(Vector3 position, Quaternion rotation);

  struct Impl;
  explicit AudioOutput(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine::desktop

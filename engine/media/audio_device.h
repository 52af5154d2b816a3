#pragma once

#include <cstdint>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/media/audio_clip.h"

namespace engine {

using VoiceId = std::uint64_t;

// How a voice sounds. Volume already includes a one-shot's volume scale.
struct VoiceSettings {
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  // 0: flat (no position); 1: fully positioned in the room.
  float spatialBlend = 0.0f;
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  Vector3 position;
};

struct ListenerSettings {
  Vector3 position;
  Quaternion rotation;
  // The master volume (AudioListener::Volume).
  float volume = 1.0f;
};

// Where the sound goes. The engine decides what plays and for how long (headless too); a device
// only renders it. Every call is made on the main thread. StopVoice may name a voice that has
// already ended on the device and must then do nothing.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void StartVoice(VoiceId id, const AudioClipPtr& clip, const VoiceSettings& settings) = 0;
  virtual void UpdateVoice(VoiceId id, const VoiceSettings& settings) = 0;
  virtual void SetVoicePosition(VoiceId id, Vector3 position) = 0;
  virtual void StopVoice(VoiceId id) = 0;
  virtual void SetListener(const ListenerSettings& listener) = 0;
  // 3D sound for headphones (a head-related transfer function) on or off. A device that cannot
  // says so once and plays plain stereo.
  virtual void SetHeadphones(bool /*on*/) {}
  // Told every frame: while paused, every voice holds where it is and goes on when resumed.
  virtual void SetPaused(bool /*paused*/) {}
};

// Plays nothing: the headless default.
class NullAudioDevice final : public AudioDevice {
 public:
  void StartVoice(VoiceId, const AudioClipPtr&, const VoiceSettings&) override {}
  void UpdateVoice(VoiceId, const VoiceSettings&) override {}
  void SetVoicePosition(VoiceId, Vector3) override {}
  void StopVoice(VoiceId) override {}
  void SetListener(const ListenerSettings&) override {}
};

// The process-wide output. The desktop backend installs its device at start-up.
class Audio {
 public:
  static AudioDevice& Device();
  // Not owned; nullptr restores the null device.
  // The device installed is given the headphones choice at once.
  static void SetDevice(AudioDevice* device);
  static VoiceId NextVoiceId();
  // The player's choice of 3D sound for headphones, for this device and every later one.
  static bool Headphones();
  static void SetHeadphones(bool on);
};

}  // namespace engine

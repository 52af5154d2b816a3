#pragma once

#include <optional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_device.h"
#include "engine/media/auto_play.h"

namespace engine {

// Plays clips into the audio device. Playing time is real time: the time scale does not slow or
// stop a sound. A clip counts as playing for its length divided by the pitch (endlessly when
// looped); one-shots sound alongside and never change IsPlaying(). The clocks advance at the
// start of each frame (MediaSystem), so a sound started anywhere in a frame counts from that
// frame's time.
//
// Play on awake starts the clip in the frame the source becomes active and enabled, after the
// behaviours' Update, unless a behaviour plays or stops the source in that frame (so a script's
// Awake or Start may silence it, whatever the order of the components). Disabling the source or
// deactivating its object stops everything it plays.
// Which volume control a source answers to besides its own and the master volume.
enum class AudioGroup { kEffects, kMusic };

class AudioSource final : public Behaviour {
 public:
  // Effects unless set otherwise.
  AudioGroup Group() const { return _group; }
  void SetGroup(AudioGroup group);
  // Every source of the group is multiplied by it, clamped to [0, 1]; what plays follows within
  // the frame.
  static float GroupVolume(AudioGroup group);
  static void SetGroupVolume(AudioGroup group, float volume);

  const AudioClipPtr& Clip() const { return _clip; }
  // A different clip stops the one playing.
  void SetClip(AudioClipPtr clip);

  // Clamped to [0, 1], as mainstream engines do.
  float Volume() const { return _volume; }
  void SetVolume(float volume);
  // Clamped to [-3, 3]; the sign only chooses the direction, so a sound lasts length / |pitch|.
  // At pitch 0 the sound holds and never ends.
  float Pitch() const { return _pitch; }
  void SetPitch(float pitch);
  bool Loop() const { return _loop; }
  void SetLoop(bool loop);
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }
  float SpatialBlend() const { return _spatialBlend; }
  void SetSpatialBlend(float blend);
  float MinDistance() const { return _minDistance; }
  void SetMinDistance(float distance);
  float MaxDistance() const { return _maxDistance; }
  void SetMaxDistance(float distance);

  // Starts the clip from its beginning (again, if it was playing). Without a clip nothing
  // happens; on a disabled source or inactive object a warning is logged.
  void Play();
  // Ends the clip and every one-shot at once.
  void Stop();
  // Plays the clip once at Volume() * volumeScale, beside whatever plays.
  void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);

  bool IsPlaying() const { return _main.has_value(); }
  // Whether `clip` sounds on this source now, as the clip Play started or as a one-shot; for
  // what shows a sound's caption while it lasts.
  bool IsPlaying(const AudioClipPtr& clip) const;
  // Seconds into the clip that Play started (0 when not playing).
  float Time() const { return _main ? _main->position : 0.0f; }
  int PlayingOneShotCount() const { return static_cast<int>(_oneShots.size()); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class MediaSystem;
  struct Voice {
    VoiceId id = 0;
    AudioClipPtr clip;
    // Seconds into the clip.
    float position = 0.0f;
    float volumeScale = 1.0f;
  };

  // Called by the media system.
  void AdvanceClock(float realSeconds);
  void RunPendingPlay();
  void PushPositions(AudioDevice& device);

  void StopVoices();
  VoiceSettings SettingsFor(const Voice& voice, bool loop) const;
  void UpdateVoices();
  // Advances one voice; false once it has ended.
  bool Advance(Voice& voice, float realSeconds, bool loop) const;

  AudioClipPtr _clip;
  AudioGroup _group = AudioGroup::kEffects;
  float _sentGroupVolume = 1.0f;  // what the playing voices were last given
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  bool _playOnAwake = true;
  float _spatialBlend = 0.0f;
  float _minDistance = 1.0f;
  float _maxDistance = 500.0f;
  AutoPlay _autoPlay;
  std::optional<Voice> _main;
  std::vector<Voice> _oneShots;
};

// The ears of the scene, usually on the main camera. The first active listener's pose is sent
// to the audio device each frame.
class AudioListener final : public Behaviour {
 public:
  // The master volume of every sound, clamped to [0, 1].
  static float Volume();
  static void SetVolume(float volume);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace engine

/*
 * Tracks the sounds a source is playing and tells the audio device about them. A source has one
 * main voice, which Play restarts, and a list of one-shots that may overlap. AdvanceClock moves
 * each voice's position on and ends it when its clip runs out, without asking the device. Changes
 * to volume, pitch and similar settings reach the live voices at once, while movement and group
 * volume changes go out in PushPositions.
 */
#include "engine/media/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/core/engine_context.h"
#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/media/media_registry.h"

namespace engine {
namespace {

// Frame times are sums of float steps, so a clip whose length is a whole number of frames could
// otherwise end one frame late; a tenth of a millisecond is far below one frame.
constexpr float kEndTolerance = 1e-4f;

struct Mix {
  float master = 1.0f;
  float groups[2] = {1.0f, 1.0f};
};

Mix& TheMix() {
  static Mix& mix = EngineContext::Process().Hold<Mix>();
  return mix;
}

float& MasterVolume() {
  return TheMix().master;
}

float& GroupVolumeOf(AudioGroup group) {
  // Slot 1 is music; every other group value shares slot 0.
  return TheMix().groups[group == AudioGroup::kMusic ? 1 : 0];
}

}  // namespace

void AudioSource::SetGroup(AudioGroup group) {
  _group = group;
  // Recorded as sent, so PushPositions does not repeat the update made here.
  _sentGroupVolume = GroupVolumeOf(group);
  UpdateVoices();
}

float AudioSource::GroupVolume(AudioGroup group) {
  return GroupVolumeOf(group);
}

void AudioSource::SetGroupVolume(AudioGroup group, float volume) {
  // Only the shared value changes; each source finds the difference in PushPositions and then
  // updates its own voices.
  GroupVolumeOf(group) = Mathf::Clamp01(volume);
}

void AudioSource::SetClip(AudioClipPtr clip) {
  if (clip == _clip) return;
  // Only the main voice ends; one-shots hold their own clips and play on.
  if (_main) {
    Audio::Device().StopVoice(_main->id);
    _main.reset();
  }
  _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  _volume = Mathf::Clamp01(volume);
  UpdateVoices();
}

void AudioSource::SetPitch(float pitch) {
  _pitch = Mathf::Clamp(pitch, -3.0f, 3.0f);
  UpdateVoices();
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  UpdateVoices();
}

void AudioSource::SetSpatialBlend(float blend) {
  _spatialBlend = Mathf::Clamp01(blend);
  UpdateVoices();
}

void AudioSource::SetMinDistance(float distance) {
  _minDistance = std::max(distance, 0.0f);
  UpdateVoices();
}

void AudioSource::SetMaxDistance(float distance) {
  _maxDistance = std::max(distance, 0.0f);
  UpdateVoices();
}

VoiceSettings AudioSource::SettingsFor(const Voice& voice, bool loop) const {
  VoiceSettings settings;
  // The master volume is left out, as it travels with the listener's settings. A source at 0.5
  // playing a one-shot scaled by 0.5 in a group at 0.8 gives 0.2.
  settings.volume = _volume * voice.volumeScale * GroupVolumeOf(_group);
  settings.pitch = _pitch;
  settings.loop = loop;
  settings.spatialBlend = _spatialBlend;
  settings.minDistance = _minDistance;
  settings.maxDistance = _maxDistance;
  settings.position = transform().Position();
  return settings;
}

void AudioSource::UpdateVoices() {
  AudioDevice& device = Audio::Device();
  if (_main) device.UpdateVoice(_main->id, SettingsFor(*_main, _loop));
  for (const Voice& voice : _oneShots) device.UpdateVoice(voice.id, SettingsFor(voice, false));
}

void AudioSource::Play() {
  // Comes before the checks, so the call takes control even when no voice can start.
  _autoPlay.TakeControl();
  if (!_clip) return;
  if (!IsActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source (object \"" + gameObject().Name() +
                      "\")");
    return;
  }
  AudioDevice& device = Audio::Device();
  // The old voice must stop before its id is overwritten, or nothing here could stop it later.
  if (_main) device.StopVoice(_main->id);
  _main = Voice{Audio::NextVoiceId(), _clip, 0.0f, 1.0f};
  device.StartVoice(_main->id, _clip, SettingsFor(*_main, _loop));
}

void AudioSource::Stop() {
  _autoPlay.TakeControl();
  StopVoices();
}

void AudioSource::StopVoices() {
  AudioDevice& device = Audio::Device();
  if (_main) {
    device.StopVoice(_main->id);
    _main.reset();
  }
  for (const Voice& voice : _oneShots) device.StopVoice(voice.id);
  _oneShots.clear();
}

void AudioSource::PlayOneShot(const AudioClipPtr& clip, float volumeScale) {
  if (!clip) {
    Debug::LogWarning("PlayOneShot was called with no clip (object \"" + gameObject().Name() +
                      "\")");
    return;
  }
  if (!IsActiveAndEnabled()) {
    Debug::LogWarning("Can not play a disabled audio source (object \"" + gameObject().Name() +
                      "\")");
    return;
  }
  // The scale has no upper limit, so a one-shot may be louder than the source's own volume.
  _oneShots.push_back(Voice{Audio::NextVoiceId(), clip, 0.0f, std::max(volumeScale, 0.0f)});
  Audio::Device().StartVoice(_oneShots.back().id, clip, SettingsFor(_oneShots.back(), false));
}

bool AudioSource::IsPlaying(const AudioClipPtr& clip) const {
  if (!clip) return false;
  // Clips match by identity, not by name or content.
  if (_main && _main->clip == clip) return true;
  return std::any_of(_oneShots.begin(), _oneShots.end(),
                     [&clip](const Voice& voice) { return voice.clip == clip; });
}

bool AudioSource::Advance(Voice& voice, float realSeconds, bool loop) const {
  const float length = voice.clip->Length();
  // An empty clip ends at once even when looping, which also keeps a zero length out of fmod.
  if (length <= 0.0f) return false;
  // Position counts seconds of the clip, and a negative pitch moves it forward too: 0.5 s at pitch
  // -2 adds 1 s. At pitch 0 it stands still, so the voice does not run out.
  voice.position += realSeconds * std::abs(_pitch);
  if (loop) {
    // The overshoot is kept, so the loop stays in time: 2.25 s into a 2 s clip becomes 0.25 s.
    voice.position = std::fmod(voice.position, length);
    return true;
  }
  return voice.position < length - kEndTolerance;
}

void AudioSource::AdvanceClock(float realSeconds) {
  AudioDevice& device = Audio::Device();
  if (_main && !Advance(*_main, realSeconds, _loop)) {
    device.StopVoice(_main->id);
    _main.reset();
  }
  std::erase_if(_oneShots, [&](Voice& voice) {
    if (Advance(voice, realSeconds, false)) return false;
    // One-shots never loop, whatever the source's loop setting, and the id is needed here before
    // the entry is erased.
    device.StopVoice(voice.id);
    return true;
  });
}

void AudioSource::RunPendingPlay() {
  if (_autoPlay.Fire() && _clip && IsActiveAndEnabled()) Play();
}

void AudioSource::PushPositions(AudioDevice& device) {
  // Checked before the early return below, so flat sources get group volume changes too.
  if (_sentGroupVolume != GroupVolumeOf(_group)) {
    _sentGroupVolume = GroupVolumeOf(_group);
    UpdateVoices();
  }
  if (_spatialBlend <= 0.0f || (!_main && _oneShots.empty())) return;
  const Vector3 position = transform().Position();
  if (_main) device.SetVoicePosition(_main->id, position);
  for (const Voice& voice : _oneShots) device.SetVoicePosition(voice.id, position);
}

void AudioSource::Awake() {
  RegisterMedia(*this, &MediaRegistry::AudioSources);
}

void AudioSource::OnEnable() {
  if (_playOnAwake) _autoPlay.Arm();
}

void AudioSource::OnDisable() {
  _autoPlay.Disarm();
  // Unlike Stop, this ends the voices without calling TakeControl.
  StopVoices();
}

void AudioSource::OnDestroy() {
  StopVoices();
  UnregisterMedia(*this, &MediaRegistry::AudioSources);
}

float AudioListener::Volume() {
  return MasterVolume();
}

void AudioListener::SetVolume(float volume) {
  MasterVolume() = Mathf::Clamp01(volume);
}

void AudioListener::Awake() {
  RegisterMedia(*this, &MediaRegistry::AudioListeners);
}

void AudioListener::OnDestroy() {
  UnregisterMedia(*this, &MediaRegistry::AudioListeners);
}

}  // namespace engine

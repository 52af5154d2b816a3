#include "engine/desktop/audio_output.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/debug.h"

namespace engine::desktop {
namespace {

// OpenAL looks down -Z in a right-handed frame; the room looks down +Z in a left-handed one.
void ToAl(Vector3 v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

}  // namespace

struct AudioOutput::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::unordered_map<std::uint64_t, ALuint> buffers;
  struct Slot {
    ALuint source = 0;
    Voice voice = 0;
  };
  std::vector<Slot> slots;
  Voice nextVoice = 1;

  ~Impl() {
    if (!context) return;
    for (Slot& slot : slots) {
      alSourceStop(slot.source);
      alDeleteSources(1, &slot.source);
    }
    for (auto& [key, buffer] : buffers) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
  }

  Slot* Find(Voice voice) {
    if (voice == 0) return nullptr;
    for (Slot& slot : slots) {
      if (slot.voice == voice) return &slot;
    }
    return nullptr;
  }

  static bool SourcePlaying(ALuint source) {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
  }

  static void Apply(ALuint source, const VoiceSettings& s) {
    alSourcef(source, AL_GAIN, std::max(s.volume, 0.0f));
    alSourcef(source, AL_PITCH, std::clamp(s.pitch, 0.01f, 8.0f));
    alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, s.spatial ? AL_FALSE : AL_TRUE);
    ALfloat p[3] = {0, 0, 0};
    if (s.spatial) ToAl(s.position, p);
    alSourcefv(source, AL_POSITION, p);
    alSourcef(source, AL_REFERENCE_DISTANCE, 1.0f);
    alSourcef(source, AL_MAX_DISTANCE, std::max(s.maxDistance, 1.0f));
  }
};

AudioOutput::AudioOutput(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

AudioOutput::~AudioOutput() = default;

std::unique_ptr<AudioOutput> AudioOutput::Open(const std::string& deviceName) {
  auto impl = std::make_unique<Impl>();
  impl->device = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
  if (impl->device) {
    impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context || !alcMakeContextCurrent(impl->context)) {
      if (impl->context) alcDestroyContext(impl->context);
      impl->context = nullptr;
      alcCloseDevice(impl->device);
      impl->device = nullptr;
    }
  }
  if (!impl->context) {
    Debug::LogWarning("No audio device could be opened" +
                      (deviceName.empty() ? std::string() : " (\"" + deviceName + "\")") +
                      ": the game runs without sound.");
    return std::make_unique<AudioOutput>(std::move(impl));
  }
  alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
  impl->slots.resize(kMaxVoices);
  for (Impl::Slot& slot : impl->slots) alGenSources(1, &slot.source);
  return std::make_unique<AudioOutput>(std::move(impl));
}

std::unique_ptr<AudioOutput> AudioOutput::Muted() {
  return std::make_unique<AudioOutput>(std::make_unique<Impl>());
}

bool AudioOutput::Silent() const {
  return _impl->context == nullptr;
}

void AudioOutput::LoadClip(std::uint64_t key, const std::vector<float>& samples, int sampleRate) {
  if (Silent() || _impl->buffers.count(key) || samples.empty() || sampleRate <= 0) return;
  std::vector<ALshort> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
    return static_cast<ALshort>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), sampleRate);
  _impl->buffers.emplace(key, buffer);
}

bool AudioOutput::HasClip(std::uint64_t key) const {
  return _impl->buffers.count(key) != 0;
}

void AudioOutput::UnloadClip(std::uint64_t key) {
  const auto it = _impl->buffers.find(key);
  if (it == _impl->buffers.end()) return;
  // A buffer still queued on a source cannot be deleted.
  for (Impl::Slot& slot : _impl->slots) {
    ALint bound = 0;
    alGetSourcei(slot.source, AL_BUFFER, &bound);
    if (static_cast<ALuint>(bound) == it->second) {
      alSourceStop(slot.source);
      alSourcei(slot.source, AL_BUFFER, 0);
      slot.voice = 0;
    }
  }
  alDeleteBuffers(1, &it->second);
  _impl->buffers.erase(it);
}

AudioOutput::Voice AudioOutput::Play(std::uint64_t clipKey, const VoiceSettings& settings) {
  if (Silent()) return 0;
  const auto clip = _impl->buffers.find(clipKey);
  if (clip == _impl->buffers.end()) return 0;
  for (Impl::Slot& slot : _impl->slots) {
    if (slot.voice != 0 && Impl::SourcePlaying(slot.source)) continue;
    slot.voice = _impl->nextVoice++;
    if (_impl->nextVoice == 0) _impl->nextVoice = 1;
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(clip->second));
    Impl::Apply(slot.source, settings);
    alSourcePlay(slot.source);
    return slot.voice;
  }
  return 0;
}

void AudioOutput::Update(Voice voice, const VoiceSettings& settings) {
  if (Impl::Slot* slot = _impl->Find(voice)) Impl::Apply(slot->source, settings);
}

void AudioOutput::Stop(Voice voice) {
  if (Impl::Slot* slot = _impl->Find(voice)) {
    alSourceStop(slot->source);
    slot->voice = 0;
  }
}

bool AudioOutput::IsPlaying(Voice voice) const {
  const Impl::Slot* slot = voice == 0 ? nullptr : _impl->Find(voice);
  return slot && Impl::SourcePlaying(slot->source);
}

int AudioOutput::ActiveVoices() const {
  return static_cast<int>(std::count_if(
      _impl->slots.begin(), _impl->slots.end(),
      [](const Impl::Slot& s) { return s.voice != 0 && Impl::SourcePlaying(s.source); }));
}

void AudioOutput::SetListener(Vector3 position, Quaternion rotation) {
  if (Silent()) return;
  ALfloat p[3];
  ToAl(position, p);
  alListenerfv(AL_POSITION, p);
  ALfloat orientation[6];
  ToAl(rotation * Vector3::Forward(), orientation);
  ToAl(rotation * Vector3::Up(), orientation + 3);
  alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace engine::desktop

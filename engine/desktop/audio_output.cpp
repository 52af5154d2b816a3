#include "engine/desktop/audio_output.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "engine/core/debug.h"

namespace engine::desktop {
namespace {

// OpenAL looks down -Z in a right-handed frame; the room looks down +Z in a left-handed one.
void ToAl(Vector3 v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  out[2] = -v.z;
}

bool Sounding(ALuint source) {
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING || state == AL_PAUSED;
}

// OpenAL Soft asks a sound server first and then ALSA. Without a sound card ALSA has nothing
// to open, and its search for card 0 prints nine lines of its own, then OpenAL Soft one more,
// before our warning. So when the machine has no card, only a sound server (PulseAudio or
// PipeWire, which may play elsewhere) is asked, and the warning says there is no card. On a
// machine with a card, or when the player chose ALSOFT_DRIVERS, every message stays as it is.
// OpenAL Soft reads the variable once, before its first device; true when it was set here.
bool AskOnlySoundServersWithoutCard() {
  static const bool chosen = [] {
    if (std::getenv("ALSOFT_DRIVERS")) return false;
    std::ifstream in("/proc/asound/cards");
    const std::string cards{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (ListsSoundCard(cards)) return false;
    setenv("ALSOFT_DRIVERS", "pulse", 0);
    return true;
  }();
  return chosen;
}

}  // namespace

bool ListsSoundCard(std::string_view cards) {
  // A card's first line starts with its number: " 0 [PCH            ]: HDA-Intel - HDA Intel PCH".
  // Without cards the file is missing or says " --- no soundcards ---".
  std::size_t start = 0;
  while (start < cards.size()) {
    const std::size_t end = std::min(cards.find('\n', start), cards.size());
    const std::string_view line = cards.substr(start, end - start);
    const std::size_t first = line.find_first_not_of(' ');
    if (first != std::string_view::npos && line[first] >= '0' && line[first] <= '9') return true;
    start = end + 1;
  }
  return false;
}

struct AudioOutput::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  struct Buffer {
    AudioClipPtr clip;  // held so the address that keys it is never reused
    ALuint buffer = 0;
  };
  std::unordered_map<const AudioClip*, Buffer> buffers;
  struct Slot {
    ALuint source = 0;
    VoiceId voice = 0;
  };
  std::vector<Slot> slots;
  bool paused = false;

  ~Impl() {
    if (!context) return;
    for (Slot& slot : slots) {
      alSourceStop(slot.source);
      alDeleteSources(1, &slot.source);
    }
    for (auto& [key, b] : buffers) alDeleteBuffers(1, &b.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
  }

  Slot* Find(VoiceId voice) {
    if (voice == 0) return nullptr;
    for (Slot& slot : slots) {
      if (slot.voice == voice) return &slot;
    }
    return nullptr;
  }

  ALuint BufferFor(const AudioClipPtr& clip) {
    const auto it = buffers.find(clip.get());
    if (it != buffers.end()) return it->second.buffer;
    std::vector<ALshort> pcm(clip->Samples().size());
    std::transform(clip->Samples().begin(), clip->Samples().end(), pcm.begin(), [](float s) {
      return static_cast<ALshort>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip->SampleRate());
    buffers.emplace(clip.get(), Buffer{clip, buffer});
    return buffer;
  }

  static void Apply(ALuint source, const VoiceSettings& s) {
    alSourcef(source, AL_GAIN, std::max(s.volume, 0.0f));
    // OpenAL cannot play backwards or hold still; the engine keeps the timing either way.
    alSourcef(source, AL_PITCH, std::clamp(std::fabs(s.pitch), 0.01f, 8.0f));
    alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    // OpenAL has no blend between flat and positioned: the nearer one is taken.
    const bool spatial = s.spatialBlend >= 0.5f;
    alSourcei(source, AL_SOURCE_RELATIVE, spatial ? AL_FALSE : AL_TRUE);
    ALfloat p[3] = {0, 0, 0};
    if (spatial) ToAl(s.position, p);
    alSourcefv(source, AL_POSITION, p);
    alSourcef(source, AL_REFERENCE_DISTANCE, std::max(s.minDistance, 0.01f));
    alSourcef(source, AL_MAX_DISTANCE, std::max(s.maxDistance, s.minDistance));
  }
};

AudioOutput::AudioOutput(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

AudioOutput::~AudioOutput() = default;

std::unique_ptr<AudioOutput> AudioOutput::Open(const std::string& deviceName) {
  const bool noCard = AskOnlySoundServersWithoutCard();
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
    std::string why;
    if (!deviceName.empty()) why = " (\"" + deviceName + "\")";
    if (deviceName.empty() && noCard) why = " (no sound card found)";
    Debug::LogWarning("No audio device could be opened" + why + ": the game runs without sound.");
    return std::make_unique<AudioOutput>(std::move(impl));
  }
  // The inverse-distance rolloff mainstream engines default to, silent past the maximum.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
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

void AudioOutput::StartVoice(VoiceId id, const AudioClipPtr& clip, const VoiceSettings& settings) {
  if (Silent() || !clip || clip->SampleCount() == 0 || id == 0) return;
  Impl::Slot* slot = _impl->Find(id);
  if (!slot) {
    for (Impl::Slot& s : _impl->slots) {
      if (s.voice == 0 || !Sounding(s.source)) {
        slot = &s;
        break;
      }
    }
  }
  if (!slot) return;
  slot->voice = id;
  alSourceStop(slot->source);
  alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(_impl->BufferFor(clip)));
  Impl::Apply(slot->source, settings);
  // A voice started while the game is paused waits with the others.
  if (_impl->paused) {
    alSourcePause(slot->source);
  } else {
    alSourcePlay(slot->source);
  }
}

void AudioOutput::SetPaused(bool paused) {
  if (Silent() || paused == _impl->paused) return;
  _impl->paused = paused;
  for (const Impl::Slot& slot : _impl->slots) {
    if (slot.voice == 0) continue;
    ALint state = AL_STOPPED;
    alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
    if (paused && state == AL_PLAYING) alSourcePause(slot.source);
    if (!paused && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(slot.source);
  }
}

void AudioOutput::UpdateVoice(VoiceId id, const VoiceSettings& settings) {
  if (Impl::Slot* slot = _impl->Find(id)) Impl::Apply(slot->source, settings);
}

void AudioOutput::SetVoicePosition(VoiceId id, Vector3 position) {
  Impl::Slot* slot = _impl->Find(id);
  if (!slot) return;
  ALint relative = AL_FALSE;
  alGetSourcei(slot->source, AL_SOURCE_RELATIVE, &relative);
  if (relative) return;
  ALfloat p[3];
  ToAl(position, p);
  alSourcefv(slot->source, AL_POSITION, p);
}

void AudioOutput::StopVoice(VoiceId id) {
  if (Impl::Slot* slot = _impl->Find(id)) {
    alSourceStop(slot->source);
    slot->voice = 0;
  }
}

void AudioOutput::SetListener(const ListenerSettings& listener) {
  if (Silent()) return;
  ALfloat p[3];
  ToAl(listener.position, p);
  alListenerfv(AL_POSITION, p);
  ALfloat orientation[6];
  ToAl(listener.rotation * Vector3::Forward(), orientation);
  ToAl(listener.rotation * Vector3::Up(), orientation + 3);
  alListenerfv(AL_ORIENTATION, orientation);
  alListenerf(AL_GAIN, std::clamp(listener.volume, 0.0f, 1.0f));
}

bool AudioOutput::IsSounding(VoiceId id) const {
  const Impl::Slot* slot = _impl->Find(id);
  return slot && Sounding(slot->source);
}

int AudioOutput::SoundingVoices() const {
  return static_cast<int>(
      std::count_if(_impl->slots.begin(), _impl->slots.end(),
                    [](const Impl::Slot& s) { return s.voice != 0 && Sounding(s.source); }));
}

int AudioOutput::LoadedClips() const {
  return static_cast<int>(_impl->buffers.size());
}

}  // namespace engine::desktop

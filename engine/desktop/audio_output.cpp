#include "engine/desktop/audio_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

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

// -3 dB.
constexpr float kHrtfGain = 0.708f;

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
  // A recorder: the loopback device and how it renders.
  bool loopback = false;
  int sampleRate = 0;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  LPALCRESETDEVICESOFT resetDevice = nullptr;
  bool hrtf = false;
  bool warnedHrtf = false;
  bool lost = false;
  // Whether the device can tell that it went away (ALC_EXT_disconnect); asked once.
  bool tellsLoss = false;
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

  ~Impl() { Close(); }

  void Close() {
    if (!context) return;
    for (Slot& slot : slots) {
      alSourceStop(slot.source);
      alDeleteSources(1, &slot.source);
    }
    for (auto& [key, b] : buffers) alDeleteBuffers(1, &b.buffer);
    slots.clear();
    buffers.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
  }

  // The attributes a context or a reset asks for: a recorder's format, and HRTF on or off.
  std::vector<ALCint> Attributes(bool withHrtf) const {
    std::vector<ALCint> attributes;
    const auto add = [&attributes](ALCint name, ALCint value) {
      attributes.push_back(name);
      attributes.push_back(value);
    };
    if (loopback) {
      add(ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT);
      add(ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT);
      add(ALC_FREQUENCY, sampleRate);
    }
    if (resetDevice) add(ALC_HRTF_SOFT, withHrtf ? ALC_TRUE : ALC_FALSE);
    // OpenAL Soft's limiter keeps the output from clipping when sounds pile up.
    if (alcIsExtensionPresent(device, "ALC_SOFT_output_limiter")) {
      add(ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE);
    }
    attributes.push_back(0);
    return attributes;
  }

  // Makes the context and the voices; false (and nothing held) when the device refuses.
  bool Start() {
    if (alcIsExtensionPresent(device, "ALC_SOFT_HRTF")) {
      resetDevice =
          reinterpret_cast<LPALCRESETDEVICESOFT>(alcGetProcAddress(device, "alcResetDeviceSOFT"));
    }
    const std::vector<ALCint> attributes = Attributes(false);
    context = alcCreateContext(device, attributes.data());
    if (!context || !alcMakeContextCurrent(context)) {
      if (context) alcDestroyContext(context);
      context = nullptr;
      alcCloseDevice(device);
      device = nullptr;
      return false;
    }
    tellsLoss = !loopback && alcIsExtensionPresent(device, "ALC_EXT_disconnect");
    // The inverse-distance rolloff mainstream engines default to; past the maximum distance the
    // gain falls no further.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    slots.resize(kMaxVoices);
    for (Slot& slot : slots) alGenSources(1, &slot.source);
    LogDevice();
    return true;
  }

  // What the device is and whether it can give 3D sound for headphones.
  void LogDevice() const {
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    ALCint sets = 0;
    if (resetDevice) alcGetIntegerv(device, ALC_NUM_HRTF_SPECIFIERS_SOFT, 1, &sets);
    Debug::Log(std::string("Sound: ") +
               (loopback ? "recording the mix"
                : name   ? name
                         : "device") +
               ", " + std::to_string(rate) + " Hz; 3D sound for headphones " +
               (sets > 0 ? "available (" + std::to_string(sets) + " HRTF data sets)"
                         : std::string("not available")));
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
  if (!impl->device || !impl->Start()) {
    std::string why;
    if (!deviceName.empty()) why = " (\"" + deviceName + "\")";
    if (deviceName.empty() && noCard) why = " (no sound card found)";
    Debug::LogWarning("No audio device could be opened" + why + ": the game runs without sound.");
  }
  return std::make_unique<AudioOutput>(std::move(impl));
}

std::unique_ptr<AudioOutput> AudioOutput::OpenRecorder(int sampleRate) {
  auto impl = std::make_unique<Impl>();
  impl->loopback = true;
  impl->sampleRate = std::max(sampleRate, 8000);
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    impl->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (open && impl->renderSamples) impl->device = open(nullptr);
  }
  if (!impl->device || !impl->Start()) {
    Debug::LogWarning(
        "The sound could not be recorded (OpenAL Soft has no loopback device): "
        "the game runs without sound.");
  }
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
  if (_impl->tellsLoss) {
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(_impl->device, ALC_CONNECTED, 1, &connected);
    if (!connected) {
      _impl->lost = true;
      _impl->Close();
      Debug::LogWarning("The audio device stopped working: the game goes on without sound.");
      return;
    }
  }
  ALfloat p[3];
  ToAl(listener.position, p);
  alListenerfv(AL_POSITION, p);
  ALfloat orientation[6];
  ToAl(listener.rotation * Vector3::Forward(), orientation);
  ToAl(listener.rotation * Vector3::Up(), orientation + 3);
  alListenerfv(AL_ORIENTATION, orientation);
  // An HRTF gives each ear the whole of a sound where panning shares it out: about 3 dB louder,
  // taken back so that switching keeps the loudness.
  const float hrtfGain = _impl->hrtf ? kHrtfGain : 1.0f;
  alListenerf(AL_GAIN, std::clamp(listener.volume, 0.0f, 1.0f) * hrtfGain);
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

void AudioOutput::SetHeadphones(bool on) {
  if (Silent() || on == _impl->hrtf) return;
  ALCint status = ALC_HRTF_DISABLED_SOFT;
  std::string name;
  if (_impl->resetDevice) {
    const std::vector<ALCint> attributes = _impl->Attributes(on);
    _impl->resetDevice(_impl->device, attributes.data());
    alcGetIntegerv(_impl->device, ALC_HRTF_STATUS_SOFT, 1, &status);
    if (const ALCchar* specifier = alcGetString(_impl->device, ALC_HRTF_SPECIFIER_SOFT)) {
      name = specifier;
    }
  }
  _impl->hrtf = status == ALC_HRTF_ENABLED_SOFT || status == ALC_HRTF_REQUIRED_SOFT ||
                status == ALC_HRTF_HEADPHONES_DETECTED_SOFT;
  if (_impl->hrtf) {
    Debug::Log("3D sound for headphones: on (" + (name.empty() ? "HRTF" : name) + ")");
  } else if (!on) {
    Debug::Log("3D sound for headphones: off");
  } else if (!_impl->warnedHrtf) {
    _impl->warnedHrtf = true;
    const char* why = !_impl->resetDevice                          ? "OpenAL Soft has no HRTF"
                      : status == ALC_HRTF_UNSUPPORTED_FORMAT_SOFT ? "no HRTF data for this output"
                      : status == ALC_HRTF_DENIED_SOFT             ? "the device refused it"
                                                                   : "no HRTF data file found";
    Debug::LogWarning(std::string("3D sound for headphones is not available (") + why +
                      "): the game plays plain stereo.");
  }
}

bool AudioOutput::HeadphonesOn() const {
  return _impl->hrtf;
}

void AudioOutput::Render(float* interleaved, int frames) {
  if (frames <= 0) return;
  if (Silent() || !_impl->renderSamples) {
    std::fill(interleaved, interleaved + 2 * static_cast<std::size_t>(frames), 0.0f);
    return;
  }
  _impl->renderSamples(_impl->device, interleaved, frames);
}

int AudioOutput::SampleRate() const {
  return _impl->sampleRate;
}

bool AudioOutput::Lost() const {
  return _impl->lost;
}

int AudioOutput::LoadedClips() const {
  return static_cast<int>(_impl->buffers.size());
}

}  // namespace engine::desktop

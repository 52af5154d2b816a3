/*
 * Converts a clip's float samples to the 16-bit form it stores, and back on request. The
 * constructor corrects the sample rate, so Length never divides by zero.
 */
#include "engine/media/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, const std::vector<float>& samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _pcm(samples.size()) {
  if (_sampleRate < 1) {
    Debug::LogError("AudioClip \"" + _name + "\": sample rate " + std::to_string(sampleRate) +
                    " is not positive; using 1");
    _sampleRate = 1;
  }
  std::transform(samples.begin(), samples.end(), _pcm.begin(), ToPcm);
}

std::vector<float> AudioClip::Samples() const {
  std::vector<float> out(_pcm.size());
  std::transform(_pcm.begin(), _pcm.end(), out.begin(), FromPcm);
  return out;
}

std::int16_t AudioClip::ToPcm(float sample) {
  // NaN compares false both ways and is taken as silence.
  const float s = sample >= -1.0f ? std::min(sample, 1.0f) : (sample < -1.0f ? -1.0f : 0.0f);
  // Both ends scale alike, so -32768 is never stored; halves round away from zero: 0.5 gives
  // 16383.5, kept as 16384.
  return static_cast<std::int16_t>(std::lround(s * 32767.0f));
}

}  // namespace engine

/*
 * Takes over the clip's name and samples and raises the rate to at least 1, so Length() never
 * divides by zero.
 */
#include "engine/media/audio_clip.h"

#include "engine/core/debug.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _samples(std::move(samples)) {
  if (_sampleRate < 1) {
    Debug::LogError("AudioClip \"" + _name + "\": sample rate " + std::to_string(sampleRate) +
                    " is not positive; using 1");
    _sampleRate = 1;
  }
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A mono clip of float samples in [-1, 1]. Clips are immutable once made and shared between the
// sources that play them and the audio device that uploads them.
class AudioClip {
 public:
  // A sample rate below 1 is logged as an error and taken as 1.
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);

  const std::string& Name() const { return _name; }
  int SampleRate() const { return _sampleRate; }
  int Channels() const { return 1; }
  std::size_t SampleCount() const { return _samples.size(); }
  const std::vector<float>& Samples() const { return _samples; }
  // Seconds.
  float Length() const {
    return static_cast<float>(_samples.size()) / static_cast<float>(_sampleRate);
  }

 private:
  std::string _name;
  int _sampleRate;
  std::vector<float> _samples;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine

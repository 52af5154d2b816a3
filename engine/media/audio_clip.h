#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A mono clip, made from float samples in [-1, 1]. Clips are immutable once made and shared
// between the sources that play them and the audio device that uploads them.
//
// A clip keeps its samples as 16-bit PCM, the form the audio device plays: the game's sounds
// are two minutes of audio, 11 MB as floats, and every one of them is held for the whole run.
class AudioClip {
 public:
  // A sample rate below 1 is logged as an error and taken as 1. Samples are clamped to [-1, 1]
  // and rounded to the nearest of 32767 steps each way.
  AudioClip(std::string name, int sampleRate, const std::vector<float>& samples);

  const std::string& Name() const { return _name; }
  int SampleRate() const { return _sampleRate; }
  int Channels() const { return 1; }
  std::size_t SampleCount() const { return _pcm.size(); }
  // The samples as floats in [-1, 1], made on each call.
  std::vector<float> Samples() const;
  // The samples as the device plays them: -32767..32767 for -1..1.
  const std::vector<std::int16_t>& Pcm() const { return _pcm; }
  // Seconds.
  float Length() const { return static_cast<float>(_pcm.size()) / static_cast<float>(_sampleRate); }

  static std::int16_t ToPcm(float sample);
  static float FromPcm(std::int16_t pcm) { return static_cast<float>(pcm) / 32767.0f; }

 private:
  std::string _name;
  int _sampleRate;
  std::vector<std::int16_t> _pcm;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine

#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/media/audio_clip.h"

namespace engine {

enum class Waveform { kSine, kSquare, kTriangle, kSawtooth };
enum class NoiseColor {
  kWhite,
  // Integrated white noise: a rumble with most of its energy low (motors, wind, fans).
  kBrown,
};

// Attack, decay, sustain, release over one event: the level rises from 0 to 1 in `attack`
// seconds, falls to `sustain` in `decay` seconds and, over the last `release` seconds of the
// event, fades to 0. The default is flat.
struct Envelope {
  float attack = 0.0f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.0f;

  // The level at `t` seconds into an event lasting `duration` seconds.
  float Level(float t, float duration) const;
};

struct ToneSpec {
  Waveform waveform = Waveform::kSine;
  float frequency = 440.0f;
  // A sweep ends here, exponentially (equal pitch steps per second); 0 keeps the frequency.
  float endFrequency = 0.0f;
  float gain = 1.0f;
  Envelope envelope;
  // Vibrato: a sine wobble of the frequency, `vibratoDepth` as a fraction of it.
  float vibratoRate = 0.0f;
  float vibratoDepth = 0.0f;
};

struct NoiseSpec {
  NoiseColor color = NoiseColor::kWhite;
  float gain = 1.0f;
  Envelope envelope;
  std::uint32_t seed = 1;
};

// Builds a clip in code: a silent buffer of a fixed length to which events are added. Events that
// run past the end are cut there, so the clip always has the length asked for. Everything is
// deterministic: the same calls give the same samples on every run.
class Synth {
 public:
  explicit Synth(float seconds, int sampleRate = 44100);

  int SampleRate() const { return _sampleRate; }
  float Length() const;
  const std::vector<float>& Samples() const { return _samples; }

  // Adds a tone (or a sweep) from `start` for `duration` seconds.
  Synth& Tone(float start, float duration, const ToneSpec& tone);
  Synth& Noise(float start, float duration, const NoiseSpec& noise);
  // Adds another buffer's samples from `start`, scaled by `gain` (rates must match; a clip of
  // another rate is resampled by nearest sample).
  Synth& Mix(const Synth& other, float start, float gain = 1.0f);
  Synth& Mix(const AudioClip& clip, float start, float gain = 1.0f);
  // Multiplies the whole buffer by the envelope.
  Synth& Shape(const Envelope& envelope);
  // One-pole filters.
  Synth& LowPass(float cutoffHz);
  Synth& HighPass(float cutoffHz);
  Synth& Gain(float gain);
  // Soft-clips: each sample becomes tanh(drive * s) / tanh(drive), so quiet parts rise towards
  // the loud ones (a dense sound for its peak) while the buffer's peak stays where it was at 1.
  // A drive of 0 or less leaves the buffer as it is. Normalize first to set what "loud" is.
  Synth& Saturate(float drive);
  // Scales so that the loudest sample reaches `peak`; a silent buffer stays silent.
  Synth& Normalize(float peak = 0.9f);

  // The clip, with samples clamped to [-1, 1].
  AudioClipPtr Build(std::string name) const;

 private:
  // The sample range [first, last) an event covers, cut to the buffer.
  void Span(float start, float duration, std::size_t& first, std::size_t& last) const;
  void MixSamples(const std::vector<float>& samples, int sampleRate, float start, float gain);

  int _sampleRate;
  std::vector<float> _samples;
};

}  // namespace engine

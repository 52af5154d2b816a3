/*
 * Synthesises sound into a buffer of samples whose length is fixed at construction. Tones, noise
 * and other recordings are added onto what the buffer already holds, each first turned from
 * seconds into a sample range that is cut to the buffer. Filters, shaping and gain rewrite the
 * whole buffer in place, so they affect only what was added before them and the order of calls
 * matters. Sums may pass 1 along the way; the limit to [-1, 1] comes only when the clip is built.
 */
#include "engine/media/synth.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/media/media_random.h"

namespace engine {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Phase counts cycles and must lie in [0, 1). At phase 0 the sine is 0, the square 1, and the
// triangle and sawtooth -1, so those three start with a jump unless the envelope has an attack.
float Wave(Waveform waveform, double phase) {
  switch (waveform) {
    case Waveform::kSine:
      return static_cast<float>(std::sin(kTwoPi * phase));
    case Waveform::kSquare:
      return phase < 0.5 ? 1.0f : -1.0f;
    case Waveform::kTriangle:
      return static_cast<float>(1.0 - 4.0 * std::abs(phase - 0.5));
    case Waveform::kSawtooth:
      return static_cast<float>(2.0 * phase - 1.0);
  }
  return 0.0f;
}

// The one-pole RC filter's coefficient: rc / (rc + dt); a low pass uses one minus it.
float HighPassCoefficient(float cutoffHz, int sampleRate) {
  const double rc = 1.0 / (kTwoPi * cutoffHz);
  const double dt = 1.0 / sampleRate;
  return static_cast<float>(rc / (rc + dt));
}

}  // namespace

float Envelope::Level(float t, float duration) const {
  float level;
  if (attack > 0.0f && t < attack) {
    level = t / attack;
  } else if (decay > 0.0f && t < attack + decay) {
    // With attack 0.1, decay 0.2 and sustain 0.5, t = 0.2 is halfway through the decay: 1 - 0.5 *
    // 0.5 = 0.75.
    level = 1.0f + (sustain - 1.0f) * ((t - attack) / decay);
  } else {
    level = sustain;
  }
  // The fade scales whatever level was reached, so an event too short to finish its attack or
  // decay still ends at 0.
  if (release > 0.0f && t > duration - release) {
    level *= Mathf::Clamp01((duration - t) / release);
  }
  return level;
}

Synth::Synth(float seconds, int sampleRate) : _sampleRate(std::max(sampleRate, 1)) {
  const double count = std::round(std::max(seconds, 0.0f) * static_cast<double>(_sampleRate));
  _samples.assign(static_cast<std::size_t>(count), 0.0f);
}

float Synth::Length() const {
  return static_cast<float>(_samples.size()) / static_cast<float>(_sampleRate);
}

void Synth::Span(float start, float duration, std::size_t& first, std::size_t& last) const {
  const double rate = _sampleRate;
  // Negative times are raised to 0 before the cast, since converting a negative double to an
  // unsigned type is undefined. A negative duration gives an empty range.
  const double from = std::max(0.0, std::round(start * rate));
  const double to = std::max(from, std::round((static_cast<double>(start) + duration) * rate));
  first = std::min(static_cast<std::size_t>(from), _samples.size());
  last = std::min(static_cast<std::size_t>(to), _samples.size());
}

Synth& Synth::Tone(float start, float duration, const ToneSpec& tone) {
  std::size_t first = 0;
  std::size_t last = 0;
  Span(start, duration, first, last);
  const double rate = _sampleRate;
  const bool sweep = tone.endFrequency > 0.0f && tone.frequency > 0.0f;
  const double ratio = sweep ? static_cast<double>(tone.endFrequency) / tone.frequency : 1.0;
  // The event's own clock starts at `start` even when the buffer cuts its beginning off.
  const double eventStart = static_cast<double>(start) * rate;
  double phase = 0.0;
  for (std::size_t i = first; i < last; ++i) {
    const double t = (static_cast<double>(i) - eventStart) / rate;
    double frequency = tone.frequency;
    // A sweep from 440 to 880 Hz over 2 s is at 440 * sqrt(2), about 622 Hz, after 1 s.
    if (sweep && duration > 0.0f) frequency *= std::pow(ratio, t / duration);
    if (tone.vibratoRate > 0.0f) {
      frequency *= 1.0 + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoRate * t);
    }
    const float level = tone.envelope.Level(static_cast<float>(t), duration);
    _samples[i] += tone.gain * level * Wave(tone.waveform, phase);
    // Summing the phase step by step keeps the wave continuous while the frequency changes;
    // computing it from t alone would make it jump.
    phase += frequency / rate;
    phase -= std::floor(phase);
  }
  return *this;
}

Synth& Synth::Noise(float start, float duration, const NoiseSpec& noise) {
  std::size_t first = 0;
  std::size_t last = 0;
  Span(start, duration, first, last);
  // Each call starts its own generator, so layered events with the same seed repeat the same
  // sequence.
  MediaRandom random(noise.seed);
  const double eventStart = static_cast<double>(start) * _sampleRate;
  float brown = 0.0f;
  for (std::size_t i = first; i < last; ++i) {
    const float t = static_cast<float>((static_cast<double>(i) - eventStart) / _sampleRate);
    float value = random.Signed();
    if (noise.color == NoiseColor::kBrown) {
      // A leaky integrator; the gain brings its level back near that of white noise.
      brown = (brown + 0.02f * value) / 1.02f;
      value = brown * 3.5f;
    }
    _samples[i] += noise.gain * noise.envelope.Level(t, duration) * value;
  }
  return *this;
}

void Synth::MixSamples(const std::vector<float>& samples, int sampleRate, float start, float gain) {
  const float seconds = static_cast<float>(samples.size()) / static_cast<float>(sampleRate);
  std::size_t first = 0;
  std::size_t last = 0;
  Span(start, seconds, first, last);
  const double eventStart = static_cast<double>(start) * _sampleRate;
  // Source samples per output sample: 22050 Hz into 44100 Hz gives 0.5, so each source sample is
  // read twice.
  const double step = static_cast<double>(sampleRate) / _sampleRate;
  for (std::size_t i = first; i < last; ++i) {
    const auto source = static_cast<std::size_t>((static_cast<double>(i) - eventStart) * step);
    // Rounding the range's end can put the last index just past the source.
    if (source < samples.size()) _samples[i] += gain * samples[source];
  }
}

Synth& Synth::Mix(const Synth& other, float start, float gain) {
  MixSamples(other._samples, other._sampleRate, start, gain);
  return *this;
}

Synth& Synth::Mix(const AudioClip& clip, float start, float gain) {
  MixSamples(clip.Samples(), clip.SampleRate(), start, gain);
  return *this;
}

Synth& Synth::Shape(const Envelope& envelope) {
  const float length = Length();
  for (std::size_t i = 0; i < _samples.size(); ++i) {
    _samples[i] *= envelope.Level(static_cast<float>(i) / static_cast<float>(_sampleRate), length);
  }
  return *this;
}

Synth& Synth::LowPass(float cutoffHz) {
  if (cutoffHz <= 0.0f) return *this;
  const float alpha = 1.0f - HighPassCoefficient(cutoffHz, _sampleRate);
  float previous = 0.0f;
  for (float& s : _samples) {
    // Moves a fraction alpha towards the input, starting from silence: with alpha 0.125, a
    // constant 1 gives 0.125, then 0.234.
    previous += alpha * (s - previous);
    s = previous;
  }
  return *this;
}

Synth& Synth::HighPass(float cutoffHz) {
  if (cutoffHz <= 0.0f) return *this;
  const float alpha = HighPassCoefficient(cutoffHz, _sampleRate);
  float previousIn = 0.0f;
  float previousOut = 0.0f;
  for (float& s : _samples) {
    const float in = s;
    // A constant input cancels out, leaving a decay: with alpha 0.875, steady 1s give 0.875,
    // 0.766, 0.670.
    previousOut = alpha * (previousOut + in - previousIn);
    previousIn = in;
    s = previousOut;
  }
  return *this;
}

Synth& Synth::Gain(float gain) {
  for (float& s : _samples) s *= gain;
  return *this;
}

Synth& Synth::Saturate(float drive) {
  if (drive <= 0.0f) return *this;
  // With drive 2, a sample of 0.5 becomes 0.76 / 0.96, about 0.79.
  const float scale = 1.0f / std::tanh(drive);
  for (float& s : _samples) s = std::tanh(drive * s) * scale;
  return *this;
}

Synth& Synth::Normalize(float peak) {
  float loudest = 0.0f;
  for (float s : _samples) loudest = std::max(loudest, std::abs(s));
  if (loudest > 0.0f) Gain(peak / loudest);
  return *this;
}

AudioClipPtr Synth::Build(std::string name) const {
  // The clip clamps to [-1, 1] as it stores the samples.
  return std::make_shared<const AudioClip>(std::move(name), _sampleRate, _samples);
}

}  // namespace engine

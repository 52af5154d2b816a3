/*
 * Feeds interleaved float frames to libebur128 and reads its momentary and short-term loudness
 * every kStep seconds of audio. Add cuts its input at the reading points, so the readings fall on
 * the same frame counts however the caller splits the stream. The integrated loudness, range and
 * true peak are asked of the library on demand. If the library state could not be created, Add
 * does nothing and those queries return their starting values.
 */
#include "engine/desktop/meter/loudness_meter.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>

namespace engine::desktop {

struct LoudnessMeter::State {
  ebur128_state* meter = nullptr;
  ~State() {
    if (meter) ebur128_destroy(&meter);
  }
};

LoudnessMeter::LoudnessMeter(int channels, int sampleRate)
    : _state(std::make_unique<State>()),
      _channels(std::max(channels, 1)),
      _sampleRate(std::max(sampleRate, 1)),
      _maxMomentary(-HUGE_VAL),
      _maxShortTerm(-HUGE_VAL) {
  _state->meter =
      ebur128_init(static_cast<unsigned>(_channels), static_cast<unsigned long>(_sampleRate),
                   EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK);
  _untilReading = static_cast<std::size_t>(std::lround(kStep * _sampleRate));
}

// Defined here, where State is complete, because unique_ptr needs the full type to delete it.
LoudnessMeter::~LoudnessMeter() = default;

void LoudnessMeter::Add(const float* interleaved, std::size_t frames) {
  if (!_state->meter) return;
  const std::size_t step = static_cast<std::size_t>(std::lround(kStep * _sampleRate));
  while (frames > 0) {
    // Goes no further than the next reading point: at 48000 Hz the step is 4800, so a first call
    // with 10000 frames is fed as 4800, 4800 and 400, and the next reading is then 4400 frames
    // away.
    const std::size_t n = std::min(frames, _untilReading);
    ebur128_add_frames_float(_state->meter, interleaved, n);
    interleaved += n * static_cast<std::size_t>(_channels);
    frames -= n;
    _frames += n;
    _untilReading -= n;
    if (_untilReading > 0) continue;
    _untilReading = step;
    const double seconds = Seconds();
    double value = -HUGE_VAL;
    // The 1e-9 absorbs rounding in the division. At 48000 Hz the first momentary reading comes at
    // frame 19200, the fourth step, and the first short-term one at 144000.
    if (seconds >= 0.4 - 1e-9 && ebur128_loudness_momentary(_state->meter, &value) == 0) {
      _momentary.push_back(value);
      _maxMomentary = std::max(_maxMomentary, value);
    }
    if (seconds >= 3.0 - 1e-9 && ebur128_loudness_shortterm(_state->meter, &value) == 0) {
      _shortTerm.push_back(value);
      _maxShortTerm = std::max(_maxShortTerm, value);
    }
  }
}

double LoudnessMeter::Integrated() const {
  double value = -HUGE_VAL;
  if (_state->meter) ebur128_loudness_global(_state->meter, &value);
  return value;
}

double LoudnessMeter::Range() const {
  double value = 0.0;
  if (_state->meter) ebur128_loudness_range(_state->meter, &value);
  return value;
}

double LoudnessMeter::TruePeak() const {
  double peak = 0.0;
  for (int c = 0; _state->meter && c < _channels; ++c) {
    double channel = 0.0;
    if (ebur128_true_peak(_state->meter, static_cast<unsigned>(c), &channel) == 0) {
      peak = std::max(peak, channel);
    }
  }
  return Decibels(peak);
}

double LoudnessMeter::Seconds() const {
  return static_cast<double>(_frames) / _sampleRate;
}

double Decibels(double amplitude) {
  return amplitude > 0.0 ? 20.0 * std::log10(amplitude) : -HUGE_VAL;
}

}  // namespace engine::desktop

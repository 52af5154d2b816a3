#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine::desktop {

// Loudness as EBU R128 and ITU-R BS.1770 measure it (libebur128): K-weighted, in LUFS, with the
// standard's gating for the integrated figure, momentary (400 ms) and short-term (3 s) windows,
// and the true peak (4x oversampled) in dBTP. Silence reads as -infinity (HUGE_VAL negated).
class LoudnessMeter {
 public:
  // Momentary and short-term loudness are read every this many seconds.
  static constexpr double kStep = 0.1;

  LoudnessMeter(int channels, int sampleRate);
  ~LoudnessMeter();
  LoudnessMeter(const LoudnessMeter&) = delete;
  LoudnessMeter& operator=(const LoudnessMeter&) = delete;

  int Channels() const { return _channels; }
  int SampleRate() const { return _sampleRate; }
  // Interleaved frames; any count, the readings every kStep continue across calls.
  void Add(const float* interleaved, std::size_t frames);

  double Integrated() const;
  // Loudness range in LU.
  double Range() const;
  double TruePeak() const;
  double MaxMomentary() const { return _maxMomentary; }
  double MaxShortTerm() const { return _maxShortTerm; }
  // One reading every kStep from the start, the first once a whole window was heard.
  const std::vector<double>& Momentary() const { return _momentary; }
  const std::vector<double>& ShortTerm() const { return _shortTerm; }
  double Seconds() const;

 private:
  struct State;
  std::unique_ptr<State> _state;
  int _channels;
  int _sampleRate;
  std::size_t _frames = 0;
  std::size_t _untilReading = 0;
  double _maxMomentary;
  double _maxShortTerm;
  std::vector<double> _momentary;
  std::vector<double> _shortTerm;
};

// Decibels of a linear amplitude (or -infinity for 0).
double Decibels(double amplitude);

}  // namespace engine::desktop

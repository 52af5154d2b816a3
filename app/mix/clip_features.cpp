/*
 * Measures one sound clip in isolation and lists the bank's clips to be measured. MeasureClip
 * makes separate passes over the same samples: peak, loudness meter, windowed FFT frames, a 20 ms
 * envelope and an autocorrelation over the loudest 100 ms. The pitch search depends on the
 * envelope pass in one way: it is skipped when the clip is too short for a single envelope step.
 * Spectral, onset and pitch figures are 0 where the clip is too short or silent to yield them.
 */
#include "app/mix/clip_features.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

#include "engine/desktop/meter/loudness_meter.h"
#include "scenes/kit/sounds.h"

namespace app {
namespace {

// Fft needs a power of two. At 48 kHz a frame lasts 21.3 ms and a bin spans 46.9 Hz; a clip under
// 1024 samples yields no frame.
constexpr std::size_t kFftSize = 1024;

// In place, radix 2; the size is a power of two.
void Fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  // Bit-reversal order, which the in-place passes below rely on: j counts up with its carry
  // running from the top bit down, so for n = 8 it goes 4, 2, 6. Swapping when i < j handles a
  // pair once; a second swap would undo it.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Joins pairs of half-length transforms until one of length n is left, ten passes for 1024.
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k];
        const std::complex<double> v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

// Takes power, not amplitude, hence the factor 10: 0.01 gives -20 dB. Silence becomes minus
// infinity, which still sorts below other levels.
double Db(double power) {
  return power > 0 ? 10.0 * std::log10(power) : -HUGE_VAL;
}

}  // namespace

ClipFeatures MeasureClip(const engine::AudioClip& clip) {
  ClipFeatures f;
  f.name = clip.Name();
  const std::vector<float>& x = clip.Samples();
  const int rate = clip.SampleRate();
  f.seconds = clip.Length();
  float peak = 0;
  for (float v : x) peak = std::max(peak, std::abs(v));
  f.peak = engine::desktop::Decibels(peak);

  // A clip shorter than the momentary window is heard within one: padded to it with silence.
  engine::desktop::LoudnessMeter meter(1, rate);
  meter.Add(x.data(), x.size());
  const std::size_t window400 = static_cast<std::size_t>(std::ceil(0.4 * rate));
  if (x.size() < window400) {
    const std::vector<float> silence(window400 - x.size(), 0.0f);
    meter.Add(silence.data(), silence.size());
  }
  f.loudness = meter.Integrated();
  f.maxMomentary = meter.MaxMomentary();

  // The spectrum, frame by frame (Hann window, half overlap), over frames within 30 dB of the
  // loudest.
  std::vector<double> frameEnergy;
  std::vector<std::vector<double>> spectra;
  std::vector<std::complex<double>> buffer(kFftSize);
  // Whole frames only: 3000 samples give four, starting at 0, 512, 1024 and 1536, and the last 440
  // samples are left out.
  for (std::size_t at = 0; at + kFftSize <= x.size(); at += kFftSize / 2) {
    double energy = 0;
    for (std::size_t i = 0; i < kFftSize; ++i) {
      const double w = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (kFftSize - 1));
      buffer[i] = x[at + i] * w;
      energy += x[at + i] * x[at + i];
    }
    Fft(buffer);
    std::vector<double> power(kFftSize / 2);
    for (std::size_t k = 0; k < power.size(); ++k) power[k] = std::norm(buffer[k]);
    frameEnergy.push_back(energy);
    spectra.push_back(std::move(power));
  }
  const double loudest =
      frameEnergy.empty() ? 0 : *std::max_element(frameEnergy.begin(), frameEnergy.end());
  double centroidSum = 0, weightSum = 0, low = 0, high = 0, total = 0;
  const double binHz = static_cast<double>(rate) / kFftSize;
  for (std::size_t frame = 0; frame < spectra.size(); ++frame) {
    // In a silent clip both sides are 0 and the frame passes; the magnitude and total checks then
    // prevent a division by zero.
    if (frameEnergy[frame] < loudest * 1e-3) continue;
    double magnitude = 0, weighted = 0;
    // Bin 0 is the constant offset, which carries no pitch and would pull the centroid down.
    for (std::size_t k = 1; k < spectra[frame].size(); ++k) {
      const double hz = k * binHz;
      const double m = spectra[frame][k];
      magnitude += m;
      weighted += m * hz;
      total += spectra[frame][k];
      if (hz < 250) low += spectra[frame][k];
      if (hz > 2000) high += spectra[frame][k];
    }
    if (magnitude > 0) {
      // Louder frames weigh more: 500 Hz at energy 3 and 1500 Hz at energy 1 average to 750 Hz.
      centroidSum += weighted / magnitude * frameEnergy[frame];
      weightSum += frameEnergy[frame];
    }
  }
  f.centroid = weightSum > 0 ? centroidSum / weightSum : 0;
  f.lowShare = total > 0 ? low / total : 0;
  f.highShare = total > 0 ? high / total : 0;

  // The envelope in 20 ms steps.
  const std::size_t block = static_cast<std::size_t>(rate / 50);
  std::vector<double> envelope;
  for (std::size_t at = 0; at + block <= x.size(); at += block) {
    double e = 0;
    for (std::size_t i = at; i < at + block; ++i) e += x[i] * x[i];
    envelope.push_back(Db(e / block));
  }
  if (!envelope.empty()) {
    const auto top = std::max_element(envelope.begin(), envelope.end());
    const double floor = *top - 30.0;
    for (std::size_t i = 0; i < envelope.size(); ++i) {
      if (envelope[i] >= *top - 3.0) {
        f.attack = static_cast<double>(i) * block / rate;
        break;
      }
    }
    bool rising = false;
    for (std::size_t i = 2; i < envelope.size(); ++i) {
      // Looking back two steps catches a slower attack: -40, -36, -33 dB rises 7 dB over 40 ms
      // though neither step reaches 6. The rising flag makes consecutive rising steps count as one
      // onset.
      const double before = std::min(envelope[i - 1], envelope[i - 2]);
      const bool rise = envelope[i] > floor && envelope[i] - before >= 6.0;
      if (rise && !rising) ++f.onsets;
      rising = rise;
    }
    // A clip that starts above the floor has no earlier step to rise from, so its start is counted
    // here.
    if (envelope.front() > floor) ++f.onsets;

    // The loudest 100 ms: normalized autocorrelation over periods of 50 Hz to 2 kHz.
    const std::size_t window = static_cast<std::size_t>(rate / 10);
    std::size_t best = 0;
    double bestEnergy = -1;
    for (std::size_t at = 0; at + window <= x.size(); at += window / 2) {
      double e = 0;
      for (std::size_t i = at; i < at + window; ++i) e += x[i] * x[i];
      if (e > bestEnergy) {
        bestEnergy = e;
        best = at;
      }
    }
    // Stays at -1 when the clip is shorter than 100 ms and at 0 when it is silent; neither has a
    // pitch.
    if (bestEnergy > 0) {
      const std::size_t minLag = static_cast<std::size_t>(rate / 2000);
      const std::size_t maxLag = static_cast<std::size_t>(rate / 50);
      double bestR = 0;
      std::size_t bestLag = 0;
      // A period shows as a peak after the correlation has first fallen below zero; a smooth
      // (low-passed) signal stays correlated over short lags without being periodic.
      bool dipped = false;
      // Lags run from 24 to 960 samples at 48 kHz, and the shifted window must stay inside the
      // clip: with 500 samples after the loudest window, periods below 96 Hz are not tried.
      for (std::size_t lag = minLag; lag <= maxLag && best + window + lag <= x.size(); ++lag) {
        double r = 0, a = 0, b = 0;
        for (std::size_t i = best; i < best + window; ++i) {
          r += x[i] * x[i + lag];
          a += x[i] * x[i];
          b += x[i + lag] * x[i + lag];
        }
        const double normalized = a > 0 && b > 0 ? r / std::sqrt(a * b) : 0;
        dipped = dipped || normalized < 0;
        // The strict comparison keeps the shorter lag on a tie, so a multiple of the period does
        // not replace it.
        if (dipped && normalized > bestR) {
          bestR = normalized;
          bestLag = lag;
        }
      }
      f.periodicity = bestR;
      f.pitch = bestLag > 0 ? static_cast<double>(rate) / bestLag : 0;
    }
  }
  return f;
}

// Written out by hand: a sound added to the bank is measured once it is also listed here.
std::vector<engine::AudioClipPtr> BankClips() {
  const kit::SoundBank& s = kit::Sounds();
  return {s.flush,          s.pee,          s.infinitePee,  s.footstep01,
          s.footstep02,     s.walkerStep01, s.walkerStep02, s.jump,
          s.handDryer,      s.coin,         s.diarrhea,     s.explosion,
          s.sprinkler,      s.flame,        s.kazoo,        s.skibidiTheme,
          s.tralaleroTheme, s.tungTheme,    s.hiddenDie,    s.middleFinger,
          s.doorCreak,      s.doorSlam,     s.fart,         s.soap,
          s.trash,          s.fail,         s.end,          s.roomTone,
          s.click};
}

}  // namespace app

/*
 * Computes easing curves in double precision. EvaluateEase settles the two ends itself and passes
 * the interior to Evaluate(), which picks a formula by enum value. The in and out forms of a curve
 * mirror each other, out(t) = 1 - in(1 - t), and an in-out form joins two half-size pieces at t =
 * 0.5. Nothing here keeps state between calls.
 */
#include "engine/tween/ease.h"

#include <cmath>

namespace engine {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The elastic curves' period, as a fraction of the tween; the in-out curve stretches it by half.
constexpr double kElasticPeriod = 0.3;
constexpr double kInOutElasticPeriod = kElasticPeriod * 1.5;
// The in-out back curve scales the overshoot so that each half swings as far as the whole
// in or out curve does.
constexpr double kInOutBackScale = 1.525;

// Four parabolas of equal curvature. As n = d * d, the first reaches exactly 1 at t = 1 / d; the
// later ones dip to 0.75, 0.9375 and 0.984375 and touch 1 where they meet. For t = 0.5 the second
// applies: 0.5 - 1.5 / 2.75 is about -0.04545, its square times n is 0.015625, and the result is
// 0.765625.
double OutBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1.0 / d) return n * t * t;
  if (t < 2.0 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

double Power(double t, int n) {
  return std::pow(t, n);
}

double InPower(double t, int n) {
  return Power(t, n);
}
double OutPower(double t, int n) {
  return 1.0 - Power(1.0 - t, n);
}
double InOutPower(double t, int n) {
  // Both halves give 0.5 in the middle. For n = 3, t = 0.25 gives 4 * 0.015625 = 0.0625 and t =
  // 0.75 gives 1 - 0.125 / 2 = 0.9375.
  return t < 0.5 ? std::pow(2.0, n - 1) * Power(t, n) : 1.0 - Power(-2.0 * t + 2.0, n) / 2.0;
}

double InElastic(double t, double period) {
  // A quarter period of shift puts the sine at -1 when t = 1, so the negated product ends on
  // exactly 1 in theory.
  const double s = period / 4.0;
  return -std::pow(2.0, 10.0 * (t - 1.0)) * std::sin((t - 1.0 - s) * 2.0 * kPi / period);
}

double Evaluate(Ease ease, double t, double s) {
  switch (ease) {
    case Ease::kLinear:
      return t;
    case Ease::kInSine:
      return 1.0 - std::cos(t * kPi / 2.0);
    case Ease::kOutSine:
      return std::sin(t * kPi / 2.0);
    case Ease::kInOutSine:
      return -(std::cos(kPi * t) - 1.0) / 2.0;
    case Ease::kInQuad:
      return InPower(t, 2);
    case Ease::kOutQuad:
      return OutPower(t, 2);
    case Ease::kInOutQuad:
      return InOutPower(t, 2);
    case Ease::kInCubic:
      return InPower(t, 3);
    case Ease::kOutCubic:
      return OutPower(t, 3);
    case Ease::kInOutCubic:
      return InOutPower(t, 3);
    case Ease::kInQuart:
      return InPower(t, 4);
    case Ease::kOutQuart:
      return OutPower(t, 4);
    case Ease::kInOutQuart:
      return InOutPower(t, 4);
    case Ease::kInQuint:
      return InPower(t, 5);
    case Ease::kOutQuint:
      return OutPower(t, 5);
    case Ease::kInOutQuint:
      return InOutPower(t, 5);
    case Ease::kInExpo:
      // At t = 0 this formula gives 2^-10, about 0.001, not 0; the exact ends in EvaluateEase
      // cover that.
      return std::pow(2.0, 10.0 * t - 10.0);
    case Ease::kOutExpo:
      return 1.0 - std::pow(2.0, -10.0 * t);
    case Ease::kInOutExpo:
      return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0
                     : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
    case Ease::kInCirc:
      return 1.0 - std::sqrt(1.0 - t * t);
    case Ease::kOutCirc:
      return std::sqrt(1.0 - (t - 1.0) * (t - 1.0));
    case Ease::kInOutCirc:
      return t < 0.5 ? (1.0 - std::sqrt(1.0 - 4.0 * t * t)) / 2.0
                     : (std::sqrt(1.0 - (-2.0 * t + 2.0) * (-2.0 * t + 2.0)) + 1.0) / 2.0;
    case Ease::kInBack:
      return (s + 1.0) * t * t * t - s * t * t;
    case Ease::kOutBack: {
      const double u = t - 1.0;
      return 1.0 + (s + 1.0) * u * u * u + s * u * u;
    }
    case Ease::kInOutBack: {
      const double k = s * kInOutBackScale;
      const double u = 2.0 * t;
      if (u < 1.0) return u * u * ((k + 1.0) * u - k) / 2.0;
      // v runs from -1 to 0. At v = -1 the k terms cancel and leave 0.5, the value of the first
      // half at u = 1, whatever the overshoot.
      const double v = u - 2.0;
      return (v * v * ((k + 1.0) * v + k) + 2.0) / 2.0;
    }
    case Ease::kInElastic:
      return InElastic(t, kElasticPeriod);
    case Ease::kOutElastic:
      return 1.0 - InElastic(1.0 - t, kElasticPeriod);
    case Ease::kInOutElastic:
      return t < 0.5 ? InElastic(2.0 * t, kInOutElasticPeriod) / 2.0
                     : 1.0 - InElastic(2.0 - 2.0 * t, kInOutElasticPeriod) / 2.0;
    case Ease::kInBounce:
      return 1.0 - OutBounce(1.0 - t);
    case Ease::kOutBounce:
      return OutBounce(t);
    case Ease::kInOutBounce:
      return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0
                     : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
  }
  return t;
}

}  // namespace

// A NaN t fails the first comparison and yields 0. Evaluate() therefore sees t strictly between 0
// and 1, which keeps the square roots of the circular curves real.
float EvaluateEase(Ease ease, float t, float overshoot) {
  // Exact ends: a finished tween lands on its end value, whatever the curve's rounding.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  return static_cast<float>(Evaluate(ease, t, overshoot));
}

const char* EaseName(Ease ease) {
  // Indexed by the enum's value, so the order must follow the Ease declaration; a missing name
  // would leave a null pointer at the end.
  static constexpr const char* kNames[kEaseCount] = {
      "Linear",     "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
      "InOutQuad",  "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
      "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
      "InOutExpo",  "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
      "InOutBack",  "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
      "InOutBounce"};
  const int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : "Unknown";
}

}  // namespace engine

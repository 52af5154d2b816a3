#pragma once

#include <cfloat>
#include <cmath>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// FLT_EPSILON instead of the smallest denormal: a denormal is useless as a tolerance for any value
// that has been through arithmetic.
inline constexpr float Epsilon = FLT_EPSILON;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

constexpr float Abs(float v) {
  return v < 0.0f ? -v : v;
}
constexpr int Abs(int v) {
  return v < 0 ? -v : v;
}
constexpr float Min(float a, float b) {
  return a < b ? a : b;
}
constexpr int Min(int a, int b) {
  return a < b ? a : b;
}
constexpr float Max(float a, float b) {
  return a > b ? a : b;
}
constexpr int Max(int a, int b) {
  return a > b ? a : b;
}

constexpr float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
constexpr int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}

// Zero counts as positive so that Sign never returns 0 and can be used directly as a multiplier.
constexpr float Sign(float v) {
  return v >= 0.0f ? 1.0f : -1.0f;
}

inline float Sqrt(float v) {
  return std::sqrt(v);
}
inline float Sin(float radians) {
  return std::sin(radians);
}
inline float Cos(float radians) {
  return std::cos(radians);
}
inline float Tan(float radians) {
  return std::tan(radians);
}
inline float Asin(float v) {
  return std::asin(v);
}
inline float Acos(float v) {
  return std::acos(v);
}
inline float Atan(float v) {
  return std::atan(v);
}
inline float Atan2(float y, float x) {
  return std::atan2(y, x);
}
inline float Pow(float base, float exponent) {
  return std::pow(base, exponent);
}
inline float Exp(float v) {
  return std::exp(v);
}
inline float Log(float v) {
  return std::log(v);
}
inline float Floor(float v) {
  return std::floor(v);
}
inline float Ceil(float v) {
  return std::ceil(v);
}
inline int FloorToInt(float v) {
  return static_cast<int>(std::floor(v));
}
inline int CeilToInt(float v) {
  return static_cast<int>(std::ceil(v));
}

// Halves round to the nearest even integer (2.5 -> 2, 3.5 -> 4), matching the engines gameplay
// code is usually ported from. Implemented explicitly so it does not depend on the FP rounding
// mode.
inline float Round(float v) {
  const float lower = std::floor(v);
  const float fraction = v - lower;  // exact for floats
  if (fraction < 0.5f) return lower;
  if (fraction > 0.5f) return lower + 1.0f;
  return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}
inline int RoundToInt(float v) {
  return static_cast<int>(Round(v));
}

constexpr float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
constexpr float Lerp(float a, float b, float t) {
  return LerpUnclamped(a, b, Clamp01(t));
}

// Returns 0 for an empty range rather than dividing by zero.
constexpr float InverseLerp(float a, float b, float value) {
  return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}

// A negative maxDelta moves away from target.
constexpr float MoveTowards(float current, float target, float maxDelta) {
  if (Abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

inline bool Approximately(float a, float b) {
  return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

// Result is in [0, length) for length > 0. fmod is exact, and the final check catches the one
// rounding case (tiny negative t) where adding length would land on length itself.
inline float Repeat(float t, float length) {
  float r = std::fmod(t, length);
  if (r < 0.0f) r += length;
  if (r >= length) r = 0.0f;
  return r;
}

inline float PingPong(float t, float length) {
  const float r = Repeat(t, length * 2.0f);
  return length - Abs(r - length);
}

// Shortest signed difference in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

inline float LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}

inline float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

namespace detail {
// Pade-style approximation of exp(-x) that stays stable for large steps.
constexpr float SmoothDampDecay(float x) {
  return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

// The spring of SmoothDamp for a vector type V (Vector2, Vector3): the speed limit applies to the
// vector's length, not per axis, so diagonal motion is not faster.
template <class V>
V SmoothDampVector(V current, V target, V& currentVelocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = smoothTime > 0.0001f ? smoothTime : 0.0001f;
  const float omega = 2.0f / smoothTime;
  const float decay = SmoothDampDecay(omega * deltaTime);
  const V originalTarget = target;
  const V change = V::ClampMagnitude(current - target, maxSpeed * smoothTime);
  target = current - change;
  const V temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  V output = target + (change + temp) * decay;
  if (V::Dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    currentVelocity = V::Zero();
  }
  return output;
}
}  // namespace detail

// Critically damped spring towards target. currentVelocity carries state between calls.
// smoothTime is roughly the time to reach the target. A non-positive deltaTime leaves everything
// untouched (the classic formulation divides by it).
inline float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float deltaTime, float maxSpeed = Infinity) {
  if (!(deltaTime > 0.0f)) return current;
  smoothTime = Max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float decay = detail::SmoothDampDecay(omega * deltaTime);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never step past the target. Only checked when there is a direction to overshoot in, so a
  // spring sitting on its target with residual velocity behaves the same for either sign.
  const float toTarget = originalTarget - current;
  if ((toTarget > 0.0f && output > originalTarget) ||
      (toTarget < 0.0f && output < originalTarget)) {
    output = originalTarget;
    currentVelocity = 0.0f;
  }
  return output;
}

}  // namespace engine::Mathf

/*
 * Provides a 2D float vector with arithmetic, interpolation, limiting and angle helpers. Lengths
 * derive from SqrMagnitude, and the functions that compare lengths work on squares, taking a root
 * only when they must rescale. Scalar work is left to Mathf, including the spring behind
 * SmoothDamp, which calls back into ClampMagnitude, Dot, Zero and the free operators.
 */
#pragma once

#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "engine/math/mathf.h"

namespace engine {

// An aggregate without constructors, which is what lets the code build it as {x, y}; adding a
// constructor would change that.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  // Below this length a vector has no meaningful direction.
  static constexpr float kNormalizeEpsilon = 1e-5f;

  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }
  static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  constexpr Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr Vector2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  constexpr Vector2& operator/=(float s) {
    x /= s;
    y /= s;
    return *this;
  }

  constexpr float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // (3, 4) has length 5 and gives (0.6, 0.8). Lengths up to kNormalizeEpsilon give Zero, which
  // avoids dividing by zero; a NaN length also fails the test and gives Zero.
  Vector2 Normalized() const {
    const float m = Magnitude();
    return m > kNormalizeEpsilon ? Vector2{x / m, y / m} : Zero();
  }
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vector2 Min(Vector2 a, Vector2 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
  }
  static constexpr Vector2 Max(Vector2 a, Vector2 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
  }
  // t outside [0, 1] extrapolates: from (0, 0) to (1, 3), t = 2 gives (2, 6).
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  // Subtracts by component because the free operator- is declared only after the class.
  static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.Magnitude(); }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 d{target.x - current.x, target.y - current.y};
    const float sqr = d.SqrMagnitude();
    // The sign test matters because squaring would make a negative step look like arrival. The
    // zero test keeps a negative step from dividing by zero when already at the target.
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) {
      return target;
    }
    // From (0, 0) to (3, 4), a step of 2 gives s = 0.4 and the result (1.2, 1.6); a step of -2
    // moves away to (-1.2, -1.6).
    const float s = maxDistanceDelta / std::sqrt(sqr);
    return {current.x + d.x * s, current.y + d.y * s};
  }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    const float sqr = v.SqrMagnitude();
    // An infinite maxLength returns v unchanged, which SmoothDamp's default maxSpeed relies on.
    // Passing this test also covers the zero vector, so the division below does not see a zero
    // length.
    if (sqr <= maxLength * maxLength) return v;
    const float s = maxLength / std::sqrt(sqr);
    return {v.x * s, v.y * s};
  }
  // Unsigned, in degrees. atan2 keeps precision for nearly (anti)parallel vectors where acos of
  // the dot product would not; a zero vector yields 0.
  static float Angle(Vector2 from, Vector2 to) {
    // Cross and dot both carry the product of the two lengths, which cancels in atan2, so inputs
    // need not be normalised. (1, 0) and (0, 2) give atan2(2, 0), or 90 degrees.
    const float cross = from.x * to.y - from.y * to.x;
    return std::atan2(Mathf::Abs(cross), Dot(from, to)) * Mathf::Rad2Deg;
  }
  // Absolute distance tolerance; scale eps yourself for large coordinates.
  static constexpr bool ApproxEqual(Vector2 a, Vector2 b, float eps = 1e-5f) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy <= eps * eps;
  }
  // currentVelocity is read and updated in place, so keep one per smoothed value and pass it back
  // on each call. A non-positive deltaTime returns current and leaves the velocity alone.
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                            float smoothTime, float deltaTime, float maxSpeed = Mathf::Infinity);
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) {
  return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(Vector2 a, Vector2 b) {
  return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator*(Vector2 v, float s) {
  return {v.x * s, v.y * s};
}
constexpr Vector2 operator*(float s, Vector2 v) {
  return {v.x * s, v.y * s};
}
constexpr Vector2 operator/(Vector2 v, float s) {
  return {v.x / s, v.y / s};
}
// Exact comparison; use Vector2::ApproxEqual for computed values.
constexpr bool operator==(Vector2 a, Vector2 b) {
  // Follows float rules: -0 equals 0, and a vector holding NaN is unequal even to itself.
  return a.x == b.x && a.y == b.y;
}
constexpr bool operator!=(Vector2 a, Vector2 b) {
  return !(a == b);
}

// Defined below the free operators because the shared spring template uses them on Vector2.
inline Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity,
                                   float smoothTime, float deltaTime, float maxSpeed) {
  return Mathf::detail::SmoothDampVector(current, target, currentVelocity, smoothTime, deltaTime,
                                         maxSpeed);
}

inline std::ostream& operator<<(std::ostream& os, Vector2 v) {
  // Formatted separately so the caller's stream flags stay untouched.
  std::ostringstream s;
  // Two decimals suit reading, not round trips: (1, 0.001) prints as (1.00, 0.00).
  s << std::fixed << std::setprecision(2) << '(' << v.x << ", " << v.y << ')';
  return os << s.str();
}

}  // namespace engine

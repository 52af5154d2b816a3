#pragma once

#include <cassert>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"

namespace engine {

// Left-handed: X right, Y up, Z forward.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  // Below this length a vector has no meaningful direction.
  static constexpr float kNormalizeEpsilon = 1e-5f;

  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

  // Kept as named helpers rather than converting constructors so the types stay aggregates and
  // dropping or inventing a z is always visible at the call site.
  static constexpr Vector3 FromVector2(Vector2 v, float z = 0.0f) { return {v.x, v.y, z}; }
  constexpr Vector2 XY() const { return {x, y}; }

  // A switch rather than pointer arithmetic over the members, which would be undefined behaviour.
  constexpr float operator[](int i) const {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }
  constexpr float& operator[](int i) {
    assert(i >= 0 && i < 3);
    return i == 0 ? x : (i == 1 ? y : z);
  }

  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr Vector3& operator-=(Vector3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr Vector3& operator*=(float s) {
    x *= s;
    y *= s;
    z *= s;
    return *this;
  }
  constexpr Vector3& operator/=(float s) {
    x /= s;
    y /= s;
    z /= s;
    return *this;
  }

  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  Vector3 Normalized() const {
    const float m = Magnitude();
    return m > kNormalizeEpsilon ? Vector3{x / m, y / m, z / m} : Zero();
  }
  void Normalize() { *this = Normalized(); }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The usual formula; in a left-handed frame it gives Cross(Right, Up) == Forward.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  static float Distance(Vector3 a, Vector3 b) {
    return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.Magnitude();
  }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 d{target.x - current.x, target.y - current.y, target.z - current.z};
    const float sqr = d.SqrMagnitude();
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) {
      return target;
    }
    const float s = maxDistanceDelta / std::sqrt(sqr);
    return {current.x + d.x * s, current.y + d.y * s, current.z + d.z * s};
  }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    const float sqr = v.SqrMagnitude();
    if (sqr <= maxLength * maxLength) return v;
    const float s = maxLength / std::sqrt(sqr);
    return {v.x * s, v.y * s, v.z * s};
  }
  // A normal too short to normalise has no direction to project on, so the result is zero.
  static constexpr Vector3 Project(Vector3 v, Vector3 onNormal) {
    const float sqr = Dot(onNormal, onNormal);
    if (sqr <= kNormalizeEpsilon * kNormalizeEpsilon) return Zero();
    const float s = Dot(v, onNormal) / sqr;
    return {onNormal.x * s, onNormal.y * s, onNormal.z * s};
  }
  static constexpr Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
    const Vector3 p = Project(v, planeNormal);
    return {v.x - p.x, v.y - p.y, v.z - p.z};
  }
  // inNormal must be unit length.
  static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
    const float s = -2.0f * Dot(inNormal, inDirection);
    return {inDirection.x + inNormal.x * s, inDirection.y + inNormal.y * s,
            inDirection.z + inNormal.z * s};
  }
  // Unsigned, in degrees. atan2 keeps precision for nearly (anti)parallel vectors where acos of
  // the dot product would not; a zero vector yields 0.
  static float Angle(Vector3 from, Vector3 to) {
    return std::atan2(Cross(from, to).Magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
  }
  // The sign agrees with Quaternion::AngleAxis: positive when AngleAxis(+angle, axis) turns from
  // towards to.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
  }
  // Absolute distance tolerance; scale eps yourself for large coordinates.
  static constexpr bool ApproxEqual(Vector3 a, Vector3 b, float eps = 1e-5f) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz <= eps * eps;
  }
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                            float smoothTime, float deltaTime, float maxSpeed = Mathf::Infinity);
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(Vector3 a, Vector3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator*(Vector3 v, float s) {
  return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator*(float s, Vector3 v) {
  return {v.x * s, v.y * s, v.z * s};
}
constexpr Vector3 operator/(Vector3 v, float s) {
  return {v.x / s, v.y / s, v.z / s};
}
// Exact comparison; use Vector3::ApproxEqual for computed values.
constexpr bool operator==(Vector3 a, Vector3 b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}
constexpr bool operator!=(Vector3 a, Vector3 b) {
  return !(a == b);
}

inline Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity,
                                   float smoothTime, float deltaTime, float maxSpeed) {
  return Mathf::detail::SmoothDampVector(current, target, currentVelocity, smoothTime, deltaTime,
                                         maxSpeed);
}

inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
  // Formatted separately so the caller's stream flags stay untouched.
  std::ostringstream s;
  s << std::fixed << std::setprecision(2) << '(' << v.x << ", " << v.y << ", " << v.z << ')';
  return os << s.str();
}

}  // namespace engine

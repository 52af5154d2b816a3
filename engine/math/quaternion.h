#pragma once

#include <cmath>
#include <iomanip>
#include <ostream>
#include <sstream>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace engine {

// Unit quaternion rotation in the left-handed, Y-up frame. Angles are in degrees.
// Euler(x, y, z) applies roll about Z first, then pitch about X, then yaw about Y:
//   Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward)
// so positive yaw turns Forward towards Right and positive pitch turns Forward towards Down.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  static constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }

  // A quaternion too short to carry a direction becomes Identity rather than NaN.
  Quaternion Normalized() const;
  void Normalize() { *this = Normalized(); }

  static Quaternion Euler(float x, float y, float z);
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
  // Each component in [0, 360); pitch therefore reads back in [0, 90] or [270, 360). At pitch
  // +-90 yaw and roll act about the same axis, so the whole turn is reported as yaw, roll 0.
  Vector3 EulerAngles() const;
  void SetEulerAngles(Vector3 euler) { *this = Euler(euler); }

  // axis need not be unit length; a zero axis gives Identity.
  static Quaternion AngleAxis(float angleDegrees, Vector3 axis);
  // angleDegrees is in [0, 360]: q and -q give (angle, axis) and (360 - angle, -axis), the same
  // rotation. A rotation of (almost) nothing yields angle 0 and axis Right.
  void ToAngleAxis(float& angleDegrees, Vector3& axis) const;

  // Rotation whose Forward is along forward and whose Up is as close to up as possible. A zero
  // forward gives Identity. When up is zero or parallel to forward the twist is arbitrary, so the
  // shortest turn from Forward is used instead.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  // Shortest rotation turning from's direction into to's. Opposite vectors turn 180 degrees about
  // some axis perpendicular to from; zero vectors give Identity.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);

  // Inverse rotation; works for non-unit input by normalising first.
  static Quaternion Inverse(Quaternion q);

  // Smallest angle in degrees, in [0, 180], between the two rotations (q and -q are the same).
  static float Angle(Quaternion a, Quaternion b);

  // Spherical interpolation along the shorter arc, t clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  // Normalised linear interpolation along the shorter arc: cheaper, not constant angular speed.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  // Turns at most maxDegreesDelta from `from` towards `to`, without overshooting.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

  // True when a and b describe rotations at most maxDegrees apart.
  static bool ApproxEqual(Quaternion a, Quaternion b, float maxDegrees = 1e-3f) {
    return Angle(a, b) <= maxDegrees;
  }

  Vector3 Forward() const;
  Vector3 Up() const;
  Vector3 Right() const;
};

// a * b rotates by b first, then by a.
constexpr Quaternion operator*(Quaternion a, Quaternion b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
constexpr Quaternion& operator*=(Quaternion& a, Quaternion b) {
  return a = a * b;
}

// Rotates v; q must be unit length.
constexpr Vector3 operator*(Quaternion q, Vector3 v) {
  const Vector3 u{q.x, q.y, q.z};
  const Vector3 t = 2.0f * Vector3::Cross(u, v);
  return v + q.w * t + Vector3::Cross(u, t);
}

// Rotation equality for unit quaternions: q and -q are the same rotation, and anything within
// about 0.16 degrees (|Dot| > 1 - 1e-6) compares equal. Not transitive; use
// Quaternion::ApproxEqual to choose the tolerance.
constexpr bool operator==(Quaternion a, Quaternion b) {
  return Mathf::Abs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}
constexpr bool operator!=(Quaternion a, Quaternion b) {
  return !(a == b);
}

namespace detail {

// Rotations are composed in double precision so that angle conversions and interpolation do not
// add error beyond the final rounding to float.
struct QuatD {
  double x, y, z, w;
};

inline QuatD ToD(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion ToF(QuatD q) {
  return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
          static_cast<float>(q.w)};
}
inline QuatD Mul(QuatD a, QuatD b) {
  return {
      a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
      a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
inline QuatD Conj(QuatD q) {
  return {-q.x, -q.y, -q.z, q.w};
}
inline double Norm(QuatD q) {
  return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
}
inline QuatD Scaled(QuatD q, double s) {
  return {q.x * s, q.y * s, q.z * s, q.w * s};
}
inline double DotD(QuatD a, QuatD b) {
  return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kDeg2Rad = kPi / 180.0;
inline constexpr double kRad2Deg = 180.0 / kPi;

// Wraps degrees into [0, 360). Within 1e-4 degrees of zero (about the resolution of a float
// quaternion) the value is rounding noise and becomes exactly 0, so accumulated whole turns do not
// read back as 359.99997, 0.0000128 or -0.
inline float WrapDegrees360(double degrees) {
  double r = std::fmod(degrees, 360.0);
  if (r < 0.0) r += 360.0;
  if (r < 1e-4 || r > 360.0 - 1e-4) r = 0.0;
  const float f = static_cast<float>(r);
  return f >= 360.0f ? 0.0f : f;
}

// Builds a rotation from an orthonormal basis given as the images of Right, Up and Forward.
inline Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
  // Matrix columns are r, u, f; mRC = row R, column C.
  const double m00 = r.x, m01 = u.x, m02 = f.x;
  const double m10 = r.y, m11 = u.y, m12 = f.y;
  const double m20 = r.z, m21 = u.z, m22 = f.z;
  const double trace = m00 + m11 + m22;
  QuatD q{};
  // Divide by the largest component to stay well conditioned for every rotation.
  if (trace > 0.0) {
    const double s = std::sqrt(trace + 1.0) * 2.0;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
  } else if (m00 > m11 && m00 > m22) {
    const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
  }
  return ToF(Scaled(q, 1.0 / Norm(q)));
}

}  // namespace detail

inline Quaternion Quaternion::Normalized() const {
  const detail::QuatD q = detail::ToD(*this);
  const double n = detail::Norm(q);
  if (!(n > Mathf::Epsilon)) return Identity();
  return detail::ToF(detail::Scaled(q, 1.0 / n));
}

inline Quaternion Quaternion::Euler(float x, float y, float z) {
  const double hx = 0.5 * x * detail::kDeg2Rad;
  const double hy = 0.5 * y * detail::kDeg2Rad;
  const double hz = 0.5 * z * detail::kDeg2Rad;
  const double sx = std::sin(hx), cx = std::cos(hx);
  const double sy = std::sin(hy), cy = std::cos(hy);
  const double sz = std::sin(hz), cz = std::cos(hz);
  // Closed form of the yaw * pitch * roll product, evaluated in double to avoid rounding twice.
  return detail::ToF({cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
                      cy * cx * sz - sy * sx * cz, cy * cx * cz + sy * sx * sz});
}

inline Vector3 Quaternion::EulerAngles() const {
  using detail::QuatD;
  QuatD q = detail::ToD(*this);
  const double n = detail::Norm(q);
  if (!(n > 0.0)) return Vector3::Zero();
  q = detail::Scaled(q, 1.0 / n);

  // Rotation matrix entries of R = Ry * Rx * Rz that isolate each angle.
  const double m00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
  const double m02 = 2.0 * (q.x * q.z + q.y * q.w);
  const double m10 = 2.0 * (q.x * q.y + q.z * q.w);
  const double m11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
  const double m12 = 2.0 * (q.y * q.z - q.x * q.w);
  const double m20 = 2.0 * (q.x * q.z - q.y * q.w);
  const double m22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);

  const double sinPitch = -m12;
  const double cosPitch = std::sqrt(m10 * m10 + m11 * m11);
  double pitch, yaw, roll;
  // In double precision the entries are exact enough to separate yaw from roll almost up to the
  // pole. Only when cos(pitch) is at the level of float rounding of the input is the split
  // arbitrary; folding roll into yaw there costs at most a few cosPitch radians.
  if (cosPitch < 1e-6) {
    pitch = sinPitch > 0.0 ? 90.0 : -90.0;
    yaw = std::atan2(-m20, m00) * detail::kRad2Deg;
    roll = 0.0;
  } else {
    pitch = std::atan2(sinPitch, cosPitch) * detail::kRad2Deg;
    yaw = std::atan2(m02, m22) * detail::kRad2Deg;
    roll = std::atan2(m10, m11) * detail::kRad2Deg;
  }
  return {detail::WrapDegrees360(pitch), detail::WrapDegrees360(yaw), detail::WrapDegrees360(roll)};
}

inline Quaternion Quaternion::AngleAxis(float angleDegrees, Vector3 axis) {
  const double len =
      std::sqrt(double{axis.x} * axis.x + double{axis.y} * axis.y + double{axis.z} * axis.z);
  if (!(len > Vector3::kNormalizeEpsilon)) return Identity();
  const double half = 0.5 * angleDegrees * detail::kDeg2Rad;
  const double s = std::sin(half) / len;
  return detail::ToF({axis.x * s, axis.y * s, axis.z * s, std::cos(half)});
}

inline void Quaternion::ToAngleAxis(float& angleDegrees, Vector3& axis) const {
  const Quaternion q = Normalized();
  const double s = std::sqrt(double{q.x} * q.x + double{q.y} * q.y + double{q.z} * q.z);
  if (s < 1e-7) {
    angleDegrees = 0.0f;
    axis = Vector3::Right();
    return;
  }
  angleDegrees = static_cast<float>(2.0 * std::atan2(s, double{q.w}) * detail::kRad2Deg);
  axis = {static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)};
}

inline Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 f = from.Normalized();
  const Vector3 t = to.Normalized();
  if (f == Vector3::Zero() || t == Vector3::Zero()) return Identity();
  const float d = Vector3::Dot(f, t);
  if (d < -1.0f + 1e-6f) {
    Vector3 axis = Vector3::Cross(Vector3::Right(), f);
    if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), f);
    axis.Normalize();
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  const Vector3 c = Vector3::Cross(f, t);
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

inline Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.Normalized();
  if (f == Vector3::Zero()) return Identity();
  Vector3 r = Vector3::Cross(up.Normalized(), f);
  if (r.Magnitude() < 1e-5f) return FromToRotation(Vector3::Forward(), f);
  r.Normalize();
  return detail::FromBasis(r, Vector3::Cross(f, r), f);
}

inline Quaternion Quaternion::Inverse(Quaternion q) {
  const Quaternion n = q.Normalized();
  return {-n.x, -n.y, -n.z, n.w};
}

inline float Quaternion::Angle(Quaternion a, Quaternion b) {
  // atan2 on the relative rotation stays accurate for tiny angles, where acos(dot) loses about
  // half the significant digits. The ratio is scale invariant, so no normalisation is needed.
  const detail::QuatD r = detail::Mul(detail::Conj(detail::ToD(a)), detail::ToD(b));
  const double s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
  return static_cast<float>(2.0 * std::atan2(s, std::abs(r.w)) * detail::kRad2Deg);
}

inline Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  using detail::QuatD;
  const QuatD qa = detail::ToD(a.Normalized());
  QuatD qb = detail::ToD(b.Normalized());
  double d = detail::DotD(qa, qb);
  if (d < 0.0) {
    qb = detail::Scaled(qb, -1.0);
    d = -d;
  }
  double wa = 1.0 - t;
  double wb = t;
  // Nearly parallel: sin(theta) is too small to divide by, and lerp is exact enough there.
  if (d < 1.0 - 1e-7) {
    const double theta = std::acos(d);
    const double sinTheta = std::sin(theta);
    wa = std::sin((1.0 - t) * theta) / sinTheta;
    wb = std::sin(t * theta) / sinTheta;
  }
  QuatD r{qa.x * wa + qb.x * wb, qa.y * wa + qb.y * wb, qa.z * wa + qb.z * wb,
          qa.w * wa + qb.w * wb};
  const double n = detail::Norm(r);
  if (!(n > 0.0)) return Identity();
  return detail::ToF(detail::Scaled(r, 1.0 / n));
}

inline Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

inline Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  const float wa = 1.0f - t;
  const float wb = t * sign;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb}
      .Normalized();
}

inline Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

inline Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

inline Vector3 Quaternion::Forward() const {
  return *this * Vector3::Forward();
}
inline Vector3 Quaternion::Up() const {
  return *this * Vector3::Up();
}
inline Vector3 Quaternion::Right() const {
  return *this * Vector3::Right();
}

inline std::ostream& operator<<(std::ostream& os, Quaternion q) {
  // More digits than vectors: components of nearby rotations differ only in later decimals.
  std::ostringstream s;
  s << std::fixed << std::setprecision(5) << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w
    << ')';
  return os << s.str();
}

}  // namespace engine

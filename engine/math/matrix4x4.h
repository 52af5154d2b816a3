#pragma once

#include <array>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

// A 4x4 matrix acting on column vectors (p' = M * p), for transforms, skinning and the renderer.
// Stored column-major, m[column * 4 + row], so Data() goes to glUniformMatrix4fv untransposed;
// read and write elements through (row, column).
struct Matrix4x4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& operator()(int row, int column) { return m[column * 4 + row]; }
  float operator()(int row, int column) const { return m[column * 4 + row]; }
  const float* Data() const { return m.data(); }

  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 Translation(Vector3 t);
  static Matrix4x4 Rotation(Quaternion q);
  static Matrix4x4 Scale(Vector3 s);
  // Scale, then rotate, then translate.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  // The inverse of a rigid pose: what a camera at `position` facing `rotation` sees.
  static Matrix4x4 View(Vector3 position, Quaternion rotation);
  // Left-handed: +Z into the screen; depth maps [near, far] to [-1, 1]. fov is vertical, degrees.
  static Matrix4x4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
  // Pixels with the origin at the top left, y down, to clip space.
  static Matrix4x4 OrthographicPixels(float width, float height);

  Vector3 MultiplyPoint(Vector3 p) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
            a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
            a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
  }
  Vector3 MultiplyVector(Vector3 v) const {
    const Matrix4x4& a = *this;
    return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
            a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
            a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
  }
  // x, y, z after the perspective divide, and w before it.
  Vector3 Project(Vector3 p, float* w = nullptr) const;
  // The inverse of an affine matrix; a singular one gives the identity.
  Matrix4x4 InverseAffine() const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
};

}  // namespace engine

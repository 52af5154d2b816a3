#pragma once

#include <array>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine::desktop {

// A 4x4 matrix in column-major order, as OpenGL takes it: m[column * 4 + row].
struct Matrix4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  float& operator()(int row, int column) { return m[column * 4 + row]; }
  float operator()(int row, int column) const { return m[column * 4 + row]; }

  static Matrix4 Identity() { return {}; }
  static Matrix4 Translation(Vector3 t);
  static Matrix4 Rotation(Quaternion q);
  static Matrix4 Scale(Vector3 s);
  static Matrix4 TRS(Vector3 t, Quaternion r, Vector3 s);
  // The inverse of a rigid pose: what a camera at `position` facing `rotation` sees.
  static Matrix4 View(Vector3 position, Quaternion rotation);
  // Left-handed: +Z into the screen; depth maps [near, far] to [-1, 1]. fov is vertical, degrees.
  static Matrix4 Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane);
  // Pixels with the origin at the top left, y down, to clip space.
  static Matrix4 OrthographicPixels(float width, float height);

  Vector3 MultiplyPoint(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  // x, y, z after the perspective divide, and w before it.
  Vector3 Project(Vector3 p, float* w = nullptr) const;
};

Matrix4 operator*(const Matrix4& a, const Matrix4& b);

}  // namespace engine::desktop

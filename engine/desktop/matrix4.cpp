/*
 * Builds the 4x4 transforms that place, view and project geometry, multiplies them and applies
 * them to points. Vectors are columns, so in a * b the right-hand matrix acts first and a
 * projection stands left of a view. The builders start from the identity a default Matrix4 holds
 * and write only the cells that differ. MultiplyPoint and MultiplyVector ignore the bottom row, so
 * a perspective matrix needs Project.
 */
#include "engine/desktop/matrix4.h"

#include <cmath>

namespace engine::desktop {

Matrix4 operator*(const Matrix4& a, const Matrix4& b) {
  Matrix4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, c);
      r(row, c) = sum;
    }
  }
  return r;
}

Matrix4 Matrix4::Translation(Vector3 t) {
  Matrix4 r;
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

Matrix4 Matrix4::Rotation(Quaternion q) {
  // The columns are the images of the basis vectors, which keeps this in step with q * v.
  const Vector3 x = q * Vector3::Right();
  const Vector3 y = q * Vector3::Up();
  const Vector3 z = q * Vector3::Forward();
  Matrix4 r;
  r(0, 0) = x.x;
  r(1, 0) = x.y;
  r(2, 0) = x.z;
  r(0, 1) = y.x;
  r(1, 1) = y.y;
  r(2, 1) = y.z;
  r(0, 2) = z.x;
  r(1, 2) = z.y;
  r(2, 2) = z.z;
  return r;
}

Matrix4 Matrix4::Scale(Vector3 s) {
  Matrix4 r;
  r(0, 0) = s.x;
  r(1, 1) = s.y;
  r(2, 2) = s.z;
  return r;
}

// Equals Translation(t) * Rotation(q) * Scale(s) without the two products: a scale on the right
// multiplies whole columns.
Matrix4 Matrix4::TRS(Vector3 t, Quaternion q, Vector3 s) {
  Matrix4 r = Rotation(q);
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= s.x;
    r(row, 1) *= s.y;
    r(row, 2) *= s.z;
  }
  r(0, 3) = t.x;
  r(1, 3) = t.y;
  r(2, 3) = t.z;
  return r;
}

Matrix4 Matrix4::View(Vector3 position, Quaternion rotation) {
  // Transposed rotation, then the rotated negative translation.
  const Matrix4 rot = Rotation(rotation);
  Matrix4 r;
  for (int row = 0; row < 3; ++row) {
    for (int c = 0; c < 3; ++c) r(row, c) = rot(c, row);
  }
  // r holds only the transposed rotation here, and the camera's own position must land on the
  // origin.
  const Vector3 t = r.MultiplyVector(position);
  r(0, 3) = -t.x;
  r(1, 3) = -t.y;
  r(2, 3) = -t.z;
  return r;
}

Matrix4 Matrix4::Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
  const float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
  Matrix4 r;
  // The identity's 1 at (3, 3) has to go, or w would be z + 1 instead of z.
  r.m.fill(0.0f);
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // With near 1 and far 3 the two terms are 2 and -3: z = 1 gives -1 / 1 = -1, z = 3 gives 3 / 3 =
  // 1. The planes must differ.
  r(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
  r(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
  r(3, 2) = 1.0f;
  return r;
}

Matrix4 Matrix4::OrthographicPixels(float width, float height) {
  Matrix4 r;
  r(0, 0) = 2.0f / width;
  // At height 100, y = 0 gives 1 and y = 100 gives -1.
  r(1, 1) = -2.0f / height;
  r(2, 2) = -1.0f;
  r(0, 3) = -1.0f;
  r(1, 3) = 1.0f;
  return r;
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
  const Matrix4& a = *this;
  return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
          a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
          a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

Vector3 Matrix4::MultiplyVector(Vector3 v) const {
  const Matrix4& a = *this;
  return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z,
          a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
          a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
}

Vector3 Matrix4::Project(Vector3 p, float* wOut) const {
  const Matrix4& a = *this;
  const Vector3 v = MultiplyPoint(p);
  const float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
  if (wOut) *wOut = w;
  // With w at 0 the point comes back undivided; a negative w still divides, which mirrors the
  // point, so callers tell that case by wOut.
  return w != 0.0f ? v / w : v;
}

}  // namespace engine::desktop

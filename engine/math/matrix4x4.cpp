/*
 * Builds pose, camera and projection matrices, and multiplies, projects through and inverts them.
 * The builders start from the default identity and write only the elements that differ, so the
 * untouched bottom row stays 0, 0, 0, 1; Perspective clears everything first because its bottom
 * row differs. Translation lives in column 3.
 */
#include "engine/math/matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a(row, k) * b(k, c);
      r(row, c) = sum;
    }
  }
  return r;
}

Matrix4x4 Matrix4x4::Translation(Vector3 t) {
  Matrix4x4 r;
  for (int row = 0; row < 3; ++row) r(row, 3) = t[row];
  return r;
}

Matrix4x4 Matrix4x4::Rotation(Quaternion q) {
  // The columns are the images of the basis vectors, which keeps this in step with q * v.
  const Vector3 axes[3] = {q * Vector3::Right(), q * Vector3::Up(), q * Vector3::Forward()};
  Matrix4x4 r;
  for (int c = 0; c < 3; ++c) {
    for (int row = 0; row < 3; ++row) r(row, c) = axes[c][row];
  }
  return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
  Matrix4x4 r;
  for (int i = 0; i < 3; ++i) r(i, i) = s[i];
  return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  // Scaling whole columns gives Rotation * Scale without a full product; scaling rows instead
  // would apply the scale after the rotation.
  Matrix4x4 r = Rotation(rotation);
  for (int row = 0; row < 3; ++row) {
    r(row, 0) *= scale.x;
    r(row, 1) *= scale.y;
    r(row, 2) *= scale.z;
    r(row, 3) = position[row];
  }
  return r;
}

Matrix4x4 Matrix4x4::View(Vector3 position, Quaternion rotation) {
  // Transposed rotation, then the rotated negative translation.
  const Matrix4x4 rot = Rotation(rotation);
  Matrix4x4 r;
  for (int row = 0; row < 3; ++row) {
    for (int c = 0; c < 3; ++c) r(row, c) = rot(c, row);
  }
  // The inverse of p' = R * p + position is R^T * p' - R^T * position. With no rotation and
  // position (0, 0, -10), the world origin lands at z = 10.
  const Vector3 t = r.MultiplyVector(position);
  r(0, 3) = -t.x;
  r(1, 3) = -t.y;
  r(2, 3) = -t.z;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float nearPlane, float farPlane) {
  const float f = 1.0f / std::tan(fovDegrees * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 r;
  r.m.fill(0.0f);
  r(0, 0) = f / aspect;
  r(1, 1) = f;
  // With near 1 and far 3 these two terms are 2 and -3: z = 1 gives (2 - 3) / 1 = -1, and z = 3
  // gives (6 - 3) / 3 = 1.
  r(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
  r(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
  // Copies view-space z into w, so the later divide shrinks distant points.
  r(3, 2) = 1.0f;
  return r;
}

Matrix4x4 Matrix4x4::OrthographicPixels(float width, float height) {
  Matrix4x4 r;
  r(0, 0) = 2.0f / width;
  r(1, 1) = -2.0f / height;
  r(2, 2) = -1.0f;
  r(0, 3) = -1.0f;
  r(1, 3) = 1.0f;
  return r;
}

Vector3 Matrix4x4::Project(Vector3 p, float* wOut) const {
  const Matrix4x4& a = *this;
  const Vector3 v = MultiplyPoint(p);
  const float w = a(3, 0) * p.x + a(3, 1) * p.y + a(3, 2) * p.z + a(3, 3);
  if (wOut) *wOut = w;
  // At w = 0 the undivided point is returned, so callers that care must check wOut.
  return w != 0.0f ? v / w : v;
}

Matrix4x4 Matrix4x4::InverseAffine() const {
  const Matrix4x4& src = *this;
  const float a = src(0, 0), b = src(0, 1), c = src(0, 2);
  const float d = src(1, 0), e = src(1, 1), f = src(1, 2);
  const float g = src(2, 0), h = src(2, 1), i = src(2, 2);
  const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  // The threshold is absolute and so depends on scale: a uniform scale of 0.00001 has determinant
  // 1e-15 and counts as singular.
  if (std::abs(det) < 1e-12f) return Identity();
  const float s = 1.0f / det;
  Matrix4x4 r;
  // Transposed cofactors over the determinant invert the upper 3x3; the bottom row of the source
  // is never read.
  r(0, 0) = (e * i - f * h) * s;
  r(0, 1) = (c * h - b * i) * s;
  r(0, 2) = (b * f - c * e) * s;
  r(1, 0) = (f * g - d * i) * s;
  r(1, 1) = (a * i - c * g) * s;
  r(1, 2) = (c * d - a * f) * s;
  r(2, 0) = (d * h - e * g) * s;
  r(2, 1) = (b * g - a * h) * s;
  r(2, 2) = (a * e - b * d) * s;
  const Vector3 inv = r.MultiplyVector({src(0, 3), src(1, 3), src(2, 3)});
  r(0, 3) = -inv.x;
  r(1, 3) = -inv.y;
  r(2, 3) = -inv.z;
  return r;
}

}  // namespace engine

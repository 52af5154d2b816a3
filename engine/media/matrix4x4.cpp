/*
 * Builds, multiplies and inverts affine matrices whose translation sits in the last column.
 * Because they act on column vectors, the right-hand factor of a product applies first, and
 * LocalToWorldMatrix relies on this to climb the parent chain.
 */
#include "engine/media/matrix4x4.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4x4 r;
  // The rotated axes become the columns, each scaled by its own component, so scaling happens
  // before rotation.
  const Vector3 x = rotation * Vector3::Right();
  const Vector3 y = rotation * Vector3::Up();
  const Vector3 z = rotation * Vector3::Forward();
  for (int row = 0; row < 3; ++row) {
    r.m[row][0] = x[row] * scale.x;
    r.m[row][1] = y[row] * scale.y;
    r.m[row][2] = z[row] * scale.z;
    r.m[row][3] = position[row];
  }
  return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
      r.m[i][j] = sum;
    }
  }
  return r;
}

Matrix4x4 Matrix4x4::InverseAffine() const {
  const float a = m[0][0], b = m[0][1], c = m[0][2];
  const float d = m[1][0], e = m[1][1], f = m[1][2];
  const float g = m[2][0], h = m[2][1], i = m[2][2];
  const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  // The determinant is the product of the scales, so an object flattened to 0 on one axis ends
  // here.
  if (std::abs(det) < 1e-12f) return Identity();
  const float s = 1.0f / det;
  Matrix4x4 r;
  r.m[0][0] = (e * i - f * h) * s;
  r.m[0][1] = (c * h - b * i) * s;
  r.m[0][2] = (b * f - c * e) * s;
  r.m[1][0] = (f * g - d * i) * s;
  r.m[1][1] = (a * i - c * g) * s;
  r.m[1][2] = (c * d - a * f) * s;
  r.m[2][0] = (d * h - e * g) * s;
  r.m[2][1] = (b * g - a * h) * s;
  r.m[2][2] = (a * e - b * d) * s;
  const Vector3 t{m[0][3], m[1][3], m[2][3]};
  // The inverse must undo the translation after the 3x3 part is inverted: for scale 2 and
  // translation 6 it has scale 0.5 and translation -3.
  const Vector3 inv = r.MultiplyVector(t);
  r.m[0][3] = -inv.x;
  r.m[1][3] = -inv.y;
  r.m[2][3] = -inv.z;
  return r;
}

Matrix4x4 LocalToWorldMatrix(const Transform& transform) {
  const Matrix4x4 local =
      Matrix4x4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
  const Transform* parent = transform.Parent();
  // The parent goes on the left, so a point passes through the local matrix first.
  return parent ? LocalToWorldMatrix(*parent) * local : local;
}

}  // namespace engine

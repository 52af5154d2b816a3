#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Transform;

// An affine transform as a 4x4 matrix (row-major, acting on column vectors), for skinning and
// the renderer.
struct Matrix4x4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 Identity() { return {}; }
  // Scale, then rotate, then translate.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

  Vector3 MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
  }
  Vector3 MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  // The inverse of an affine matrix; a singular one gives the identity.
  Matrix4x4 InverseAffine() const;

  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
};

// The object's local-to-world matrix, from its chain of parents.
Matrix4x4 LocalToWorldMatrix(const Transform& transform);

}  // namespace engine

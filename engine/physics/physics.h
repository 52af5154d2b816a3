#pragma once

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0.0f;

  Rigidbody* rigidbody() const;
};

// Queries on the active scene's physics world. They see colliders where the last
// synchronisation put them (each fixed step begins with one; SyncTransforms forces one).
class Physics {
 public:
  // The closest solid collider along the ray; triggers are ignored, and so is a collider the ray
  // starts inside or on.
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit);

  // Brings every transform change into the world now.
  static void SyncTransforms();
};

}  // namespace engine

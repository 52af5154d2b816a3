#pragma once

#include <memory>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/math/vector3.h"

namespace engine {

struct RaycastHit;
namespace physics_detail {
class WorldImpl;
}

// The physics world of one scene (scene.Service<PhysicsWorld>()), created when its first collider
// or rigid body is enabled. Gravity is (0, -9.81, 0).
class PhysicsWorld final : public SceneService {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  Vector3 Gravity() const;
  void SetGravity(Vector3 gravity);

  // One fixed step: synchronise transforms, simulate, write dynamic bodies back to their
  // transforms, then call the trigger enters and exits that began or ended.
  void Step(float step);
  void SyncTransforms();
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit) const;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;
  std::unique_ptr<physics_detail::WorldImpl> _impl;
};

// Steps the active scene's physics world in the runtime's fixed steps.
class PhysicsSystem final : public RuntimeSystem {
 public:
  void FixedStep(float step) override;
};

}  // namespace engine

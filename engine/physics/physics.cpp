/*
 * Forwards ray queries, synchronisation and the fixed step to the physics world of the active
 * scene. The world is looked up on each call, so a change of active scene takes effect at once; in
 * a scene without one, rays miss and the other calls do nothing.
 */
#include "engine/physics/physics.h"

#include "engine/core/scene_manager.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody* RaycastHit::rigidbody() const {
  return collider ? collider->AttachedRigidbody() : nullptr;
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance) {
  const PhysicsWorld* world = SceneManager::GetActiveScene().FindService<PhysicsWorld>();
  return world && world->Raycast(origin, direction, maxDistance, nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) {
  // Cleared first, so that a miss does not leave an earlier hit behind.
  hit = RaycastHit{};
  const PhysicsWorld* world = SceneManager::GetActiveScene().FindService<PhysicsWorld>();
  return world && world->Raycast(origin, direction, maxDistance, &hit);
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* world = SceneManager::GetActiveScene().FindService<PhysicsWorld>()) {
    world->SyncTransforms();
  }
}

void PhysicsSystem::FixedStep(float step) {
  if (PhysicsWorld* world = SceneManager::GetActiveScene().FindService<PhysicsWorld>()) {
    world->Step(step);
  }
}

}  // namespace engine

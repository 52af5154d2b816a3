#pragma once

// Private to engine/physics: the only header that includes Bullet. Nothing outside this folder
// may include it (the rest of the project does not even have Bullet on its include path).

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
struct RaycastHit;

namespace physics_detail {

inline btVector3 ToBt(Vector3 v) {
  return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
  return {q.x(), q.y(), q.z(), q.w()};
}

// Broadphase groups. Each mask lists the groups an object meets; rays and capsule sweeps are
// the query group, which triggers leave out.
enum Group : int {
  kStatic = 1 << 6,
  kTrigger = 1 << 7,
  kDynamic = 1 << 8,
  kKinematic = 1 << 9,
  kCapsule = 1 << 10,
  kQuery = 1 << 11,
};
inline constexpr int kSolidGroups = kStatic | kDynamic | kKinematic | kCapsule;

// What a Bullet collision object stands for (its user index); its user pointer is the Collider
// or the Rigidbody.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

struct Pose {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale = Vector3::One();
};
Pose ReadPose(const Transform& transform);
bool SamePlace(const Pose& a, const Pose& b);

// The closest solid hit of a capsule sweep.
struct SweepHit {
  bool hit = false;
  float distance = 0.0f;
  Vector3 point;
  Vector3 normal;
  Collider* collider = nullptr;
};

// Calls `call(behaviour)` for every behaviour of the object, enabled or not, so that a contact
// can switch a behaviour on. Index loop: a callback may add components.
template <class F>
void NotifyBehaviours(GameObject& object, const char* step, F&& call) {
  const auto& components = object.Components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(components[i].get())) {
      CallGuarded(*behaviour, step, [&] { call(*behaviour); });
    }
  }
}

class WorldImpl {
 public:
  WorldImpl();
  ~WorldImpl();
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  Vector3 Gravity() const;
  void SetGravity(Vector3 gravity);

  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  // The collider's shape or trigger flag changed: place it anew, keeping its trigger overlaps.
  void ReplaceCollider(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  // Mass or kinematic flag changed.
  void RefreshBody(Rigidbody& body);

  void SyncTransforms();
  void Step(float step);
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit* hit) const;

  // Where Bullet puts the collider's shape for an object at `pose`.
  static btTransform ShapeTransform(const Collider& collider, const Pose& pose);
  // Builds the shape if its settings or the object's scale changed. Never while Bullet uses it.
  static void EnsureShape(Collider& collider, Vector3 scale);
  static void ApplyMass(Rigidbody& body);

  // Capsule support for CharacterController::Move.
  SweepHit Sweep(const CharacterController& capsule, Vector3 from, Vector3 direction,
                 float distance) const;
  // Where the capsule centred at `center` stands once pushed out of every solid it overlaps.
  Vector3 Depenetrate(CharacterController& capsule, Vector3 center);
  // The capsule's object moved: bring its collision object along at once.
  void PlaceCapsule(CharacterController& capsule);

 private:
  struct TriggerPair;
  struct TriggerEvent;

  void Place(Collider& collider);
  void Unplace(Collider& collider);
  void AddStandalone(Collider& collider, const Pose& pose);
  void RemoveStandalone(Collider& collider);
  void AttachToBody(Rigidbody& body, Collider& collider);
  void DetachFromBody(Collider& collider);
  void InsertBody(Rigidbody& body);
  void WithdrawBody(Rigidbody& body);
  void SyncCollider(Collider& collider);
  void SyncBody(Rigidbody& body);
  void WriteBack();
  void WakeAround(const btCollisionObject& object);
  void FindTriggerPairs();
  void DispatchTriggerEvents();
  Collider* ColliderAt(const btCollisionObject& object, int childIndex) const;
  float RayLimit(Vector3 origin, float maxDistance) const;

  btDefaultCollisionConfiguration _configuration;
  btCollisionDispatcher _dispatcher;
  btDbvtBroadphase _broadphase;
  btSequentialImpulseConstraintSolver _solver;
  btDiscreteDynamicsWorld _world;

  std::vector<Collider*> _colliders;  // registered, in registration order
  std::vector<Rigidbody*> _bodies;
  std::vector<TriggerPair> _pairs;  // overlapping now, sorted
  std::vector<TriggerPair> _found;
  std::vector<TriggerEvent> _events;
  std::uint32_t _nextRegistration = 1;
};

}  // namespace physics_detail

// The Bullet side of one collider.
struct ColliderBody {
  // Storage a triangle mesh shape points into; declared first so that it outlives the shape.
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  std::unique_ptr<btCollisionShape> shape;
  Vector3 shapeScale = Vector3::One();
  bool shapeDirty = true;

  // A standalone (static, trigger or capsule) collider's own collision object.
  std::unique_ptr<btCollisionObject> object;
  bool inWorld = false;
  physics_detail::Pose pose;  // as last given to Bullet

  physics_detail::WorldImpl* world = nullptr;  // while registered
  std::uint32_t registration = 0;              // new for every registration
  Rigidbody* carrier = nullptr;                // the body it is a part of, if any
};

// The Bullet side of one rigid body.
struct RigidbodyBody {
  RigidbodyBody();
  btCompoundShape compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> parts;
  physics_detail::Pose pose;
  physics_detail::WorldImpl* world = nullptr;
  bool inWorld = false;
};

}  // namespace engine

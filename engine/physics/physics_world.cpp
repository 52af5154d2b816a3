/*
 * Runs one Bullet world for the engine's colliders, rigid bodies and character capsules. A
 * collider is placed either as a child of a Rigidbody's compound shape or as a Bullet object of
 * its own, and is taken out and placed again when its shape, role or body changes. A step copies
 * transforms in, simulates, copies dynamic bodies back, compares trigger overlaps with those of
 * the step before and then calls the behaviours. Stored poses tell a transform moved from outside
 * from one the simulation wrote. Rays and sweeps read the same world through their own filter
 * group.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_allocations.h"
#include "engine/physics/bullet_bridge.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace physics_detail {
namespace {

constexpr float kFriction = 0.6f;
// A ray hit closer to the origin than this is the ray starting inside or on that collider.
constexpr float kRayStartTolerance = 1e-4f;

bool IsCapsule(const Collider& collider) {
  return dynamic_cast<const CharacterController*>(&collider) != nullptr;
}

// Solid colliders that a rigid body on the same object carries.
bool IsBodyPart(const Collider& collider) {
  // A trigger, a capsule or a mesh gets its own Bullet object even when a Rigidbody sits beside
  // it.
  return !collider.IsTrigger() && !IsCapsule(collider) &&
         dynamic_cast<const MeshCollider*>(&collider) == nullptr;
}

int GroupOf(const btCollisionObject& object) {
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  return proxy ? proxy->m_collisionFilterGroup : 0;
}

// Wakes every dynamic body whose box meets the given one.
struct WakeBodies final : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (auto* body = btRigidBody::upcast(object); body && !body->isStaticOrKinematicObject()) {
      body->activate(true);
    }
    return true;
  }
};

// The closest hit of a ray, skipping the colliders it starts in or on.
struct ClosestSolidRay final : btCollisionWorld::RayResultCallback {
  explicit ClosestSolidRay(float length) : length(length) {
    m_collisionFilterGroup = kQuery;
    m_collisionFilterMask = kSolidGroups;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                           bool normalInWorldSpace) override {
    // Returning the fraction unchanged lets the search go on to what lies behind. With a length of
    // 10, a hit at fraction 0.000005 is 0.00005 away and is skipped.
    if (result.m_hitFraction * length <= kRayStartTolerance) return m_closestHitFraction;
    if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : result.m_collisionObject->getWorldTransform().getBasis() *
                                      result.m_hitNormalLocal;
    // For a compound this is the child's index, which ColliderAt turns into a collider; for a mesh
    // it is a triangle's index, which ColliderAt does not use.
    child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return m_closestHitFraction;
  }
  float length;
  btVector3 normal{0, 0, 0};
  int child = -1;
};

// The closest solid that a swept capsule runs into. Surfaces it only touches while moving
// along or away from them do not stop it.
struct ClosestSolidSweep final : btCollisionWorld::ConvexResultCallback {
  ClosestSolidSweep(const btCollisionObject* self, const btVector3& direction)
      : self(self), direction(direction) {
    m_collisionFilterGroup = kQuery;
    m_collisionFilterMask = kSolidGroups;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    // The capsule's own object sits where the sweep starts and would otherwise be tested too.
    return proxy->m_clientObject != self && ConvexResultCallback::needsCollision(proxy);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                           bool normalInWorldSpace) override {
    btVector3 n = normalInWorldSpace ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                           result.m_hitNormalLocal;
    // Too short to normalise, so it gives no usable direction.
    if (n.length2() < 1e-12f) return m_closestHitFraction;
    n.normalize();
    // Both vectors have unit length here if the caller's direction has. Moving along (1, 0, 0), a
    // floor with normal (0, 1, 0) gives 0 and is passed over, while a wall with normal (-1, 0, 0)
    // gives -1 and stops the sweep.
    if (n.dot(direction) > -1e-4f) return m_closestHitFraction;
    if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    object = result.m_hitCollisionObject;
    normal = n;
    point = result.m_hitPointLocal;  // world space for sweeps
    child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return m_closestHitFraction;
  }
  const btCollisionObject* self;
  btVector3 direction;
  const btCollisionObject* object = nullptr;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};
  int child = -1;
};

// Sums the smallest push that takes an object out of everything it overlaps.
struct PushOut final : btCollisionWorld::ContactResultCallback {
  explicit PushOut(const btCollisionObject* self) : self(self) {
    m_collisionFilterGroup = kQuery;
    m_collisionFilterMask = kSolidGroups;
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet reports overlap as a negative distance; contacts that are merely near need no push.
    const btScalar depth = -point.getDistance();
    if (depth <= 0) return 0;
    // The normal on B points towards A.
    const btVector3 n =
        wrap0->getCollisionObject() == self ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    // Adds just the part of the depth that the push so far does not cover along this normal. Two
    // floor contacts of depth 0.1 and 0.15 with the same normal thus give 0.15, not 0.25.
    const btScalar covered = push.dot(n);
    if (depth > covered) push += n * (depth - covered);
    return 0;
  }
  const btCollisionObject* self;
  btVector3 push{0, 0, 0};
};

}  // namespace

Pose ReadPose(const Transform& transform) {
  return {transform.Position(), transform.Rotation(), transform.LossyScale()};
}

// Leaves the scale out, because a new scale calls for a new shape and not for a move. The rotation
// is compared by component, so a quaternion and its negation count as different places.
bool SamePlace(const Pose& a, const Pose& b) {
  return a.position == b.position && a.rotation.x == b.rotation.x && a.rotation.y == b.rotation.y &&
         a.rotation.z == b.rotation.z && a.rotation.w == b.rotation.w;
}

// One trigger and one collider overlapping it. The ids alone decide order and equality; the
// pointers are carried along for the callbacks.
struct WorldImpl::TriggerPair {
  std::uint64_t triggerId;
  std::uint64_t otherId;
  Collider* trigger;
  Collider* other;

  // Instance ids, not addresses: the order of the calls must not change from run to run.
  friend bool operator<(const TriggerPair& a, const TriggerPair& b) {
    return a.triggerId != b.triggerId ? a.triggerId < b.triggerId : a.otherId < b.otherId;
  }
  friend bool operator==(const TriggerPair& a, const TriggerPair& b) {
    return a.triggerId == b.triggerId && a.otherId == b.otherId;
  }
};

// An enter or exit waiting for dispatch. The registration numbers are those at the time the event
// was found, so DispatchTriggerEvents can tell whether either collider has been unregistered
// since.
struct WorldImpl::TriggerEvent {
  Collider* trigger;
  Collider* other;
  std::uint32_t triggerRegistration;
  std::uint32_t otherRegistration;
  bool enter;
};

namespace {

// Bullet's default pools hold 4,096 contact manifolds and as many pair algorithms, 4.4 MB set
// aside for every world; a room of a few dozen colliders touches a few dozen pairs. Pools that
// run out hand out heap memory instead, so a busier scene still works.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

// Bullet's world keeps pointers to the dispatcher, broadphase, solver and configuration given
// here, so these must be built before it and outlive it.
WorldImpl::WorldImpl()
    : _configuration(PoolSizes()),
      _dispatcher(&_configuration),
      _world(&_dispatcher, &_broadphase, &_solver, &_configuration) {
  _world.setGravity(btVector3(0, -9.81f, 0));
  // Static colliders sleep; the ones that move get their boxes updated when they are synced.
  _world.setForceUpdateAllAabbs(false);
  _pairs.reserve(64);
  _found.reserve(64);
  _events.reserve(64);
}

WorldImpl::~WorldImpl() {
  // Scenes disable every component before the world goes; this only guards against leftovers.
  for (Collider* collider : _colliders) {
    ColliderBody& body = *collider->_body;
    if (body.inWorld) _world.removeCollisionObject(body.object.get());
    body.inWorld = false;
    // With this cleared, a later OnDisable finds the collider unregistered and does not call into
    // the freed world.
    body.world = nullptr;
    body.carrier = nullptr;
  }
  for (Rigidbody* rigidbody : _bodies) {
    RigidbodyBody& body = *rigidbody->_body;
    if (body.inWorld) _world.removeRigidBody(body.body.get());
    body.inWorld = false;
    body.world = nullptr;
  }
}

Vector3 WorldImpl::Gravity() const {
  return FromBt(_world.getGravity());
}

void WorldImpl::SetGravity(Vector3 gravity) {
  _world.setGravity(ToBt(gravity));
  // A Bullet body holds its own copy of the gravity, and the world's setter passes over sleeping
  // ones. The loop sets and wakes each registered body, so that one at rest starts to fall the new
  // way.
  for (Rigidbody* rigidbody : _bodies) {
    btRigidBody& body = *rigidbody->_body->body;
    body.setGravity(ToBt(gravity));
    body.activate(true);
  }
}

btTransform WorldImpl::ShapeTransform(const Collider& collider, const Pose& pose) {
  // The capsule stays upright; its centre turns with the object.
  if (IsCapsule(collider)) {
    return btTransform(btQuaternion::getIdentity(),
                       ToBt(pose.position + pose.rotation * collider.ShapeCenter()));
  }
  // Scale comes before rotation, as the centre is given in the object's own space: centre (0, 1,
  // 0) at scale (1, 2, 1) becomes (0, 2, 0) and is then turned.
  const Vector3 offset = pose.rotation * Vector3::Scale(collider.ShapeCenter(), pose.scale);
  return btTransform(ToBt(pose.rotation), ToBt(pose.position + offset));
}

// Builds the shape anew if its settings or the scale changed. The collider must be out of the
// Bullet world and out of any compound by then, since the old shape is freed; the placing code
// calls Unplace first for that reason.
void WorldImpl::EnsureShape(Collider& collider, Vector3 scale) {
  ColliderBody& body = *collider._body;
  if (!body.shapeDirty && body.shapeScale == scale) return;
  // Freed before BuildShape runs, because a mesh build replaces the triangle data the old shape
  // points into. It also leaves the shape null when the build makes none.
  body.shape.reset();
  collider.BuildShape(body, scale);
  body.shapeScale = scale;
  body.shapeDirty = false;
}

// Sets mass, inertia and flags for the body's present kind. InsertBody calls it while the body is
// outside the world, so a change of parts or kind is taken in whenever the body goes back.
void WorldImpl::ApplyMass(Rigidbody& rigidbody) {
  RigidbodyBody& state = *rigidbody._body;
  btRigidBody& body = *state.body;
  if (rigidbody._isKinematic) {
    // A mass of zero makes Bullet mark the body static, so the next statement clears that flag
    // again while setting the kinematic one.
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setCollisionFlags((body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT) &
                           ~btCollisionObject::CF_STATIC_OBJECT);
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    // Inertia comes from the compound of all parts; an empty compound has no extent to compute it
    // from, so it stays zero.
    if (!state.parts.empty()) state.compound.calculateLocalInertia(rigidbody._mass, inertia);
    body.setMassProps(rigidbody._mass, inertia);
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // Forced, because Bullet's ordinary setter does not leave DISABLE_DEACTIVATION, the state a
    // formerly kinematic body is in.
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
  body.updateInertiaTensor();
}

// Registration ---------------------------------------------------------------------------------

void WorldImpl::AddCollider(Collider& collider) {
  ColliderBody& body = *collider._body;
  body.world = this;
  // A fresh number for each registration: a collider disabled and enabled again within a callback
  // no longer matches events queued before.
  body.registration = _nextRegistration++;
  _colliders.push_back(&collider);
  Place(collider);
}

void WorldImpl::RemoveCollider(Collider& collider) {
  Unplace(collider);
  std::erase(_colliders, &collider);
  // The overlaps are forgotten without an exit call. If the collider is enabled again inside the
  // same trigger, the overlap counts as new and gives an enter.
  std::erase_if(
      _pairs, [&](const TriggerPair& p) { return p.trigger == &collider || p.other == &collider; });
  ColliderBody& body = *collider._body;
  body.world = nullptr;
}

// Takes the collider out and places it again with a newly built shape. It stays registered under
// the same number and its trigger pairs are kept, so the swap alone causes no exit or enter.
void WorldImpl::ReplaceCollider(Collider& collider) {
  Unplace(collider);
  collider._body->shapeDirty = true;
  Place(collider);
}

void WorldImpl::Place(Collider& collider) {
  ColliderBody& body = *collider._body;
  const Pose pose = ReadPose(collider.transform());
  EnsureShape(collider, pose.scale);
  body.pose = pose;
  // The collider stays registered but out of the Bullet world, until ReplaceCollider finds a shape
  // to build.
  if (!body.shape) return;  // nothing to collide with yet
  if (IsBodyPart(collider)) {
    Rigidbody* rigidbody = collider.GetComponent<Rigidbody>();
    // A Rigidbody that is not registered here does not carry colliders; the collider then becomes
    // static, and AddBody moves it over later.
    if (rigidbody && rigidbody->_body->world == this) {
      AttachToBody(*rigidbody, collider);
      return;
    }
  }
  AddStandalone(collider, pose);
}

// Undoes whichever placement the collider has. A carried collider has no `inWorld` mark of its
// own, and one without a shape has neither, so nothing happens to it.
void WorldImpl::Unplace(Collider& collider) {
  ColliderBody& body = *collider._body;
  if (body.carrier) {
    DetachFromBody(collider);
  } else if (body.inWorld) {
    RemoveStandalone(collider);
  }
}

void WorldImpl::AddStandalone(Collider& collider, const Pose& pose) {
  ColliderBody& body = *collider._body;
  if (!body.object) body.object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *body.object;
  object.setCollisionShape(body.shape.get());
  object.setUserPointer(&collider);
  object.setUserIndex(kColliderObject);
  object.setFriction(kFriction);
  const btTransform place = ShapeTransform(collider, pose);
  object.setWorldTransform(place);
  object.setInterpolationWorldTransform(place);
  int group = kStatic;
  // Two objects meet only if each one's mask holds the other's group. Static colliders therefore
  // do not pair with each other, and triggers, whose mask lacks kQuery, are not seen by rays and
  // sweeps.
  int mask = kDynamic | kQuery;
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  int activation = ISLAND_SLEEPING;
  if (IsCapsule(collider)) {
    group = kCapsule;
    mask = kTrigger | kQuery;
    flags = btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
    activation = DISABLE_DEACTIVATION;
  } else if (collider.IsTrigger()) {
    group = kTrigger;
    mask = kDynamic | kKinematic | kCapsule;
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Awake, so that a body asleep inside it is still seen after it is enabled again.
    activation = DISABLE_DEACTIVATION;
  }
  object.setCollisionFlags(flags);
  object.forceActivationState(activation);
  _world.addCollisionObject(&object, group, mask);
  body.inWorld = true;
  if (group == kStatic) WakeAround(object);
}

void WorldImpl::RemoveStandalone(Collider& collider) {
  ColliderBody& body = *collider._body;
  btCollisionObject& object = *body.object;
  // Bodies resting on a static collider must notice that it is gone.
  if (GroupOf(object) == kStatic) WakeAround(object);
  _world.removeCollisionObject(&object);
  body.inWorld = false;
}

void WorldImpl::AttachToBody(Rigidbody& rigidbody, Collider& collider) {
  RigidbodyBody& state = *rigidbody._body;
  ColliderBody& body = *collider._body;
  // The body leaves the world while its compound changes, since its box, mass and inertia depend
  // on the parts. InsertBody works them out again at the end.
  WithdrawBody(rigidbody);
  // Scaled but not rotated: the body's own transform supplies the rotation for all its children.
  const Vector3 offset = Vector3::Scale(collider.ShapeCenter(), body.shapeScale);
  // ColliderAt reads this to turn a compound's child back into its collider.
  body.shape->setUserPointer(&collider);
  state.compound.addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(offset)),
                               body.shape.get());
  state.parts.push_back(&collider);
  body.carrier = &rigidbody;
  InsertBody(rigidbody);
}

void WorldImpl::DetachFromBody(Collider& collider) {
  ColliderBody& body = *collider._body;
  Rigidbody& rigidbody = *body.carrier;
  RigidbodyBody& state = *rigidbody._body;
  WithdrawBody(rigidbody);
  state.compound.removeChildShape(body.shape.get());
  std::erase(state.parts, &collider);
  body.carrier = nullptr;
  // Does nothing if that was the last part, so a Rigidbody without colliders stays out of the
  // Bullet world.
  InsertBody(rigidbody);
}

void WorldImpl::InsertBody(Rigidbody& rigidbody) {
  RigidbodyBody& state = *rigidbody._body;
  // RemoveBody relies on the first test: it clears `world`, and detaching the parts then does not
  // put the body back.
  if (state.world != this || state.inWorld || state.parts.empty()) return;
  ApplyMass(rigidbody);
  btRigidBody& body = *state.body;
  const Pose pose = ReadPose(rigidbody.transform());
  const btTransform place(ToBt(pose.rotation), ToBt(pose.position));
  body.setWorldTransform(place);
  body.setInterpolationWorldTransform(place);
  // Remembered as already applied, so the next SyncBody does not take the insertion for a
  // teleport.
  state.pose = pose;
  if (rigidbody._isKinematic) {
    _world.addRigidBody(&body, kKinematic, kDynamic | kTrigger | kQuery);
  } else {
    _world.addRigidBody(&body, kDynamic, kStatic | kDynamic | kKinematic | kTrigger | kQuery);
    body.activate(true);
  }
  state.inWorld = true;
}

void WorldImpl::WithdrawBody(Rigidbody& rigidbody) {
  RigidbodyBody& state = *rigidbody._body;
  if (!state.inWorld) return;
  _world.removeRigidBody(state.body.get());
  state.inWorld = false;
}

void WorldImpl::AddBody(Rigidbody& rigidbody) {
  // Set before the colliders are placed, since Place attaches them only to a body that belongs to
  // this world.
  rigidbody._body->world = this;
  _bodies.push_back(&rigidbody);
  for (Collider* collider : rigidbody.gameObject().GetComponents<Collider>()) {
    const ColliderBody& body = *collider->_body;
    // Colliders registered before the body stand in the world as static ones; they are taken out
    // and placed again as its parts. Disabled colliders are passed over and join when they are
    // enabled.
    if (body.world == this && !body.carrier && IsBodyPart(*collider)) {
      Unplace(*collider);
      Place(*collider);
    }
  }
}

void WorldImpl::RemoveBody(Rigidbody& rigidbody) {
  RigidbodyBody& state = *rigidbody._body;
  WithdrawBody(rigidbody);
  // Cleared before the loop: InsertBody then leaves the body out, and Place makes the former parts
  // static instead of attaching them again.
  state.world = nullptr;
  // A copy, because DetachFromBody erases from `state.parts` while the loop runs.
  const std::vector<Collider*> parts = state.parts;
  for (Collider* collider : parts) {
    DetachFromBody(*collider);
    Place(*collider);
  }
  std::erase(_bodies, &rigidbody);
}

// Takes the body out and puts it back, so that ApplyMass runs again and the filter group matches
// the present kind. A body without parts stays out.
void WorldImpl::RefreshBody(Rigidbody& rigidbody) {
  WithdrawBody(rigidbody);
  InsertBody(rigidbody);
}

// Stepping ---------------------------------------------------------------------------------------

void WorldImpl::SyncTransforms() {
  // Colliders go first: a part with a new scale puts its whole body back at the present pose, and
  // SyncBody then finds nothing left to move.
  for (std::size_t i = 0; i < _colliders.size(); ++i) SyncCollider(*_colliders[i]);
  for (Rigidbody* body : _bodies) SyncBody(*body);
}

void WorldImpl::SyncCollider(Collider& collider) {
  ColliderBody& body = *collider._body;
  const Pose pose = ReadPose(collider.transform());
  if (!(pose.scale == body.shapeScale)) {
    ReplaceCollider(collider);
    return;
  }
  // A carried collider has `inWorld` false and stops here, as its body moves it.
  if (!body.inWorld || SamePlace(pose, body.pose)) return;
  btCollisionObject& object = *body.object;
  const bool isStatic = GroupOf(object) == kStatic;
  // Woken at the old place and again at the new one: bodies resting on the collider lose their
  // support, and sleeping ones may now be in its way.
  if (isStatic) WakeAround(object);
  object.setWorldTransform(ShapeTransform(collider, pose));
  // Needed because the constructor turned off the updating of every box in each step.
  _world.updateSingleAabb(&object);
  if (isStatic) WakeAround(object);
  body.pose = pose;
}

void WorldImpl::SyncBody(Rigidbody& rigidbody) {
  RigidbodyBody& state = *rigidbody._body;
  if (!state.inWorld) return;
  const Transform& transform = rigidbody.transform();
  const Pose pose{transform.Position(), transform.Rotation(), state.pose.scale};
  if (SamePlace(pose, state.pose)) return;
  btRigidBody& body = *state.body;
  const btTransform place(ToBt(pose.rotation), ToBt(pose.position));
  body.setWorldTransform(place);
  // A kinematic body keeps its previous pose there, from which Bullet derives its velocity.
  if (!rigidbody._isKinematic) {
    body.setInterpolationWorldTransform(place);
    body.activate(true);
  }
  _world.updateSingleAabb(&body);
  state.pose = pose;
}

void WorldImpl::WriteBack() {
  for (Rigidbody* rigidbody : _bodies) {
    RigidbodyBody& state = *rigidbody->_body;
    // A kinematic body follows its transform, not the other way round, and a sleeping one has not
    // moved.
    if (!state.inWorld || rigidbody->_isKinematic || !state.body->isActive()) continue;
    const btTransform& place = state.body->getWorldTransform();
    Transform& transform = rigidbody->transform();
    transform.SetPositionAndRotation(FromBt(place.getOrigin()), FromBt(place.getRotation()));
    // Read back, so that the next sync does not take the rounding of a parent for a teleport.
    state.pose.position = transform.Position();
    state.pose.rotation = transform.Rotation();
  }
}

void WorldImpl::Step(float step) {
  SyncTransforms();
  // With no substeps allowed, Bullet advances by `step` in a single go and keeps no leftover time.
  // The results are written back before the trigger calls, so behaviours see the transforms after
  // the step.
  _world.stepSimulation(step, 0);
  WriteBack();
  FindTriggerPairs();
  DispatchTriggerEvents();
}

void WorldImpl::WakeAround(const btCollisionObject& object) {
  btVector3 min;
  btVector3 max;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
  // Widens the box so that bodies resting against the surface, with a small gap between, are found
  // too.
  const btVector3 margin(0.05f, 0.05f, 0.05f);
  WakeBodies wake;
  _broadphase.aabbTest(min - margin, max + margin, wake);
}

// Triggers ---------------------------------------------------------------------------------------

Collider* WorldImpl::ColliderAt(const btCollisionObject& object, int childIndex) const {
  if (object.getUserIndex() == kColliderObject)
    return static_cast<Collider*>(object.getUserPointer());
  if (object.getUserIndex() != kBodyObject) return nullptr;
  const auto* compound = static_cast<const btCompoundShape*>(object.getCollisionShape());
  if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) {
    // Without a usable child index a lone child is the only possible answer; with several the
    // collider is unknown, and null is returned.
    if (compound->getNumChildShapes() != 1) return nullptr;
    childIndex = 0;
  }
  return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

// Gathers the overlaps Bullet found in the last step and queues an event for each difference from
// the step before. Pairs are made per collider, not per body, so two parts of one body entering a
// trigger give two events.
void WorldImpl::FindTriggerPairs() {
  _found.clear();
  const int manifolds = _dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& manifold = *_dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject& a = *manifold.getBody0();
    const btCollisionObject& b = *manifold.getBody1();
    const bool aIsTrigger = GroupOf(a) == kTrigger;
    if (!aIsTrigger && GroupOf(b) != kTrigger) continue;
    for (int j = 0; j < manifold.getNumContacts(); ++j) {
      const btManifoldPoint& point = manifold.getContactPoint(j);
      // A manifold also keeps points that are close but not touching; these do not count as an
      // overlap.
      if (point.getDistance() >= 0) continue;
      Collider* first = ColliderAt(a, point.m_index0);
      Collider* second = ColliderAt(b, point.m_index1);
      if (!first || !second) continue;
      Collider* trigger = aIsTrigger ? first : second;
      Collider* other = aIsTrigger ? second : first;
      _found.push_back({trigger->InstanceId(), other->InstanceId(), trigger, other});
    }
  }
  // Several contacts of one pair give equal entries. Sorting puts them side by side for `unique`
  // and gives the order the merge below depends on.
  std::sort(_found.begin(), _found.end());
  _found.erase(std::unique(_found.begin(), _found.end()), _found.end());

  _events.clear();
  auto event = [](const TriggerPair& pair, bool enter) {
    return TriggerEvent{pair.trigger, pair.other, pair.trigger->_body->registration,
                        pair.other->_body->registration, enter};
  };
  std::size_t oldIndex = 0;
  std::size_t newIndex = 0;
  // Walks both sorted lists together. Old pairs (1, 5) and (2, 5) against new pairs (2, 5) and (3,
  // 5) give an exit for (1, 5), nothing for (2, 5) and an enter for (3, 5).
  while (oldIndex < _pairs.size() || newIndex < _found.size()) {
    if (newIndex == _found.size() ||
        (oldIndex < _pairs.size() && _pairs[oldIndex] < _found[newIndex])) {
      _events.push_back(event(_pairs[oldIndex++], false));
    } else if (oldIndex == _pairs.size() || _found[newIndex] < _pairs[oldIndex]) {
      _events.push_back(event(_found[newIndex++], true));
    } else {
      ++oldIndex;
      ++newIndex;
    }
  }
  // The new pairs become the ones to compare with next time, and the old buffer is kept for reuse.
  _pairs.swap(_found);
}

void WorldImpl::DispatchTriggerEvents() {
  // A callback may disable, enable or teleport colliders: an event whose collider has been
  // unregistered since (even if registered again) is dropped.
  auto current = [this](const Collider& collider, std::uint32_t registration) {
    return collider._body->world == this && collider._body->registration == registration;
  };
  for (std::size_t i = 0; i < _events.size(); ++i) {
    const TriggerEvent event = _events[i];
    if (!current(*event.trigger, event.triggerRegistration) ||
        !current(*event.other, event.otherRegistration)) {
      continue;
    }
    const char* step = event.enter ? "OnTriggerEnter" : "OnTriggerExit";
    auto notify = [&](Collider& receiver, Collider& other) {
      NotifyBehaviours(receiver.gameObject(), step, [&](Behaviour& behaviour) {
        if (event.enter) {
          behaviour.OnTriggerEnter(other);
        } else {
          behaviour.OnTriggerExit(other);
        }
      });
    };
    // The behaviours on the trigger's object are told first, then those on the other object; each
    // side receives the collider of the opposite one.
    notify(*event.trigger, *event.other);
    notify(*event.other, *event.trigger);
  }
  _events.clear();
}

// Queries ----------------------------------------------------------------------------------------

float WorldImpl::RayLimit(Vector3 origin, float maxDistance) const {
  if (std::isfinite(maxDistance)) return maxDistance;
  // An endless ray ends past the farthest corner of everything in the world.
  btVector3 min;
  btVector3 max;
  _broadphase.getBroadphaseAabb(min, max);
  float farthest = 0;
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of `corner` pick the minimum or maximum on each axis: corner 5 is max x, min
    // y, max z.
    const btVector3 point((corner & 1) ? max.x() : min.x(), (corner & 2) ? max.y() : min.y(),
                          (corner & 4) ? max.z() : min.z());
    farthest = std::max(farthest, (point - ToBt(origin)).length());
  }
  return farthest + 1.0f;
}

bool WorldImpl::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                        RaycastHit* hit) const {
  const Vector3 unit = direction.Normalized();
  // Written as a negation so that a NaN distance is refused along with zero and negative ones.
  if (unit == Vector3::Zero() || !(maxDistance > 0) || _colliders.empty()) return false;
  const float length = RayLimit(origin, maxDistance);
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + unit * length);
  ClosestSolidRay ray(length);
  _world.rayTest(from, to, ray);
  if (!ray.hasHit()) return false;
  if (hit) {
    hit->collider = ColliderAt(*ray.m_collisionObject, ray.child);
    // The fraction runs from 0 to 1 over the ray: 0.25 of a length of 20 is a distance of 5.
    hit->distance = ray.m_closestHitFraction * length;
    hit->point = origin + unit * hit->distance;
    hit->normal = FromBt(ray.normal.normalized());
  }
  return true;
}

// Moves the capsule's shape, upright, from `from` along `direction` and returns the first solid in
// the way, or a default SweepHit if there is none. The object itself stays put. `direction` must
// have unit length, or the returned distance would not be in world units.
SweepHit WorldImpl::Sweep(const CharacterController& capsule, Vector3 from, Vector3 direction,
                          float distance) const {
  const ColliderBody& body = *capsule._body;
  const auto* shape = static_cast<const btConvexShape*>(body.shape.get());
  const btVector3 dir = ToBt(direction);
  ClosestSolidSweep sweep(body.object.get(), dir);
  const btTransform start(btQuaternion::getIdentity(), ToBt(from));
  const btTransform end(btQuaternion::getIdentity(), ToBt(from + direction * distance));
  _world.convexSweepTest(shape, start, end, sweep);
  SweepHit hit;
  if (!sweep.object) return hit;
  hit.hit = true;
  hit.distance = sweep.m_closestHitFraction * distance;
  hit.point = FromBt(sweep.point);
  hit.normal = FromBt(sweep.normal);
  hit.collider = ColliderAt(*sweep.object, sweep.child);
  return hit;
}

// Returns a centre pushed out of the solids the capsule overlaps. One push can lead into another
// solid, so it tests again up to four times and stops early once the push is shorter than 0.00001.
// The transform is not touched, and the Bullet object is left at the last centre tested;
// PlaceCapsule lines it up with the transform again.
Vector3 WorldImpl::Depenetrate(CharacterController& capsule, Vector3 center) {
  btCollisionObject& object = *capsule._body->object;
  for (int iteration = 0; iteration < 4; ++iteration) {
    object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    PushOut push(&object);
    _world.contactTest(&object, push);
    if (push.push.length2() < 1e-10f) break;
    center += FromBt(push.push);
  }
  return center;
}

void WorldImpl::PlaceCapsule(CharacterController& capsule) {
  ColliderBody& body = *capsule._body;
  if (!body.inWorld) return;
  const Transform& transform = capsule.transform();
  // Stored as well as applied, so that the next SyncCollider does not see the capsule's own move
  // as a change from outside.
  body.pose.position = transform.Position();
  body.pose.rotation = transform.Rotation();
  body.object->setWorldTransform(ShapeTransform(capsule, body.pose));
  _world.updateSingleAabb(body.object.get());
}

}  // namespace physics_detail

// PhysicsWorld -----------------------------------------------------------------------------------

// Bullet's allocator is routed before the world's pools are made, so that every block it
// allocates is counted.
PhysicsWorld::PhysicsWorld(Scene& /*scene*/)
    : _impl((RouteBulletAllocations(), std::make_unique<physics_detail::WorldImpl>())) {}

// Defined here because freeing `_impl` needs the complete WorldImpl type.
PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::Gravity() const {
  return _impl->Gravity();
}

void PhysicsWorld::SetGravity(Vector3 gravity) {
  _impl->SetGravity(gravity);
}

void PhysicsWorld::Step(float step) {
  _impl->Step(step);
}

void PhysicsWorld::SyncTransforms() {
  _impl->SyncTransforms();
}

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                           RaycastHit* hit) const {
  return _impl->Raycast(origin, direction, maxDistance, hit);
}

}  // namespace engine

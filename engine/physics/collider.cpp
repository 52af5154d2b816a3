/*
 * Turns collider settings into Bullet shapes and tells the physics world when they change. Setters
 * store a value and call ShapeChanged, which marks the shape stale and, while the collider is
 * registered, has the world take it out, rebuild it and put it back. Registration follows enabling
 * and disabling, and `_body->world` is the sign of it. The BuildShape overrides work the object's
 * scale into the shape's dimensions, so a change of scale needs a new shape too.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/scene.h"
#include "engine/physics/bullet_bridge.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::ToBt;
using physics_detail::WorldImpl;

namespace {

Vector3 Abs(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float MaxComponent(Vector3 v) {
  return std::max({v.x, v.y, v.z});
}

}  // namespace

Collider::Collider() : _body(std::make_unique<ColliderBody>()) {}

// Scenes disable every component before freeing it, so a collider is never freed registered.
Collider::~Collider() = default;

void Collider::OnEnable() {
  if (!_body->world) scene().Service<PhysicsWorld>()._impl->AddCollider(*this);
}

void Collider::OnDisable() {
  if (_body->world) _body->world->RemoveCollider(*this);
}

void Collider::SetIsTrigger(bool isTrigger) {
  if (_isTrigger == isTrigger) return;
  _isTrigger = isTrigger;
  // Filter group, mask and whether a rigid body carries the collider are chosen at placement, so
  // the new flag needs a fresh one to take effect.
  if (_body->world) _body->world->ReplaceCollider(*this);
}

void Collider::ShapeChanged() {
  // Set even while unregistered, so that the next WorldBounds or registration builds the new
  // shape.
  _body->shapeDirty = true;
  if (_body->world) _body->world->ReplaceCollider(*this);
}

engine::Bounds Collider::WorldBounds() const {
  const physics_detail::Pose pose = physics_detail::ReadPose(transform());
  // A registered shape may be in use by Bullet: it is rebuilt only by the next sync.
  if (!_body->world) WorldImpl::EnsureShape(const_cast<Collider&>(*this), pose.scale);
  if (!_body->shape) return {pose.position, Vector3::Zero()};
  btVector3 min;
  btVector3 max;
  _body->shape->getAabb(WorldImpl::ShapeTransform(*this, pose), min, max);
  return engine::Bounds::FromMinMax(FromBt(min), FromBt(max));
}

Rigidbody* Collider::AttachedRigidbody() const {
  return _body->carrier;
}

// Box ------------------------------------------------------------------------------------------

void BoxCollider::SetCenter(Vector3 center) {
  _center = center;
  ShapeChanged();
}

void BoxCollider::SetSize(Vector3 size) {
  _size = Abs(size);
  ShapeChanged();
}

void BoxCollider::BuildShape(ColliderBody& body, Vector3 scale) const {
  // A mirrored scale must not give negative extents: size (1, 1, 1) at scale (-2, 1, 1) gives half
  // extents (1, 0.5, 0.5).
  const Vector3 half = Abs(Vector3::Scale(_size, scale)) * 0.5f;
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  // Bullet keeps the margin inside the box; a thin box needs a thinner one.
  const float thinnest = std::min({half.x, half.y, half.z});
  // Half extents (1, 1, 0.01) give a margin of 0.005; from a thinnest half of 0.08 upwards it
  // stays at 0.04.
  box->setMargin(std::min(0.04f, thinnest * 0.5f));
  body.shape = std::move(box);
}

// Sphere ---------------------------------------------------------------------------------------

void SphereCollider::SetCenter(Vector3 center) {
  _center = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  _radius = std::fabs(radius);
  ShapeChanged();
}

void SphereCollider::BuildShape(ColliderBody& body, Vector3 scale) const {
  // A sphere cannot be stretched, so the largest axis decides: radius 0.5 at scale (1, 3, 2)
  // becomes 1.5.
  body.shape = std::make_unique<btSphereShape>(_radius * MaxComponent(Abs(scale)));
}

// Capsule --------------------------------------------------------------------------------------

void CapsuleCollider::SetCenter(Vector3 center) {
  _center = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  _radius = std::fabs(radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  _height = std::fabs(height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis direction) {
  _direction = direction;
  ShapeChanged();
}

void CapsuleCollider::BuildShape(ColliderBody& body, Vector3 scale) const {
  const Vector3 s = Abs(scale);
  float along = s.y;
  float across = std::max(s.x, s.z);
  if (_direction == Axis::kX) {
    along = s.x;
    across = std::max(s.y, s.z);
  } else if (_direction == Axis::kZ) {
    along = s.z;
    across = std::max(s.x, s.y);
  }
  const float radius = _radius * across;
  // Bullet wants the length between the cap centres, while `_height` includes the caps: height 2
  // and radius 0.5 at scale 1 leave 1. Height 0.5 would leave -0.5, so it is held at 0 and the
  // capsule becomes a sphere.
  const float cylinder = std::max(0.0f, _height * along - 2.0f * radius);
  switch (_direction) {
    case Axis::kX:
      body.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
      break;
    case Axis::kY:
      body.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
      break;
    case Axis::kZ:
      body.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      break;
  }
}

// Mesh -----------------------------------------------------------------------------------------

bool MeshCollider::SameTriangles(const Mesh& mesh) const {
  const std::vector<Vector3>& positions = mesh.Positions();
  const std::vector<std::uint32_t>& indices = mesh.Indices();
  // The sizes are compared first, so that memcmp stays within both arrays.
  return positions.size() == _takenPositions.size() && indices == _takenIndices &&
         (positions.empty() || std::memcmp(positions.data(), _takenPositions.data(),
                                           positions.size() * sizeof(Vector3)) == 0);
}

void MeshCollider::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  if (mesh && mesh == _mesh && SameTriangles(*mesh)) return;
  _mesh = std::move(mesh);
  _takenPositions = _mesh ? _mesh->Positions() : std::vector<Vector3>{};
  _takenIndices = _mesh ? _mesh->Indices() : std::vector<std::uint32_t>{};
  ShapeChanged();
}

void MeshCollider::BuildShape(ColliderBody& body, Vector3 scale) const {
  body.triangles.reset();
  if (!_mesh || _mesh->TriangleCount() == 0) return;
  const std::vector<Vector3>& positions = _mesh->Positions();
  // Bullet's vertex array keeps pointers to these buffers, not copies, so they live in `body` and
  // must stay put while the shape uses them.
  body.vertices.resize(positions.size() * 3);
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const Vector3 p = Vector3::Scale(positions[i], scale);
    body.vertices[3 * i] = p.x;
    body.vertices[3 * i + 1] = p.y;
    body.vertices[3 * i + 2] = p.z;
  }
  const std::vector<std::uint32_t>& indices = _mesh->Indices();
  body.indices.assign(indices.begin(), indices.end());
  body.triangles = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(_mesh->TriangleCount()), body.indices.data(),
      static_cast<int>(3 * sizeof(int)), static_cast<int>(positions.size()), body.vertices.data(),
      static_cast<int>(3 * sizeof(btScalar)));
  body.shape = std::make_unique<btBvhTriangleMeshShape>(body.triangles.get(), true, true);
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/geometry/mesh.h"
#include "engine/math/vector3.h"

namespace engine {

class Rigidbody;
struct ColliderBody;
namespace physics_detail {
class WorldImpl;
}

// A solid shape or a trigger volume that follows its transform. It takes part in the scene's
// physics world while it is enabled and its object is active. A solid collider on an object with
// an enabled Rigidbody moves with that body; any other collider is static (moving its transform
// moves it at the next synchronisation). A trigger blocks nothing: capsules and rigid bodies
// that begin or end overlapping it make the engine call OnTriggerEnter / OnTriggerExit on the
// behaviours of both objects.
class Collider : public Behaviour {
 public:
  ~Collider() override;

  bool IsTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool isTrigger);

  // The world-space box around the shape at its transform's present pose (zero size while the
  // collider has no shape, such as a mesh collider without a mesh).
  engine::Bounds WorldBounds() const;
  // The body this collider moves with, or null for a static collider or a trigger.
  Rigidbody* AttachedRigidbody() const;

  void OnEnable() final;
  void OnDisable() final;

 protected:
  Collider();
  // Size or shape settings changed: rebuild the shape, in the world too if registered.
  void ShapeChanged();
  // Builds the shape for an object of that world scale into `body`.
  virtual void BuildShape(ColliderBody& body, Vector3 scale) const = 0;
  // The shape's centre in the object's own space (unscaled).
  virtual Vector3 ShapeCenter() const = 0;
  ColliderBody& Body() const { return *_body; }

 private:
  friend class physics_detail::WorldImpl;
  std::unique_ptr<ColliderBody> _body;
  bool _isTrigger = false;
};

class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  Vector3 Center() const { return _center; }
  void SetCenter(Vector3 center);
  Vector3 Size() const { return _size; }
  void SetSize(Vector3 size);

 private:
  void BuildShape(ColliderBody& body, Vector3 scale) const override;
  Vector3 ShapeCenter() const override { return _center; }
  Vector3 _center;
  Vector3 _size = Vector3::One();
};

class SphereCollider final : public Collider {
 public:
  SphereCollider() = default;
  Vector3 Center() const { return _center; }
  void SetCenter(Vector3 center);
  float Radius() const { return _radius; }
  void SetRadius(float radius);

 private:
  void BuildShape(ColliderBody& body, Vector3 scale) const override;
  Vector3 ShapeCenter() const override { return _center; }
  Vector3 _center;
  float _radius = 0.5f;
};

// A capsule along one local axis; `height` includes both caps.
class CapsuleCollider final : public Collider {
 public:
  enum class Axis : std::uint8_t { kX, kY, kZ };

  CapsuleCollider() = default;
  Vector3 Center() const { return _center; }
  void SetCenter(Vector3 center);
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  float Height() const { return _height; }
  void SetHeight(float height);
  Axis Direction() const { return _direction; }
  void SetDirection(Axis direction);

 private:
  void BuildShape(ColliderBody& body, Vector3 scale) const override;
  Vector3 ShapeCenter() const override { return _center; }
  Vector3 _center;
  float _radius = 0.5f;
  float _height = 2.0f;
  Axis _direction = Axis::kY;
};

// Triangles of a mesh in the object's own space. Always static: a rigid body does not carry it.
// The triangles are copied when the mesh is set, so changing the mesh afterwards changes nothing
// until SetSharedMesh is called again.
class MeshCollider final : public Collider {
 public:
  MeshCollider() = default;
  const std::shared_ptr<Mesh>& SharedMesh() const { return _mesh; }
  // Takes the mesh's triangles as they are now. Given the same mesh again with the same
  // triangles, the shape is kept: rebuilding a triangle shape is the physics' dearest step, and
  // a soft object hands its baked mesh over every step whether it moved or not.
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);

 private:
  void BuildShape(ColliderBody& body, Vector3 scale) const override;
  Vector3 ShapeCenter() const override { return Vector3::Zero(); }
  bool SameTriangles(const Mesh& mesh) const;
  std::shared_ptr<Mesh> _mesh;
  // What the shape was last asked to take.
  std::vector<Vector3> _takenPositions;
  std::vector<std::uint32_t> _takenIndices;
};

}  // namespace engine

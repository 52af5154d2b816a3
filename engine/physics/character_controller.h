#pragma once

#include "engine/math/vector3.h"
#include "engine/physics/collider.h"

namespace engine {

class CharacterController;

// One solid collider touched during CharacterController::Move.
struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  Vector3 point;
  Vector3 normal;
  // The direction and length of the whole Move that touched it.
  Vector3 moveDirection;
  float moveLength = 0.0f;

  GameObject& gameObject() const { return collider->gameObject(); }
  Rigidbody* rigidbody() const { return collider->AttachedRigidbody(); }
};

// An upright capsule moved only by Move: it collides with and slides along solid colliders,
// climbs steps up to the step offset and no slope steeper than the slope limit, and keeps a gap
// of the skin width to what it touches. The capsule stays upright whatever the object's rotation;
// its centre turns with the object and the sizes are not scaled. Trigger volumes see it; rigid
// bodies neither push it nor are pushed by it. While disabled it neither collides nor enters
// triggers, and Move just translates the object.
class CharacterController final : public Collider {
 public:
  CharacterController() = default;

  // Runs at once: moves the object by at most `motion`, then reports every solid collider it
  // touched to the behaviours of this object through OnControllerColliderHit.
  void Move(Vector3 motion);
  // Whether the last Move touched ground below.
  bool IsGrounded() const { return _isGrounded; }

  Vector3 Center() const { return _center; }
  void SetCenter(Vector3 center);
  float Height() const { return _height; }
  void SetHeight(float height);
  float Radius() const { return _radius; }
  void SetRadius(float radius);
  float StepOffset() const { return _stepOffset; }
  void SetStepOffset(float stepOffset) { _stepOffset = stepOffset < 0.0f ? 0.0f : stepOffset; }
  // Degrees from the horizontal.
  float SlopeLimit() const { return _slopeLimit; }
  void SetSlopeLimit(float degrees) { _slopeLimit = Mathf::Clamp(degrees, 0.0f, 180.0f); }
  float SkinWidth() const { return _skinWidth; }
  void SetSkinWidth(float skinWidth) { _skinWidth = skinWidth < 0.0f ? 0.0f : skinWidth; }

 private:
  void BuildShape(ColliderBody& body, Vector3 scale) const override;
  Vector3 ShapeCenter() const override { return _center; }

  Vector3 _center;
  float _height = 2.0f;
  float _radius = 0.5f;
  float _stepOffset = 0.3f;
  float _slopeLimit = 45.0f;
  float _skinWidth = 0.08f;
  bool _isGrounded = false;
};

}  // namespace engine

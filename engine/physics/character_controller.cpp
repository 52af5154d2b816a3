#include "engine/physics/character_controller.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/physics/bullet_bridge.h"
#include "engine/physics/physics.h"

namespace engine {
namespace {

using physics_detail::SweepHit;
using physics_detail::WorldImpl;

constexpr int kMaxSlides = 4;
// Surfaces this close beyond the skin still count as touched, so that rounding never makes a
// capsule resting on the floor lose its ground.
constexpr float kContactSlop = 1e-3f;
constexpr float kMinMove = 1e-6f;
// How far past a steep contact the ground under it is looked for.
constexpr float kEdgeProbe = 0.02f;

enum class Pass { kUp, kSide, kDown };

struct PassResult {
  bool touched = false;
  bool walkable = false;
};

struct Attempt {
  Vector3 end;
  bool grounded = false;
  bool walkable = false;
};

// The colliders touched during one Move, each once, in the order they were touched.
struct TouchedColliders {
  static constexpr std::size_t kCapacity = 8;
  std::array<SweepHit, kCapacity> hits;
  std::size_t count = 0;

  void Add(const SweepHit& hit) {
    if (!hit.collider || count == kCapacity) return;
    for (std::size_t i = 0; i < count; ++i) {
      if (hits[i].collider == hit.collider) return;
    }
    hits[count++] = hit;
  }
};

// One Move of a capsule: the up pass (jump and step up), the side pass (sliding along walls)
// and the down pass (falling, stepping back down, landing).
class CapsuleMove {
 public:
  CapsuleMove(const WorldImpl& world, const CharacterController& capsule, float footY)
      : _world(world),
        _capsule(capsule),
        _minWalkableY(std::cos(capsule.SlopeLimit() * Mathf::Deg2Rad) - 1e-4f),
        _footY(footY) {}

  Attempt Run(Vector3 start, Vector3 motion, float stepUp, TouchedColliders& touched) const {
    const Vector3 horizontal{motion.x, 0.0f, motion.z};
    const float rise = std::max(motion.y, 0.0f);
    const float fall = std::max(-motion.y, 0.0f);
    Vector3 position = start;
    PassResult result;

    float stepped = 0.0f;
    if (rise + stepUp > 0.0f) {
      const Vector3 raised = Slide(position, {0.0f, rise + stepUp, 0.0f}, Pass::kUp, result,
                                   rise > 0.0f ? &touched : nullptr);
      stepped = Mathf::Clamp(raised.y - position.y - rise, 0.0f, stepUp);
      position = raised;
    }
    if (horizontal.SqrMagnitude() > kMinMove * kMinMove) {
      position = Slide(position, horizontal, Pass::kSide, result, &touched);
    }
    PassResult down;
    if (stepped + fall > 0.0f) {
      position = Slide(position, {0.0f, -(stepped + fall), 0.0f}, Pass::kDown, down, &touched);
    }
    return {position, down.touched, down.walkable};
  }

 private:
  // Moves as far as `motion` goes before touching a solid, then along what it touched.
  Vector3 Slide(Vector3 position, Vector3 motion, Pass pass, PassResult& result,
                TouchedColliders* touched) const {
    const float skin = _capsule.SkinWidth();
    const Vector3 intended = motion.Normalized();
    Vector3 remaining = motion;
    Vector3 previousNormal;
    for (int i = 0; i < kMaxSlides; ++i) {
      const float length = remaining.Magnitude();
      if (length <= kMinMove) break;
      const Vector3 direction = remaining / length;
      const SweepHit hit =
          _world.Sweep(_capsule, position, direction, length + skin + kContactSlop);
      // Keep the skin width measured along the surface normal, not along the motion.
      const float facing = std::max(-Vector3::Dot(direction, hit.normal), 0.1f);
      const float reach = hit.distance - skin / facing;
      if (!hit.hit || reach >= length + kContactSlop) {
        position += remaining;
        break;
      }
      const float travel = Mathf::Clamp(reach, 0.0f, length);
      position += direction * travel;
      remaining -= direction * travel;
      result.touched = true;
      if (touched) touched->Add(hit);

      Vector3 normal = hit.normal;
      // Higher than a step above the feet, even a gentle surface is a wall: an edge met by the
      // rounded bottom would otherwise let the capsule ride up over it.
      const bool walkable =
          normal.y >= _minWalkableY &&
          (pass != Pass::kSide || hit.point.y - _footY <= _capsule.StepOffset() + kContactSlop);
      if (pass == Pass::kUp) break;
      if (pass == Pass::kDown) {
        if (walkable || OnAnEdge(position, hit)) {
          result.walkable = true;
          break;
        }
        // Slides down what it cannot stand on.
        remaining = Vector3::ProjectOnPlane(remaining, normal);
        if (remaining.y >= -kMinMove) break;
        continue;
      }
      if (!walkable) {
        // Walls and steep slopes: slide sideways, never up them.
        normal = Vector3{normal.x, 0.0f, normal.z}.Normalized();
        if (normal == Vector3::Zero()) break;
      }
      remaining = Vector3::ProjectOnPlane(remaining, normal);
      if (previousNormal != Vector3::Zero() && Vector3::Dot(remaining, previousNormal) < 0.0f) {
        // In a corner: only along the crease of the two surfaces.
        remaining = Vector3::Project(remaining, Vector3::Cross(previousNormal, normal));
      }
      if (Vector3::Dot(remaining, intended) <= 0.0f) break;
      previousNormal = normal;
    }
    return position;
  }

  // The rounded bottom resting on the edge of a step meets it at a steep angle; what counts is
  // the surface just past the edge, seen from the capsule's axis.
  bool OnAnEdge(Vector3 center, const SweepHit& hit) const {
    if (hit.point.y - _footY > _capsule.StepOffset() + kContactSlop) return false;
    const Vector3 outward =
        Vector3{hit.point.x - center.x, 0.0f, hit.point.z - center.z}.Normalized();
    if (outward == Vector3::Zero()) return false;
    const Vector3 probe = hit.point + outward * kEdgeProbe + Vector3{0.0f, kEdgeProbe * 2.5f, 0.0f};
    RaycastHit below;
    return _world.Raycast(probe, Vector3::Down(), kEdgeProbe * 5.0f, &below) &&
           below.normal.y >= _minWalkableY;
  }

  const WorldImpl& _world;
  const CharacterController& _capsule;
  float _minWalkableY;
  float _footY;
};

}  // namespace

void CharacterController::Move(Vector3 motion) {
  Transform& own = transform();
  ColliderBody& body = Body();
  if (!body.world || !body.inWorld) {
    own.SetPosition(own.Position() + motion);
    _isGrounded = false;
    return;
  }
  WorldImpl& world = *body.world;
  const Vector3 offset = own.Rotation() * _center;
  const Vector3 start = world.Depenetrate(*this, own.Position() + offset);
  const float halfHeight = std::max(_height * 0.5f, _radius);
  const CapsuleMove move(world, *this, start.y - halfHeight);

  const bool horizontal = motion.x * motion.x + motion.z * motion.z > kMinMove * kMinMove;
  const float stepUp = _isGrounded && horizontal ? _stepOffset : 0.0f;
  TouchedColliders touched;
  Attempt attempt = move.Run(start, motion, stepUp, touched);
  // A step that ends higher up on something too steep to stand on was no step: move again
  // without it.
  if (stepUp > 0.0f && !attempt.walkable &&
      attempt.end.y > start.y + std::max(motion.y, 0.0f) + kContactSlop) {
    touched.count = 0;
    attempt = move.Run(start, motion, 0.0f, touched);
  }
  _isGrounded = attempt.grounded;
  own.SetPosition(attempt.end - offset);
  world.PlaceCapsule(*this);

  ControllerColliderHit hit;
  hit.controller = this;
  hit.moveDirection = motion.Normalized();
  hit.moveLength = motion.Magnitude();
  for (std::size_t i = 0; i < touched.count; ++i) {
    hit.collider = touched.hits[i].collider;
    hit.point = touched.hits[i].point;
    hit.normal = touched.hits[i].normal;
    physics_detail::NotifyBehaviours(
        gameObject(), "OnControllerColliderHit",
        [&](Behaviour& behaviour) { behaviour.OnControllerColliderHit(hit); });
  }
}

void CharacterController::SetCenter(Vector3 center) {
  _center = center;
  ShapeChanged();
}

void CharacterController::SetHeight(float height) {
  _height = std::fabs(height);
  ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
  _radius = std::fabs(radius);
  ShapeChanged();
}

void CharacterController::BuildShape(ColliderBody& body, Vector3 /*scale*/) const {
  body.shape = std::make_unique<btCapsuleShape>(_radius, std::max(0.0f, _height - 2.0f * _radius));
}

}  // namespace engine

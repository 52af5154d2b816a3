#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"

namespace engine {

struct RigidbodyBody;
namespace physics_detail {
class WorldImpl;
}

enum class ForceMode {
  kForce,           // newtons, over the next fixed step
  kAcceleration,    // metres per second squared, over the next fixed step, whatever the mass
  kImpulse,         // newton seconds, at once
  kVelocityChange,  // metres per second, at once, whatever the mass
};

// Moves its object by the simulation. Its shape is made of the enabled solid colliders on the
// same object; without any it is not simulated. A dynamic body falls under gravity and writes its
// pose to the transform after each fixed step; setting the transform teleports it (velocity
// kept). A kinematic body follows its transform and is moved by nothing else. The centre of mass
// is the object's origin. Disabling it takes it out of the simulation: its colliders are then
// static. Angular velocities are in radians per second.
class Rigidbody final : public Behaviour {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float Mass() const { return _mass; }
  void SetMass(float mass);
  bool IsKinematic() const { return _isKinematic; }
  void SetIsKinematic(bool isKinematic);

  Vector3 LinearVelocity() const;
  void SetLinearVelocity(Vector3 velocity);
  Vector3 AngularVelocity() const;
  void SetAngularVelocity(Vector3 velocity);

  // Forces and torques do nothing to a kinematic body.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::kForce);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::kForce);
  // A force at a world point: the push plus the torque about the centre of mass.
  void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::kForce);

  // A body left at rest for a while stops being simulated until something touches or moves it.
  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class physics_detail::WorldImpl;
  // A force applied at `arm` from the centre of mass.
  void Push(Vector3 force, Vector3 arm, ForceMode mode);
  std::unique_ptr<RigidbodyBody> _body;
  float _mass = 1.0f;
  bool _isKinematic = false;
};

}  // namespace engine

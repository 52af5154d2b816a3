/*
 * Wraps a Bullet rigid body as a scene component. Enabling hands the body to the scene's physics
 * world and disabling takes it out, while mass and kinematic changes are passed on to the world
 * code. Velocity, force and torque calls go straight to the Bullet body, which exists from
 * construction, and they are dropped while the body is kinematic. Each one that goes through also
 * wakes the body.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/physics/bullet_bridge.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::ToBt;
using physics_detail::WorldImpl;

RigidbodyBody::RigidbodyBody() {
  btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &compound);
  info.m_friction = 0.6f;
  info.m_angularDamping = 0.05f;
  body = std::make_unique<btRigidBody>(info);
  body->setUserIndex(physics_detail::kBodyObject);
}

Rigidbody::Rigidbody() : _body(std::make_unique<RigidbodyBody>()) {
  // Leads from the Bullet object back to this component, so the component must stay at one
  // address.
  _body->body->setUserPointer(this);
}

Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() {
  // A set world pointer means the body is already registered, so a second enable does not add it
  // twice.
  if (!_body->world) scene().Service<PhysicsWorld>()._impl->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (_body->world) _body->world->RemoveBody(*this);
}

void Rigidbody::SetMass(float mass) {
  // Bullet treats zero mass as immovable, so zero and negative values are raised to a tiny
  // positive mass.
  mass = std::max(mass, 1e-7f);
  if (mass == _mass) return;
  _mass = mass;
  // A body being simulated is refreshed through its world; otherwise only the mass data needs
  // updating.
  if (_body->inWorld) {
    _body->world->RefreshBody(*this);
  } else {
    WorldImpl::ApplyMass(*this);
  }
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
  if (isKinematic == _isKinematic) return;
  _isKinematic = isKinematic;
  if (_body->inWorld) {
    _body->world->RefreshBody(*this);
  } else {
    WorldImpl::ApplyMass(*this);
  }
}

Vector3 Rigidbody::LinearVelocity() const {
  return FromBt(_body->body->getLinearVelocity());
}

void Rigidbody::SetLinearVelocity(Vector3 velocity) {
  if (_isKinematic) return;
  _body->body->setLinearVelocity(ToBt(velocity));
  // Setting a velocity does not wake a sleeping Bullet body, which would stay put without this.
  _body->body->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
  return FromBt(_body->body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
  if (_isKinematic) return;
  _body->body->setAngularVelocity(ToBt(velocity));
  _body->body->activate(true);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (_isKinematic) return;
  Push(force, Vector3::Zero(), mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (_isKinematic) return;
  btRigidBody& body = *_body->body;
  const btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::kForce:
      body.applyTorque(t);
      break;
    case ForceMode::kAcceleration: {
      const btMatrix3x3& inverse = body.getInvInertiaTensorWorld();
      // Bullet multiplies torque by the inverse inertia, so the inertia is multiplied in first:
      // with inverse inertia 0.5 about an axis, a request of 3 becomes torque 6 and yields 3
      // again. A zero determinant has no inverse, so no torque is applied.
      if (inverse.determinant() != 0) body.applyTorque(inverse.inverse() * t);
      break;
    }
    case ForceMode::kImpulse:
      body.applyTorqueImpulse(t);
      break;
    case ForceMode::kVelocityChange:
      body.setAngularVelocity(body.getAngularVelocity() + t);
      break;
  }
  body.activate(true);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
  if (_isKinematic) return;
  // Turns the world point into an offset: centre (1, 0, 0) and point (1, 2, 0) give the arm (0, 2,
  // 0).
  Push(force, position - FromBt(_body->body->getCenterOfMassPosition()), mode);
}

void Rigidbody::Push(Vector3 force, Vector3 at, ForceMode mode) {
  btRigidBody& body = *_body->body;
  const btVector3 f = ToBt(force);
  const btVector3 arm = ToBt(at);
  switch (mode) {
    case ForceMode::kForce:
      body.applyForce(f, arm);
      break;
    case ForceMode::kAcceleration:
      // Cancels Bullet's division by mass: at mass 2, an acceleration of 3 is applied as force 6.
      body.applyForce(f * _mass, arm);
      break;
    case ForceMode::kImpulse:
      body.applyImpulse(f, arm);
      break;
    case ForceMode::kVelocityChange:
      body.applyImpulse(f * _mass, arm);
      break;
  }
  body.activate(true);
}

bool Rigidbody::IsSleeping() const {
  // A body that is merely about to fall asleep still counts as awake.
  return _body->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
  _body->body->activate(true);
}

}  // namespace engine

#pragma once

#include <string>
#include <vector>

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/engine_test.h"

namespace physics_test {

// Writes down the physics callbacks its object receives, as "enter:Name" / "exit:Name".
class Recorder : public engine::Behaviour {
 public:
  void OnTriggerEnter(engine::Collider& other) override {
    calls.push_back("enter:" + other.gameObject().Name());
  }
  void OnTriggerExit(engine::Collider& other) override {
    calls.push_back("exit:" + other.gameObject().Name());
  }
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override {
    hits.push_back(hit);
  }
  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call ? 1 : 0;
    return n;
  }
  std::vector<std::string> calls;
  std::vector<engine::ControllerColliderHit> hits;
};

// Moves its capsule each frame the way the player's movement does: a horizontal velocity,
// gravity while airborne and a small downward speed on the ground.
class Walker : public engine::Behaviour {
 public:
  void Update() override {
    auto* capsule = GetComponent<engine::CharacterController>();
    const float dt = 1.0f / 60.0f;
    if (capsule->IsGrounded()) {
      vertical = -0.01f;
    } else {
      vertical -= 9.81f * dt;
    }
    capsule->Move(engine::Vector3{velocity.x, vertical, velocity.z} * dt);
  }
  engine::Vector3 velocity;
  float vertical = 0.0f;
};

class PhysicsTest : public testing_support::EngineTest {
 protected:
  PhysicsTest() { runtime.AddSystem(physics); }

  engine::BoxCollider& Box(const std::string& name, engine::Vector3 center, engine::Vector3 size,
                           bool trigger = false) {
    engine::GameObject& object = Create(name);
    object.transform().SetPosition(center);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return box;
  }
  // A 40 x 1 x 40 floor whose top is at y = 0.
  engine::BoxCollider& Floor() { return Box("Floor", {0, -0.5f, 0}, {40, 1, 40}); }

  // A default capsule (height 2, radius 0.5) standing with its feet at `feet`, plus a recorder.
  engine::CharacterController& Capsule(engine::Vector3 feet, const std::string& name = "Player") {
    engine::GameObject& object = Create(name);
    object.transform().SetPosition(feet + engine::Vector3{0, 1.0f, 0});
    auto& capsule = object.AddComponent<engine::CharacterController>();
    object.AddComponent<Recorder>();
    return capsule;
  }
  static float Feet(const engine::CharacterController& capsule) {
    return capsule.transform().Position().y - 1.0f;
  }
  static Recorder& RecorderOf(const engine::Component& component) {
    return *component.GetComponent<Recorder>();
  }

  engine::PhysicsSystem physics;
};

}  // namespace physics_test

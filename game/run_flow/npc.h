#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {
class Animator;
class AudioSource;
class Transform;
}  // namespace engine
class PrivateDoor;

// The walking character. It never moves itself: its walking animation carries it forward along
// its facing while the animator runs, and this behaviour only turns it towards each waypoint in
// turn, at its own height.
class NPC : public engine::ScriptBehaviour {
 public:
  // Begins the walk from the first waypoint.
  void StartWalk();
  // Back at the start pose, idle.
  void Reset();

  bool IsWalking() const { return _isWalking; }
  int CurrentWaypointIndex() const { return _currentWaypointIndex; }

  void Awake() override;
  void Update() override;

  // Set by the scene.
  std::vector<engine::Ref<engine::Transform>> _waypoints;
  engine::Ref<PrivateDoor> _privateDoor;
  // Music of the walk while its object is active (the SquidGame anomaly activates it).
  engine::Ref<engine::AudioSource> _squidGameKazoo;

 private:
  void StopWalking();
  bool KazooActive() const;

  int _currentWaypointIndex = 0;
  engine::Animator* _animator = nullptr;
  engine::Vector3 _startPosition;
  engine::Quaternion _startRotation = engine::Quaternion::Identity();
  bool _isWalking = false;
};

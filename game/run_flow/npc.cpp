/*
 * Steers the walking character along its waypoints while its animation carries it forward.
 * StartWalk enables the animator and aims at the first waypoint; Update then turns the character
 * and advances the index until StopWalking switches the animator off at the last one. Reset relies
 * on the pose that Awake stored.
 */
#include "game/run_flow/npc.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "game/run_flow/private_door.h"

namespace {
constexpr const char* kPrivateDoorTag = "PrivateDoorTrigger";
constexpr float kReachDistance = 0.3f;
constexpr float kTurnRate = 2.0f;
}  // namespace

void NPC::Awake() {
  _animator = GetComponent<engine::Animator>();
  if (_animator) _animator->SetEnabled(false);
  _startPosition = transform().Position();
  _startRotation = transform().Rotation();
}

void NPC::StartWalk() {
  if (_waypoints.empty()) return;
  _currentWaypointIndex = 0;
  _isWalking = true;
  if (_animator) _animator->SetEnabled(true);
  if (KazooActive()) _squidGameKazoo->Play();
}

void NPC::Update() {
  if (!_isWalking || _waypoints.empty()) return;
  engine::Transform& waypoint = *_waypoints[static_cast<std::size_t>(_currentWaypointIndex)];
  // Called every frame while this waypoint is the target; PrivateDoor::Open ignores calls while
  // the door is open.
  if (waypoint.CompareTag(kPrivateDoorTag)) _privateDoor->Open();

  const engine::Vector3 own = transform().Position();
  const engine::Vector3 target{waypoint.Position().x, own.y, waypoint.Position().z};
  const engine::Vector3 direction = (target - own).Normalized();
  // Standing on the waypoint gives a zero direction, from which no heading can be built.
  if (direction.SqrMagnitude() > 1e-4f) {
    // Closes a share of the remaining turn each frame: about 4 percent at 0.02 s per frame.
    transform().SetRotation(engine::Quaternion::Lerp(
        transform().Rotation(), engine::Quaternion::LookRotation(direction, engine::Vector3::Up()),
        kTurnRate * engine::Time::DeltaTime()));
  }

  if (engine::Vector3::Distance(own, target) < kReachDistance) {
    if (_currentWaypointIndex < static_cast<int>(_waypoints.size()) - 1) {
      ++_currentWaypointIndex;
    } else {
      StopWalking();
    }
  }
}

void NPC::StopWalking() {
  engine::Debug::Log("NPC has reached the last waypoint, stopping walking.");
  _isWalking = false;
  if (_animator) _animator->SetEnabled(false);
  if (KazooActive()) _squidGameKazoo->Stop();
}

void NPC::Reset() {
  _currentWaypointIndex = 0;
  transform().SetPositionAndRotation(_startPosition, _startRotation);
  _isWalking = false;
  if (_animator) _animator->SetEnabled(false);
}

bool NPC::KazooActive() const {
  return _squidGameKazoo->gameObject().ActiveInHierarchy();
}

/*
 * Moves the object between rest, armed and burning by switching its collider and flame object and
 * running a tween on its transform. Reset undoes both other states: it stops the tween before
 * restoring the recorded position.
 */
#include "game/flamethrower/flamethrower.h"

#include "engine/core/debug.h"
#include "engine/tween/tween.h"

namespace {

void MissingReference(const Flamethrower& flamethrower, const char* field) {
  engine::Debug::LogError("Flamethrower on \"" + flamethrower.Name() + "\": " + field +
                          " is not set");
}

}  // namespace

void Flamethrower::RecordDefaultPosition() {
  if (_defaultRecorded) return;
  _defaultRecorded = true;
  if (_defaultPos.Magnitude() == 0.0f) _defaultPos = transform().LocalPosition();
}

void Flamethrower::Awake() {
  RecordDefaultPosition();
  if (!_flameParticles) MissingReference(*this, "_flameParticles");
  if (!_collider) MissingReference(*this, "_collider");
}

void Flamethrower::Activate() {
  engine::Debug::Log("Flamethrower Activated");
  // Must come before the tween starts, or a position in mid-tremble could be recorded as the rest
  // position.
  RecordDefaultPosition();
  _flameParticles->SetActive(false);
  _collider->SetEnabled(true);
  // From a height of 1.00 it swings to 1.02 and back, 0.1 seconds each way, until Reset kills it.
  engine::Tween::LocalMoveY(transform(), transform().LocalPosition().y + 0.02f, 0.1f)
      .SetEase(engine::Ease::kInOutSine)
      .SetLoops(-1, engine::LoopType::kYoyo);
}

void Flamethrower::Play() {
  _collider->SetEnabled(false);
  _flameParticles->SetActive(true);
}

void Flamethrower::Reset() {
  RecordDefaultPosition();
  if (engine::GameObject* flame = _flameParticles.Get()) flame->SetActive(false);
  engine::Tween::Kill(transform());
  transform().SetLocalPosition(_defaultPos);
  if (engine::Collider* volume = _collider.Get()) volume->SetEnabled(false);
}

#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "game/anomalies/player_triggered.h"

// The flamethrower on the wall. It is never switched off: armed, it trembles and its trigger
// volume is on; entered, it bursts into flame until the next reset.
class Flamethrower : public PlayerTriggered {
 public:
  // The player walked into the prop's volume.
  void OnPlayerEntered(engine::Collider&) override { Play(); }
  // Records the rest position unless the scene set one (or an earlier Activate or Reset did).
  void Awake() override;

  void Activate();
  void Play();
  void Reset();

  engine::Vector3 DefaultPosition() const { return _defaultPos; }

  // Set by the scene. A zero _defaultPos stands for "where it stands at creation".
  engine::Ref<engine::GameObject> _flameParticles;
  engine::Ref<engine::Collider> _collider;
  engine::Vector3 _defaultPos;

 private:
  void RecordDefaultPosition();
  bool _defaultRecorded = false;
};

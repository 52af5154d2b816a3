#pragma once

#include <optional>
#include "game/anomalies/player_triggered.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/media/particle_system.h"

// The shark on trainers that is thrown about the room while its song plays.
//
// The anomaly's own prop is armed and reset by the switch table, and its reset switches its
// object off; a trigger volume on that object could therefore never fire. The volume that starts
// the song carries a TralaleroTralala of its own, on an object that is on exactly while the
// anomaly is armed (the shark itself): its song, impulses and sparkles end when that object is
// switched off.
class TralaleroTralala : public PlayerTriggered {
 public:
  // The player walked into the prop's volume.
  void OnPlayerEntered(engine::Collider&) override { PlaySound(); }
  void OnDisable() override;

  // Shows the shark at rest, recording where it stands the first time.
  void Activate();
  // The song and 21 throws of the shark, 0.2 s apart; ignored while the song plays.
  void PlaySound();
  // Hides the shark back where (and as) it stood and switches this object off.
  void Reset();

  engine::Vector3 Position() const { return _position; }

  // Set by the scene.
  engine::Ref<engine::GameObject> _shark;
  engine::Ref<engine::ParticleSystem> _particles;

 private:
  void Throw();
  void StopParticles();

  engine::Vector3 _position;
  // Recorded with _position: the throws tumble the shark, and it must come back upright.
  engine::Quaternion _rotation = engine::Quaternion::Identity();
  // The volume the scene gave the own audio source; "no jump scares" plays below it.
  std::optional<float> _sceneVolume;
};

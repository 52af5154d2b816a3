#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/media/audio_source.h"
#include "engine/media/particle_system.h"
#include "game/anomalies/player_triggered.h"

// The oversized hand dryer that blasts and pulls the player in. Its volume also carries a
// HandDryer, whose sound the blast lasts for; the pull itself is the player's trigger handling.
class BigHandDryer : public PlayerTriggered {
 public:
  // The player walked into the prop's volume.
  void OnPlayerEntered(engine::Collider& volume) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  void Play();

  // Set by the scene: the blast, and the spot the player is pulled to.
  engine::Ref<engine::ParticleSystem> _particleSystem;
  engine::Ref<engine::GameObject> target;

 private:
  engine::Ref<engine::AudioSource> _audioSource;
};

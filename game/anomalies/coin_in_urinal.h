#pragma once

#include "engine/core/ref.h"
#include "engine/media/audio_source.h"
#include "engine/media/particle_system.h"
#include "game/anomalies/player_triggered.h"

// A coin glinting at the bottom of the urinal, with a sparkle and a sound while the player looks.
class CoinInUrinal : public PlayerTriggered {
 public:
  // The player walked into the prop's volume.
  void OnPlayerEntered(engine::Collider&) override { StartCoinInUrinal(); }
  // The own audio source is looked up here as well as in Init: the start-up reset and every
  // frame read it before any arming.
  void Awake() override;
  void Update() override;

  void Init();
  // The sparkle and the sound, once at a time.
  void StartCoinInUrinal();
  void StopCoinInUrinal();
  void Reset();

  bool IsPlaying() const { return _isPlaying; }

  // Set by the scene.
  engine::Ref<engine::ParticleSystem> _coinParticleSystem;

 private:
  void HideSparkle();

  engine::Ref<engine::AudioSource> _audioSource;
  bool _isPlaying = false;
};

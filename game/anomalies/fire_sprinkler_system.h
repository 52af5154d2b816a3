#pragma once

#include <vector>
#include "game/anomalies/player_triggered.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/media/audio_source.h"
#include "engine/media/particle_system.h"

// The fire sprinkler that sprays for as long as its sound lasts and leaves poo lying about.
class FireSprinklerSystem : public PlayerTriggered {
 public:
  // The player walked into the prop's volume.
  void OnPlayerEntered(engine::Collider&) override { Activate(); }
  void Update() override;

  void Init();
  // The spray, once at a time.
  void Activate();
  // The end of the spray; the poo stays.
  void Stop();
  // Ends a spray under way and hides the poo. After a spray that ended by itself it does nothing:
  // the next Init hides the poo.
  void Reset();

  bool IsActive() const { return _isActive; }

  // Set by the scene: what appears when the spray starts.
  std::vector<engine::Ref<engine::GameObject>> _poos;

 private:
  void StopSpray();
  void SetPoosActive(bool active);

  engine::Ref<engine::ParticleSystem> _particleSystem;
  engine::Ref<engine::AudioSource> _audioSource;
  bool _isActive = false;
};

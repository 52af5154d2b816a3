#pragma once

#include <array>
#include "game/anomalies/player_triggered.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/media/audio_clip.h"
#include "engine/tween/tween.h"

// The sound of a diarrhoea behind a cubicle door, shaking the cubicle 13 times over 28.5 s and
// ending in an explosion.
class Diarrhea : public PlayerTriggered {
 public:
  // The player walked into the prop's volume.
  void OnPlayerEntered(engine::Collider&) override { StartDiarrhea(); }
  // When the shakes come, in seconds from StartDiarrhea; the explosion comes with the last one.
  static constexpr std::array<float, 13> kShakeTimes{
      4.8f, 6.5f, 8.1f, 9.5f, 11.8f, 15.5f, 16.5f, 22.7f, 24.5f, 25.5f, 26.5f, 27.5f, 28.5f};
  static constexpr float kExplosionTime = 28.5f;

  void OnDisable() override;

  // Ignored while the sound plays.
  void StartDiarrhea();
  void Shake();
  // Cancels every pending shake and the explosion, silences the sound and hides the explosion.
  void StopDiarrhea();

  engine::TweenHandle CurrentShake() const { return _currentShake; }

  // Set by the scene.
  engine::Ref<engine::GameObject> _explosionFx;
  engine::AudioClipPtr _explosionSfx;

 private:
  void Explode();

  engine::TweenHandle _currentShake;
};

#pragma once

#include <optional>
#include "game/anomalies/player_triggered.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

// The singing head that rises out of a toilet, wobbling, under a flickering coloured light, until
// the anomaly is switched off.
class SkibidiToilet : public PlayerTriggered {
 public:
  // The player walked into the prop's volume.
  void OnPlayerEntered(engine::Collider& volume) override;
  void Play();
  // Ends the song, the wobble and the flicker and puts the head back down.
  void Stop();

  engine::TweenHandle CurrentShake() const { return _currentShake; }

  // The local height at rest; 0 until the first Play records it.
  float defaultYPosition = 0.0f;
  // Set by the scene: the object with the flickering light.
  engine::Ref<engine::GameObject> _light;

 private:
  engine::TweenHandle _currentShake;
  // The volume the scene gave the own audio source; "no jump scares" plays below it.
  std::optional<float> _sceneVolume;
};

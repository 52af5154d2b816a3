#pragma once

#include <optional>
#include "game/anomalies/player_triggered.h"

#include "engine/math/vector3.h"

// The middle finger that pops up out of a cubicle when the player comes near.
class MiddleFinger : public PlayerTriggered {
 public:
  // The player walked into the prop's volume.
  void OnPlayerEntered(engine::Collider&) override { Play(); }
  void Awake() override;
  // Hiding the finger (the anomaly's switch-off) puts it back at rest and ready: without this a
  // finger that had played once could never play again in the scene.
  void OnDisable() override;

  // Pops up 0.2 above its rest once per arming, with its sound.
  void Play();
  // Back at rest and ready to play again.
  void Reset();

  bool IsPlayed() const { return _isPlayed; }

 private:
  engine::Vector3 _position;
  bool _isPlayed = false;
  // The volume the scene gave the own audio source; "no jump scares" plays below it.
  std::optional<float> _sceneVolume;
};

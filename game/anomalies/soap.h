#pragma once

#include "game/anomalies/player_triggered.h"

// The soap dispenser that squirts at the player.
class Soap : public PlayerTriggered {
 public:
  // The player walked into the prop's volume.
  void OnPlayerEntered(engine::Collider&) override { Active(); }
  // No squirt is left over from the scene's start.
  void Awake() override;
  void Active();
};

#pragma once

#include "game/anomalies/player_triggered.h"

// A hand dryer that roars when the player walks up to it.
class HandDryer : public PlayerTriggered {
 public:
  // The player walked into the prop's volume.
  void OnPlayerEntered(engine::Collider&) override { PlaySound(); }
  // Plays the own sound with a vibration, unless it is already playing.
  void PlaySound();
};

#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "game/anomalies/player_triggered.h"

// A bin that spills its trash over the floor when the player comes near.
class Trashes : public PlayerTriggered {
 public:
  // The player walked into the prop's volume.
  void OnPlayerEntered(engine::Collider& volume) override;
  static constexpr int kSpilledPieces = 15;

  // Spills 15 pieces (the name is older than the count), tells the run controller's tutorial
  // that an anomaly was detected and vibrates.
  void Spawn10Trashes();
  // One piece, as a spill makes it.
  void SpawnTrash();
  // Removes every spilled piece, at the end of the frame.
  void Clean();

  // Set by the scene: one piece of trash, and the parent of every spilled piece.
  engine::Prefab _template;
  engine::Ref<engine::Transform> _container;
};

#pragma once

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "scenes/kit/corridor.h"

// The floor plan of the game scene, in metres (x east, z north, y up). The player comes out of
// the entrance corridor E through the south door of the restroom, crosses it northwards and
// leaves through the north door into the far-exit corridor X. X is E moved by one offset, so a
// point of E and its copy in X look exactly alike. Both are S-shaped and point-symmetric about
// their middles; the trigger volumes, the spawn and every landing spot lie on the middle runs,
// far enough from the corners that neither end of a corridor can be seen from there.
struct GameLayout {
  static constexpr const char* kSceneName = "Game";
  static constexpr float kCeiling = 2.8f;
  static constexpr float kEyeHeight = 1.65f;
  static constexpr float kCapsuleRadius = 0.3f;
  static constexpr float kCapsuleHeight = 1.8f;

  static constexpr kit::SCorridorShape kCorridor{1.6f, 4.0f, 5.2f, kCeiling, 2.4f, 4.5f};

  // The restroom's floor.
  static constexpr engine::Vector2 kRoomMin{-4.0f, 0.0f};
  static constexpr engine::Vector2 kRoomMax{4.0f, 10.0f};
  static constexpr float kEntranceDoorX = -1.5f;  // in the south wall
  static constexpr float kExitDoorX = 1.5f;       // in the north wall
  static constexpr float kDoorWidth = 1.6f;
  static constexpr float kDoorHeight = 2.3f;

  // The corridors' frames: E's inner end is the south door, X's outer end the north door.
  static constexpr engine::Vector3 kEntranceOrigin{kEntranceDoorX - kCorridor.run, 0.0f,
                                                   kRoomMin.y - 2.0f * kCorridor.leg};
  static constexpr engine::Vector3 kExitOrigin{kExitDoorX, 0.0f, kRoomMax.y};
  // What TeleportToEntrance subtracts and TeleportToEnd adds.
  static constexpr engine::Vector3 kCorridorOffset{kExitOrigin.x - kEntranceOrigin.x, 0.0f,
                                                   kExitOrigin.z - kEntranceOrigin.z};

  // Along the middle run of a corridor (its frame's x): the two exit volumes, thin slabs across
  // the run; "PreviousTrigger" in E before the middle, "NextTrigger" in X on the middle.
  static constexpr float kTriggerThickness = 0.1f;
  static constexpr float kPreviousTriggerX = 1.8f;
  static constexpr float kNextTriggerX = 2.6f;
  // Where the player stands at toilet 0: at E's second corner, facing north up its last leg, so
  // the first view is the way on, through the south door into the restroom.
  static constexpr float kSpawnX = kCorridor.run;
  static constexpr float kSpawnYaw = 0.0f;

  // In E's frame or X's, to the world.
  static constexpr engine::Vector3 InEntrance(engine::Vector3 local) {
    return {kEntranceOrigin.x + local.x, local.y, kEntranceOrigin.z + local.z};
  }
  static constexpr engine::Vector3 InExit(engine::Vector3 local) {
    return {kExitOrigin.x + local.x, local.y, kExitOrigin.z + local.z};
  }
  static constexpr engine::Vector3 EntranceMiddle() { return InEntrance(kCorridor.Middle()); }
  static constexpr engine::Vector3 ExitMiddle() { return InExit(kCorridor.Middle()); }
  static constexpr engine::Vector3 Spawn() { return InEntrance(kCorridor.OnRun(kSpawnX)); }

  // The end area beyond X's inner end, and the spot that ends the run.
  static constexpr engine::Vector3 EndAreaEntry() { return InExit(kCorridor.InnerEnd()); }
  static constexpr engine::Vector3 kEndTriggerOffset{0.0f, 0.0f, 2.2f};
};

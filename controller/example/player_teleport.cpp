/*
 * Moves an entering collider's Player to the teleport point and sets its rotation; a tagged
 * collider without a Player component is ignored.
 */
#include "controller/example/player_teleport.h"

#include "controller/move/core/player.h"
#include "engine/core/game_object.h"

void PlayerTeleport::TriggerAction(engine::Collider& other) {
  Player* player = other.GetComponent<Player>();
  if (!player) return;
  player->SetPosition(teleportPoint->Position());
  player->SetRotation(playerRotationAngle);
}

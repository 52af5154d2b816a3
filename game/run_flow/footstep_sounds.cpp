/*
 * Forwards each step event to the PlayerGameplay set by the scene.
 */
#include "game/run_flow/footstep_sounds.h"

#include "game/run_flow/player_gameplay.h"

void FootstepSounds::PlayFootstepSound() {
  _playerGameplay->PlayFootstepSound();
}

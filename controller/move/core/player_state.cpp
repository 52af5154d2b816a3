/*
 * Plays a state's sound once through the player's audio source, and stays silent when the clip or
 * the source is absent.
 */
#include "controller/move/core/player_state.h"

#include "controller/move/core/player.h"

void PlayerState::PlaySound(const engine::AudioClipPtr& clip) {
  if (!clip) return;
  if (engine::AudioSource* source = player->AudioSource()) source->PlayOneShot(clip);
}

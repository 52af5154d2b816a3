#pragma once

#include "engine/media/audio_clip.h"

namespace kit {

// Every sound of the game, synthesised once per process on first use: a reload of the game
// scene reuses them. Lengths matter where a prop times its show by its clip (the diarrhoea's
// 28.5 s explosion, the sprinkler's spray, the hand dryers' blast, the coin's sparkle).
struct SoundBank {
  engine::AudioClipPtr flush;
  engine::AudioClipPtr pee;
  engine::AudioClipPtr infinitePee;
  // The player's own steps: quiet, under the room's sounds.
  engine::AudioClipPtr footstep01;
  engine::AudioClipPtr footstep02;
  // The walking character's steps, which a player listens for: as loud as a step can be.
  engine::AudioClipPtr walkerStep01;
  engine::AudioClipPtr walkerStep02;
  engine::AudioClipPtr jump;
  engine::AudioClipPtr handDryer;
  engine::AudioClipPtr coin;
  engine::AudioClipPtr diarrhea;
  engine::AudioClipPtr explosion;
  engine::AudioClipPtr sprinkler;
  engine::AudioClipPtr flame;
  engine::AudioClipPtr kazoo;
  engine::AudioClipPtr skibidiTheme;
  engine::AudioClipPtr tralaleroTheme;
  engine::AudioClipPtr tungTheme;
  engine::AudioClipPtr hiddenDie;
  engine::AudioClipPtr middleFinger;
  engine::AudioClipPtr doorCreak;
  engine::AudioClipPtr doorSlam;
  engine::AudioClipPtr fart;
  engine::AudioClipPtr soap;
  engine::AudioClipPtr trash;
  engine::AudioClipPtr fail;
  engine::AudioClipPtr end;
  engine::AudioClipPtr roomTone;
  engine::AudioClipPtr click;
};

const SoundBank& Sounds();

}  // namespace kit

#pragma once

#include <vector>

#include "engine/media/audio_source.h"
#include "game/run_flow/npc.h"
#include "scenes/game/restroom.h"
#include "scenes/kit/characters.h"

// The people of the restroom: the walking character in cubicle 1, and the man at urinal 1 whom
// the normal room shows.
struct Cast {
  kit::Humanoid walker;
  NPC* npc = nullptr;
  engine::AudioSource* kazoo = nullptr;
  // The walker's outfit in the squid-game look, index by index with walker.renderers.
  std::vector<engine::MaterialPtr> squidGameMaterials;
  engine::GameObject* toiletPaper = nullptr;
  engine::GameObject* securityCamera = nullptr;
  kit::Humanoid peeing;
  engine::AudioSource* normalPee = nullptr;
  engine::AudioSource* toiletFlush = nullptr;
};

// The walker's look, shared by its clones.
kit::HumanoidLook WalkerLook();

Cast BuildCast(engine::Scene& scene, const Restroom& restroom);

#pragma once

#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"

class NPC;

// Marks the character's trigger volume with the character it starts; no behaviour of its own.
class NPCTrigger : public engine::ScriptBehaviour {
 public:
  engine::Ref<NPC> npc;
};

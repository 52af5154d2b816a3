#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"

// The head stuck in the toilet. Its animation's events hide and show the peeing character.
class HeadInToilet : public engine::ScriptBehaviour {
 public:
  void DisableNpcPee();
  void EnableNpcPee();

  // Set by the scene.
  engine::Ref<engine::GameObject> _npcPee;
};

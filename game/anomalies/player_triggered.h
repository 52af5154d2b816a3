#pragma once

#include "engine/core/script_behaviour.h"

namespace engine {
class Collider;
}

// A prop that answers the player walking into its trigger volume. The player's trigger dispatch
// (PlayerGameplay) knows each volume by its tag and hands it to the prop on the volume's object,
// which starts its show; what the show is, and whether the volume then goes quiet, is the prop's
// own business.
class PlayerTriggered : public engine::ScriptBehaviour {
 public:
  // The player's capsule entered `volume`, a collider on this prop's object.
  virtual void OnPlayerEntered(engine::Collider& volume) = 0;
};

#pragma once

#include "engine/core/behaviour.h"

namespace engine {

// The base of the game's and the controller's own behaviours. Engine components (audio sources,
// capsules, animators, colliders) are behaviours too, so "every script on an object" means the
// components derived from this class: GetComponents<ScriptBehaviour>() and
// GetComponentsInChildren<ScriptBehaviour>() list exactly those.
class ScriptBehaviour : public Behaviour {
 protected:
  ScriptBehaviour() = default;
};

}  // namespace engine

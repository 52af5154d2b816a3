#pragma once

#include "engine/core/engine_context.h"

// The game's process-wide state in one place: the localization database and emojis, and the
// start-up values of the static members that the game names directly (the localization's
// languages and debug switch, GameManager::isMarathonRun), which ResetAll puts back there.
class GameContext {
 public:
  static engine::StateContext& Process();
};

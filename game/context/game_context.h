#pragma once

#include "engine/core/engine_context.h"

// The game's process-wide state in one place: the localization database, emojis and
// language-changed event, the start-up values of the static members that the game names directly
// (the localization's languages and debug switch, GameManager::isMarathonRun), which ResetAll
// puts back there, and the practice lap. The event keeps its subscribers, who leave with their
// behaviours.
class GameContext {
 public:
  static engine::StateContext& Process();
};

/*
 * Registers, at start-up, a reset of the game's process-wide context.
 */
#include "game/context/game_context.h"
#include "tests/support/process_reset.h"

namespace {
[[maybe_unused]] const bool registered =
    testing_support::AddProcessReset([] { GameContext::Process().ResetAll(); });
}  // namespace

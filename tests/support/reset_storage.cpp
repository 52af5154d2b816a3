#include "engine/storage/player_prefs.h"
#include "tests/support/process_reset.h"

namespace {
// Never the player's own settings file.
[[maybe_unused]] const bool registered =
    testing_support::AddProcessReset(&engine::PlayerPrefs::UseMemory);
}  // namespace

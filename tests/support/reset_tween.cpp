/*
 * Registers the tween reset at start-up, for ResetProcessState to run.
 */
#include "engine/tween/tween.h"
#include "tests/support/process_reset.h"

namespace {
[[maybe_unused]] const bool registered = testing_support::AddProcessReset(&engine::Tween::Reset);
}

#include "engine/systems/engine_systems.h"
#include "tests/support/process_reset.h"

namespace {
// Everything the subsystems keep, including what the per-library resets cover.
[[maybe_unused]] const bool registered =
    testing_support::AddProcessReset(&engine::EngineSystems::ResetProcessState);
}  // namespace

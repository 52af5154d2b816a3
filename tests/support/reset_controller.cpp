/*
 * Registers, at start-up, a reset of the controller's process-wide context.
 */
#include "controller/context/controller_context.h"
#include "tests/support/process_reset.h"

namespace {
[[maybe_unused]] const bool registered =
    testing_support::AddProcessReset([] { ControllerContext::Process().ResetAll(); });
}  // namespace

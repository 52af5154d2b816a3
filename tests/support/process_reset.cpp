#include "tests/support/process_reset.h"

#include <vector>

#include "engine/core/engine_context.h"

namespace testing_support {
namespace {

// Built on first use: the registering constants live in other object files, whose start-up
// order relative to this one is not defined.
std::vector<ProcessReset>& Resets() {
  static std::vector<ProcessReset> resets;
  return resets;
}

}  // namespace

bool AddProcessReset(ProcessReset reset) {
  Resets().push_back(reset);
  return true;
}

void ResetProcessState() {
  engine::EngineContext::Process().ResetAll();
  for (ProcessReset reset : Resets()) reset();
}

}  // namespace testing_support

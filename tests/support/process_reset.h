#pragma once

namespace testing_support {

// Process-wide state that an engine library keeps between tests (running tweens, the listener
// volume, the prefs store). Each library's reset is registered by a small object file that the
// build links into exactly the test programs that link the library, so the core fixture resets
// what the program has without linking what it does not.
using ProcessReset = void (*)();

// Returns true, so that a namespace-scope constant can register at start-up.
bool AddProcessReset(ProcessReset reset);

// Runs every registered reset in registration order.
void ResetProcessState();

}  // namespace testing_support

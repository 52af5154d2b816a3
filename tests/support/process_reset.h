#pragma once

namespace testing_support {

// What a test program needs beyond the engine context's reset (engine/core/engine_context.h),
// which puts the process-wide state of every engine library back to its start-up value: a test
// policy of a library (the prefs store kept in memory, never the player's own settings file).
// Each is registered by a small object file that the build links into exactly the test programs
// that link the library, so the core fixture applies what the program has without linking what
// it does not.
using ProcessReset = void (*)();

// Returns true, so that a namespace-scope constant can register at start-up.
bool AddProcessReset(ProcessReset reset);

// Resets the engine context, then runs every registered reset in registration order.
void ResetProcessState();

}  // namespace testing_support

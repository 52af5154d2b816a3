#pragma once

#include <cstdint>

namespace desktop_tests {

// How many times this thread has called the global operator new (any form but the aligned
// ones). This test program replaces the operator to count: a frame in the steady state is
// meant to allocate nothing, and other threads (the driver's, the audio's) do not count.
std::int64_t NewCallsOnThisThread();

}  // namespace desktop_tests

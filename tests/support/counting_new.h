#pragma once

#include <cstdint>

// A replacement of the global operator new (every form but the aligned ones) that counts its
// calls, for the programs that check or show how much a piece of code allocates: the desktop
// tests (a frame in the steady state is meant to allocate nothing on the main thread) and every
// benchmark ("allocs/iter"). The replaced operators hand on to malloc and free, so the sanitizers
// still see every block. Linked as an object library (counting_new), so the replacement is always
// in the program.
namespace counting_new {

// Calls made by this thread: what a test that runs code on its own thread can pin down, whatever
// other threads (a driver's, the audio's) do meanwhile.
std::int64_t OnThisThread();
// Calls made by every thread of the process.
std::int64_t InProcess();

}  // namespace counting_new

/*
 * Reads the running total from counting_new, whose header the benchmarks then needn't include.
 */
#include "bench/support/allocation_counter.h"

#include "tests/support/counting_new.h"

std::int64_t bench_support::Allocations() {
  return counting_new::InProcess();
}

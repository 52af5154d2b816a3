#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench_support {

// Every call of the global operator new in the benchmark executable so far, by any thread
// (counting_new replaces it), so a benchmark can show how many heap allocations its loop makes.
std::int64_t Allocations();

// Reports the allocations made since construction as "allocs/iter" when it goes out of scope.
class AllocationReport {
 public:
  explicit AllocationReport(benchmark::State& state) : _state(state), _start(Allocations()) {}
  ~AllocationReport() {
    const auto made = static_cast<double>(Allocations() - _start);
    _state.counters["allocs/iter"] =
        benchmark::Counter(made / static_cast<double>(_state.iterations()));
  }
  AllocationReport(const AllocationReport&) = delete;
  AllocationReport& operator=(const AllocationReport&) = delete;

 private:
  benchmark::State& _state;
  std::int64_t _start;
};

}  // namespace bench_support

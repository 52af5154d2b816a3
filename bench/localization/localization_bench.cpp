#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/core/debug.h"
#include "engine/resources/resources.h"
#include "game/localization/localization.h"

namespace {

// The title screen's read of the shipped table (from disk, as the game does it).
void BM_AddTsvBrennickLocalization(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  {
    bench_support::AllocationReport allocations(state);
    for (auto _ : state) Localization::AddTSV("Brennick_Localization", "French");
  }
  state.SetLabel(Localization::KeyValue("btn_play"));
}
BENCHMARK(BM_AddTsvBrennickLocalization)->Unit(benchmark::kMicrosecond);

// One lookup of a key the current language has; the text is copied out with its line breaks.
void BM_KeyValue(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  Localization::AddTSV("Brennick_Localization", "French");
  {
    bench_support::AllocationReport allocations(state);
    for (auto _ : state) benchmark::DoNotOptimize(Localization::KeyValue("help_anomaly_missed"));
  }
}
BENCHMARK(BM_KeyValue);

// The fallback path: a key the current language lacks, found in the default language.
void BM_KeyValueFallback(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  Localization::AddTSV("Brennick_Localization", "Japanese");
  for (auto _ : state) benchmark::DoNotOptimize(Localization::KeyValue("btn_play"));
}
BENCHMARK(BM_KeyValueFallback);

}  // namespace

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/support/allocation_counter.h"
#include "controller/utils/save_load/prefs_saver.h"
#include "engine/core/debug.h"
#include "engine/storage/player_prefs.h"

namespace {

// The store as the settings panel leaves it: its four saved settings plus the first-anomaly
// key. Files go to a fresh folder under TMPDIR (or /tmp): point TMPDIR at a real disk, since a
// flush on tmpfs costs nothing.
class BenchStore {
 public:
  explicit BenchStore(bool onDisk) {
    engine::Debug::SetConsoleEnabled(false);
    if (onDisk) {
      std::string pattern =
          (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
      if (::mkdtemp(pattern.data()) != nullptr) _folder = pattern;
      engine::PlayerPrefs::UseFile(_folder / "prefs.json");
    } else {
      engine::PlayerPrefs::UseMemory();
    }
    PrefsSaver("SensivitySetup")
        .Save("sensivitySlider", 6.5f)
        .Save("cameraSpeedSmoothHorizontalSlider", 12.0f)
        .Save("cameraSpeedSmoothVerticalSlider", 12.0f);
    PrefsSaver("InputTypeSetup").Save("currentInputType", 1);
    engine::PlayerPrefs::SetInt("Zindel_FirstAnomaly", 3);
  }
  ~BenchStore() {
    engine::PlayerPrefs::UseMemory();
    std::error_code ec;
    if (!_folder.empty()) std::filesystem::remove_all(_folder, ec);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;

 private:
  std::filesystem::path _folder;
};

void SaveFloat(benchmark::State& state, bool onDisk) {
  BenchStore store(onDisk);
  PrefsSaver saver("SensivitySetup");
  float value = 0.0f;
  bench_support::AllocationReport allocations(state);
  for (auto _ : state) {
    value += 0.25f;
    saver.Save("sensivitySlider", value);
  }
}

// One slider step as saved by the settings panel: the value, then the whole file flushed.
void BM_SaveFloatAndFlush(benchmark::State& state) {
  SaveFloat(state, true);
}
BENCHMARK(BM_SaveFloatAndFlush)->Unit(benchmark::kMicrosecond);

// The same without the file: the cost of the key and the store itself.
void BM_SaveFloatInMemory(benchmark::State& state) {
  SaveFloat(state, false);
}
BENCHMARK(BM_SaveFloatInMemory);

void BM_LoadFloat(benchmark::State& state) {
  BenchStore store(true);
  PrefsSaver saver("SensivitySetup");
  float sum = 0.0f;
  bench_support::AllocationReport allocations(state);
  for (auto _ : state) {
    saver.Load<float>("sensivitySlider", [&](float v) { sum += v; });
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_LoadFloat);

}  // namespace

// Frames per second of the sample scene at 1280 x 720, and the time to the first frame. On
// Mesa's software renderer under Xvfb:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" build/release/bin/desktop_bench
// and as on a two-core machine (the rasteriser's threads and the game on two cores):
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" taskset -c 0-1
//     env LP_NUM_THREADS=2 build/release/bin/desktop_bench   (one command line)
// "fps" is frames per second of the whole frame: the scene's steps, drawing and presenting.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "bench/support/allocation_counter.h"
#include "engine/core/debug.h"
#include "engine/core/platform.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/desktop/desktop_backend.h"
#include "engine/desktop/sample_scene.h"
#include "engine/input/input_system.h"
#include "engine/media/light.h"
#include "engine/media/media_system.h"

namespace {

using engine::desktop::DesktopBackend;

struct Game {
  std::unique_ptr<DesktopBackend> backend;
  engine::InputSystem input;
  engine::MediaSystem media;
  engine::Runtime runtime;

  bool Open(benchmark::State& state) {
    engine::Debug::SetConsoleEnabled(false);
    engine::SceneManager::Reset();
    engine::desktop::DesktopOptions options;
    options.sound = false;
    std::string error;
    backend = DesktopBackend::Open(options, &error);
    if (!backend) {
      state.SkipWithError(("no window (run under xvfb-run): " + error).c_str());
      return false;
    }
    // As fast as the machine goes: no vertical sync, no frame-rate cap.
    engine::Application::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(-1);
    input.AddDevice(*backend);
    runtime.AddSystem(*backend);
    runtime.AddSystem(input);
    runtime.AddSystem(media);
    engine::desktop::RegisterSampleScene();
    engine::SceneManager::LoadSceneNow(0);
    return true;
  }
  ~Game() { engine::SceneManager::Reset(); }
};

void BM_SampleSceneFrame(benchmark::State& state) {
  engine::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  Game game;
  if (!game.Open(state)) return;
  // Past the first frames: textures painted and uploaded, the steam under way.
  for (int i = 0; i < 60; ++i) game.runtime.Tick(1.0f / 60.0f);
  {
    // The engine's own operator new calls per frame (the driver's and Bullet's mallocs are not
    // seen by this counter).
    bench_support::AllocationReport allocations(state);
    for (auto _ : state) game.runtime.Tick(1.0f / 60.0f);
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(engine::QualitySettings::Names()[static_cast<std::size_t>(state.range(0))]);
}
BENCHMARK(BM_SampleSceneFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

// The sample at Medium with a grid of ceiling lamps added (range 3 m, like a restroom's): each
// object is shaded by the few lamps that reach it, so 12 lamps should cost about what 4 do.
void BM_SampleSceneLamps(benchmark::State& state) {
  engine::QualitySettings::SetQualityLevel(1);
  Game game;
  if (!game.Open(state)) return;
  const int lamps = static_cast<int>(state.range(0));
  const int columns = lamps >= 12 ? 3 : 2, rows = lamps / columns;
  engine::Scene& scene = engine::SceneManager::GetActiveScene();
  for (int i = 0; i < lamps; ++i) {
    engine::GameObject& lamp = scene.CreateGameObject("Ceiling Lamp");
    const float x = -2.0f + 4.0f * static_cast<float>(i % columns) / std::max(columns - 1, 1);
    const float z = -3.0f + 6.0f * static_cast<float>(i / columns) / std::max(rows - 1, 1);
    lamp.transform().SetPosition({x, 2.8f, z});
    auto& light = lamp.AddComponent<engine::Light>();
    light.SetRange(3.0f);
    light.SetIntensity(1.0f);
  }
  for (int i = 0; i < 60; ++i) game.runtime.Tick(1.0f / 60.0f);
  for (auto _ : state) game.runtime.Tick(1.0f / 60.0f);
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SampleSceneLamps)
    ->Arg(4)
    ->Arg(12)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

// From nothing to the first frame on screen: glyph atlas, window and context, shaders, the
// scene built, its textures painted and uploaded, one frame drawn and presented.
void BM_TimeToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    // The level the game starts at on this machine, not one left by the benchmark before.
    engine::ResetPlatform();
    const auto start = std::chrono::steady_clock::now();
    Game game;
    if (!game.Open(state)) return;
    game.runtime.Tick(1.0f / 60.0f);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    state.SetLabel(engine::QualitySettings::Names()[static_cast<std::size_t>(
        engine::QualitySettings::GetQualityLevel())]);
  }
}
BENCHMARK(BM_TimeToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

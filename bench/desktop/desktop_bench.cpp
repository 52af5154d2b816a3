// The renderer on the game's restroom ("Game") and on the engine's sample room, at 1280 x 720:
// frames per second, time to the first frame, resident memory and heap allocations per frame;
// and the reference (reference_renderer.h) drawing the restroom's frame with plain OpenGL, to
// which each level's frame is compared. On Mesa's software renderer as on a two-core machine (two
// idle CPUs, two rasteriser threads), one command line:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1280x720x24" taskset -c 2,3
//     env LP_NUM_THREADS=2 build/bench/bin/desktop_bench
// Counters: "fps" of the whole frame (the scene's steps, gathering, drawing, presenting);
// "drawn" the lit meshes of a frame left after culling, "draw_calls" the lit draw calls made for
// them (static meshes of one material and light set go in one); "new/frame" the engine's operator
// new calls; "malloc/frame" every C allocation in the process (the engine's, Bullet's, SDL's and
// the driver's); "bullet/frame" Bullet's of those; "rss_MB" the resident memory while the level
// runs; "cpu_ms/frame" the CPU time of every thread of the process a frame (the rasteriser's
// threads too), steadier than "fps" on a shared machine.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/desktop/heap_counter.h"
#include "bench/desktop/minimal_renderer.h"
#include "bench/desktop/reference_renderer.h"
#include "bench/support/allocation_counter.h"
#include "engine/core/debug.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/desktop/desktop_backend.h"
#include "engine/desktop/light_assignment.h"
#include "engine/desktop/render_frame.h"
#include "engine/desktop/renderer.h"
#include "engine/desktop/sample_scene.h"
#include "engine/desktop/screenshot.h"
#include "engine/media/light.h"
#include "engine/physics/bullet_allocations.h"
#include "engine/storage/player_prefs.h"
#include "engine/systems/engine_systems.h"
#include "scenes/build_list/build_list.h"

namespace {

using engine::desktop::DesktopBackend;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSettleFrames = 180;

enum class Room { kSample, kGame };

// A window, the engine's systems and one scene, as the game runs them.
struct Desktop {
  std::unique_ptr<DesktopBackend> backend;
  engine::Runtime runtime;
  std::unique_ptr<engine::EngineSystems> systems;

  bool Open(benchmark::State& state, Room room) {
    engine::Debug::SetConsoleEnabled(false);
    // Never the player's saved settings (a saved quality level would win over the one asked).
    engine::PlayerPrefs::UseMemory();
    engine::SceneManager::Reset();
    engine::Random::InitState(7);
    engine::desktop::DesktopOptions options;
    options.sound = false;
    // DESKTOP_BENCH_SCREENSHOT=DIR saves the view each benchmark measures, to look at.
    if (const char* dir = std::getenv("DESKTOP_BENCH_SCREENSHOT")) {
      options.screenshotPath = std::string(dir) + (room == Room::kGame ? "/game-" : "/sample-") +
                               std::to_string(engine::QualitySettings::GetQualityLevel()) + ".png";
      options.screenshotFrame = kSettleFrames;
    }
    std::string error;
    backend = DesktopBackend::Open(options, &error);
    if (!backend) {
      state.SkipWithError(("no window (run under xvfb-run): " + error).c_str());
      return false;
    }
    // As fast as the machine goes: no vertical sync, no frame-rate cap.
    engine::Application::SetVSyncCount(0);
    engine::Application::SetTargetFrameRate(-1);
    runtime.AddSystem(*backend);
    systems = std::make_unique<engine::EngineSystems>(runtime);
    systems->Input().AddDevice(*backend);
    engine::SceneManager::ClearBuild();
    if (room == Room::kSample) {
      engine::desktop::RegisterSampleScene();
      engine::SceneManager::LoadSceneNow(0);
    } else {
      scenes::RegisterBuildList();
      engine::SceneManager::LoadSceneNow(1);
    }
    return true;
  }

  // Past the first frames: textures painted and uploaded, shadow maps drawn. The restroom is
  // seen as a lap starts: from the entrance corridor, standing.
  void Settle() {
    for (int i = 0; i < kSettleFrames; ++i) runtime.Tick(kFrame);
  }

  // What the frame holds: draws, triangles and lights.
  void CountFrame(benchmark::State& state) const {
    const engine::desktop::RenderFrame& frame = backend->LastFrame();
    std::size_t indices = 0;
    for (const auto& draw : frame.draws) indices += draw.indexCount;
    state.counters["draws"] = static_cast<double>(frame.draws.size());
    state.counters["triangles"] = static_cast<double>(indices / 3);
    state.counters["lights"] = static_cast<double>(frame.lights.size());
    state.counters["drawn"] = static_cast<double>(backend->LastFrameStats().draws);
    state.counters["draw_calls"] = static_cast<double>(backend->LastFrameStats().drawCalls);
  }

  ~Desktop() {
    if (systems && backend) systems->Input().RemoveDevice(*backend);
    engine::SceneManager::Reset();
    systems.reset();
  }
};

// CPU seconds used so far by every thread of the process.
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Heap allocations and CPU time over the benchmark's loop, per frame, and the resident memory
// at its end.
class FrameCounters {
 public:
  explicit FrameCounters(benchmark::State& state)
      : _state(state),
        _new(bench_support::Allocations()),
        _heap(desktop_bench::HeapAllocations()),
        _bullet(engine::BulletAllocations()),
        _cpu(ProcessCpuSeconds()) {}
  ~FrameCounters() {
    const double frames = std::max<double>(static_cast<double>(_state.iterations()), 1.0);
    _state.counters["new/frame"] =
        static_cast<double>(bench_support::Allocations() - _new) / frames;
    if (_heap >= 0) {
      _state.counters["malloc/frame"] =
          static_cast<double>(desktop_bench::HeapAllocations() - _heap) / frames;
    }
    _state.counters["bullet/frame"] =
        static_cast<double>(engine::BulletAllocations() - _bullet) / frames;
    _state.counters["rss_MB"] = desktop_bench::ResidentMegabytes();
    _state.counters["cpu_ms/frame"] = (ProcessCpuSeconds() - _cpu) * 1000.0 / frames;
    _state.counters["fps"] =
        benchmark::Counter(static_cast<double>(_state.iterations()), benchmark::Counter::kIsRate);
  }
  FrameCounters(const FrameCounters&) = delete;
  FrameCounters& operator=(const FrameCounters&) = delete;

 private:
  benchmark::State& _state;
  std::int64_t _new, _heap, _bullet;
  double _cpu;
};

// A reference's frames: ten to warm the driver's caches up (`warmedUp` runs before the last of
// them is shown), then the measured ones, each drawn by `draw` and shown.
template <class Draw, class WarmedUp>
void DrawMeasured(benchmark::State& state, engine::desktop::Window& window, Draw draw,
                  WarmedUp warmedUp) {
  for (int i = 0; i < 10; ++i) {
    draw();
    if (i == 9) warmedUp();
    window.SwapBuffers();
  }
  FrameCounters counters(state);
  for (auto _ : state) {
    draw();
    window.SwapBuffers();
  }
}
template <class Draw>
void DrawMeasured(benchmark::State& state, engine::desktop::Window& window, Draw draw) {
  DrawMeasured(state, window, draw, [] {});
}

const char* LevelName(int level) {
  return engine::QualitySettings::Names()[static_cast<std::size_t>(level)].c_str();
}

// What the last level's run left behind is given back first, so each level's memory is its own.
void ReleaseFreedMemory() {
  malloc_trim(0);
}

void RoomFrame(benchmark::State& state, Room room) {
  ReleaseFreedMemory();
  const int level = static_cast<int>(state.range(0));
  engine::QualitySettings::SetQualityLevel(level);
  Desktop desktop;
  if (!desktop.Open(state, room)) return;
  desktop.Settle();
  desktop.CountFrame(state);
  {
    FrameCounters counters(state);
    for (auto _ : state) desktop.runtime.Tick(kFrame);
  }
  state.SetLabel(LevelName(level));
}

void BM_GameFrame(benchmark::State& state) {
  RoomFrame(state, Room::kGame);
}
BENCHMARK(BM_GameFrame)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

// The restroom's frame of the level drawn by the reference: the same triangles, the same lit
// shader with the same lights, the same passes, with nothing of the engine in between.
void BM_GameReferenceFrame(benchmark::State& state) {
  ReleaseFreedMemory();
  const int level = static_cast<int>(state.range(0));
  engine::QualitySettings::SetQualityLevel(level);
  Desktop desktop;
  if (!desktop.Open(state, Room::kGame)) return;
  desktop.Settle();
  const engine::desktop::RenderFrame& frame = desktop.backend->LastFrame();
  std::string error;
  auto reference = bench_desktop::ReferenceRenderer::Create(frame, level, &error);
  if (!reference) {
    state.SkipWithError(error.c_str());
    return;
  }
  auto& window = desktop.backend->window();
  DrawMeasured(state, window, [&] { reference->Draw(window.Width(), window.Height()); });
  state.SetLabel(LevelName(level));
}
BENCHMARK(BM_GameReferenceFrame)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

// With DESKTOP_BENCH_SCREENSHOT=DIR, what the minimal reference draws, beside the game's views.
void SaveMinimalView(int level, int width, int height) {
  const char* dir = std::getenv("DESKTOP_BENCH_SCREENSHOT");
  if (!dir) return;
  std::string error;
  engine::desktop::WritePng(std::string(dir) + "/minimal-" + std::to_string(level) + ".png", width,
                            height, engine::desktop::ReadBackBuffer(width, height), &error);
}

// The restroom's frame of the level drawn by the minimal reference (minimal_renderer.h): what
// the same draws, triangles and lights cost a plain program with one simple lit shader. Each
// level's cpu_ms/frame over this one's, in the same run, is the renderer's cost against it.
void BM_GameMinimalFrame(benchmark::State& state) {
  ReleaseFreedMemory();
  const int level = static_cast<int>(state.range(0));
  engine::QualitySettings::SetQualityLevel(level);
  Desktop desktop;
  if (!desktop.Open(state, Room::kGame)) return;
  desktop.Settle();
  std::string error;
  const int lights = engine::desktop::QualityProfileFor(level, true).maxLights;
  auto minimal =
      bench_desktop::MinimalRenderer::Create(desktop.backend->LastFrame(), lights, &error);
  if (!minimal) {
    state.SkipWithError(error.c_str());
    return;
  }
  state.counters["drawn"] = static_cast<double>(minimal->Draws());
  auto& window = desktop.backend->window();
  DrawMeasured(
      state, window, [&] { minimal->Draw(window.Width(), window.Height()); },
      [&] { SaveMinimalView(level, window.Width(), window.Height()); });
  state.SetLabel(LevelName(level));
}
BENCHMARK(BM_GameMinimalFrame)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

void BM_SampleSceneFrame(benchmark::State& state) {
  RoomFrame(state, Room::kSample);
}
BENCHMARK(BM_SampleSceneFrame)
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

// The sample at Medium with a grid of ceiling lamps added (range 3 m, like a restroom's): each
// object is shaded by the few lamps that reach it, so 12 lamps should cost about what 4 do.
void BM_SampleSceneLamps(benchmark::State& state) {
  engine::QualitySettings::SetQualityLevel(1);
  Desktop desktop;
  if (!desktop.Open(state, Room::kSample)) return;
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
  desktop.Settle();
  // Where the extra lamps' cost goes: the lights the draws are shaded with, summed over the
  // frame's draws, and the most on one draw (the level's limit applies).
  std::vector<engine::desktop::LightList> lists;
  engine::desktop::AssignLights(desktop.backend->LastFrame(),
                                engine::desktop::QualityProfileFor(1, true).maxLights, lists);
  int shaded = 0, most = 0;
  for (const auto& list : lists) shaded += list.count, most = std::max(most, list.count);
  state.counters["lights_shaded"] = shaded;
  state.counters["most_lights"] = most;
  FrameCounters counters(state);
  for (auto _ : state) desktop.runtime.Tick(kFrame);
}
BENCHMARK(BM_SampleSceneLamps)
    ->Arg(4)
    ->Arg(12)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

// From nothing to the restroom's first frame on screen: glyph atlas, window and context,
// shaders, the scene built, its textures painted and uploaded, one frame drawn and presented.
void BM_GameTimeToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    // The level the game starts at on this machine, not one left by the benchmark before.
    engine::ResetPlatform();
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point from, Clock::time_point to) {
      return std::chrono::duration<double, std::milli>(to - from).count();
    };
    const auto start = Clock::now();
    Desktop desktop;
    if (!desktop.Open(state, Room::kGame)) return;
    const auto loaded = Clock::now();
    desktop.runtime.Tick(kFrame);
    const auto shown = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(shown - start).count());
    // Where it went: the window, fonts and renderer with the scene built, then the first frame.
    state.counters["open_ms"] = ms(start, loaded);
    state.counters["frame_ms"] = ms(loaded, shown);
    state.SetLabel(LevelName(engine::QualitySettings::GetQualityLevel()));
  }
}
BENCHMARK(BM_GameTimeToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// A 1280 x 720 screenshot written as PNG: tiles with grout, a lamp's gradient over them and
// some noise, about what a frame of the restroom holds.
void BM_WriteScreenshot(benchmark::State& state) {
  constexpr int kWidth = 1280, kHeight = 720;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
  std::uint32_t noise = 7;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      noise = noise * 1664525u + 1013904223u;
      const bool grout = x % 64 < 4 || y % 64 < 4;
      const int light = 200 - (std::abs(x - 640) + std::abs(y - 200)) / 8;
      const int v = std::clamp((grout ? light / 2 : light) + static_cast<int>(noise >> 30), 0, 255);
      std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * kWidth + x) * 4];
      p[0] = static_cast<std::uint8_t>(v), p[1] = static_cast<std::uint8_t>(v);
      p[2] = static_cast<std::uint8_t>(std::min(v + 6, 255)), p[3] = 255;
    }
  }
  const std::string path = "/tmp/desktop_bench_screenshot_" + std::to_string(getpid()) + ".png";
  std::string error;
  for (auto _ : state) {
    if (!engine::desktop::WritePng(path, kWidth, kHeight, rgba, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_WriteScreenshot)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli/command_line.h"
#include "engine/core/debug.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"

namespace {

// The scenes of the game, in build order. Empty until the scenes are built.
void RegisterScenes() {}

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const std::string_view program = argc > 0 ? std::string_view(argv[0]) : "restroom-loop";
  const app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "restroom-loop: %s\n\n%s", parsed.error.c_str(),
                 app::Usage(program).c_str());
    return 2;
  }
  const app::Options& options = parsed.options;
  if (options.help) {
    std::printf("%s", app::Usage(program).c_str());
    return 0;
  }
  if (options.version) {
    std::printf("Restroom Loop %s\n", engine::Application::Version().c_str());
    return 0;
  }

  engine::Random::InitState(options.seed.value_or(ClockSeed()));
  RegisterScenes();
  const int sceneCount = engine::SceneManager::SceneCountInBuildSettings();
  std::printf("Restroom Loop %s: %d scene%s in the build list.\n",
              engine::Application::Version().c_str(), sceneCount, sceneCount == 1 ? "" : "s");
  if (sceneCount == 0) {
    std::printf("The restroom is still being built: there is nothing to play yet.\n");
    return 0;
  }

  engine::Runtime runtime;
  engine::SceneManager::LoadSceneNow(0);
  constexpr float kStep = 1.0f / 60.0f;
  for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
    if (engine::Application::IsQuitRequested()) break;
    runtime.Tick(kStep);
  }
  engine::SceneManager::Reset();
  return 0;
}

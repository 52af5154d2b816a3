#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/play_session.h"
#include "app/cli/command_line.h"
#include "controller/settings/settings.h"
#include "engine/core/debug.h"
#include "engine/core/log_file.h"
#include "engine/core/log_text.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/user_folders.h"
#include "engine/desktop/desktop_backend.h"
#include "engine/desktop/mix_recorder.h"
#include "engine/desktop/sample_scene.h"
#include "engine/resources/resources.h"
#include "engine/storage/player_prefs.h"
#include "engine/systems/engine_systems.h"
#include "engine/tween/tween.h"
#include "game/localization/localization.h"
#include "game/run_flow/practice_lap.h"
#include "game/shell/home.h"
#include "scenes/build_list/build_list.h"

namespace {

// The scenes of the game, in build order: the title screen, then the restroom.
void RegisterScenes() {
  scenes::RegisterBuildList();
}

std::uint64_t ClockSeed() {
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

constexpr float kFixedFrame = 1.0f / 60.0f;

std::filesystem::path LogPath(const app::Options& options) {
  return options.log ? std::filesystem::path(*options.log) : engine::LogFile::DefaultPath();
}

// Every line goes to the log file; the terminal shows warnings and errors (and, with --verbose,
// the rest too). Without a place for the file the game goes on with the terminal alone.
void StartLog(const app::Options& options, engine::LogFile& log) {
  if (!options.verbose) engine::Debug::SetConsoleLevel(engine::LogType::kWarning);
  const std::filesystem::path path = LogPath(options);
  if (path.empty()) {
    engine::Debug::LogWarning(
        "Log: neither XDG_STATE_HOME nor HOME gives a usable path; the game goes on without its "
        "log file.");
    return;
  }
  log.Open(path);
}

// The game cannot start without its localization table: said in one line before a window opens.
// The title screen's own attempt to read it is still made, so the log holds its lines.
std::string MissingResources() {
  const std::filesystem::path root = engine::Resources::Root();
  engine::Debug::SetConsoleEnabled(false);
  std::error_code ec;
  const bool folder = std::filesystem::is_directory(root, ec);
  const bool exists = folder || std::filesystem::exists(root, ec);
  const bool table = folder && engine::Resources::LoadText(Home::kLocalizationResource);
  std::string problem;
  if (!table) {
    Localization::AddTSV(Home::kLocalizationResource);
    const std::string name = std::string(Home::kLocalizationResource) + ".tsv";
    const bool named = !engine::EnvironmentValue("RESTROOM_LOOP_ASSETS").empty();
    problem = "cannot read the game's resources in " +
              engine::EscapeForLog(root.lexically_normal().string()) + " (" +
              (folder   ? "no readable " + name
               : exists ? "not a folder"
                        : "no such folder") +
              "); " + (named ? "point RESTROOM_LOOP_ASSETS at" : "set RESTROOM_LOOP_ASSETS to") +
              " the folder that holds " + name;
    engine::Debug::LogError(problem);
  }
  engine::Debug::SetConsoleEnabled(true);
  return problem;
}

// Runs frames until the count is reached, the game quits or the session (autoplay, recording,
// replay; may be null) is done. `frameTime` gives each frame's length in real seconds;
// `afterFrame` runs after each one. The session's exit code, or 0.
template <class FrameTime, class AfterFrame>
int RunFrames(engine::Runtime& runtime, std::optional<int> frames, app::PlaySession* session,
              FrameTime frameTime, AfterFrame afterFrame) {
  engine::SceneManager::LoadSceneNow(0);
  for (int frame = 0; !frames || frame < *frames; ++frame) {
    if (engine::Application::IsQuitRequested() || (session && session->Done())) break;
    const float dt = frameTime();
    runtime.Tick(session ? session->NextFrame(dt) : dt);
    if (session) session->FrameDone();
    afterFrame();
  }
  // The final state is taken before the scene goes.
  const int code = session ? session->Finish() : 0;
  if (session) session->Detach();
  engine::SceneManager::Reset();
  return code;
}

// With --audio-out the mix is rendered into the file, after everything else of each frame.
std::unique_ptr<engine::desktop::MixRecorder> AddRecorder(const app::Options& options,
                                                          engine::Runtime& runtime) {
  if (!options.audioOut) return nullptr;
  auto recorder = std::make_unique<engine::desktop::MixRecorder>(*options.audioOut);
  runtime.AddSystem(*recorder);
  return recorder;
}

int RunHeadless(const app::Options& options, app::PlaySession* session) {
  engine::Runtime runtime;
  engine::EngineSystems systems(runtime);
  const auto recorder = AddRecorder(options, runtime);
  if (session) session->Attach(systems.Input(), nullptr);
  return RunFrames(
      runtime, options.frames, session, [] { return kFixedFrame; }, [] {});
}

// A screenshot without a frame count: the screen has settled when the scene has been shown for
// a few frames with no load pending and nothing moving under a tween or timer (the title's
// cards fade in, for instance). The next frame is saved and the game stops after it. A screen that
// never settles is saved at the limit.
constexpr int kSettleFrames = 600;
constexpr int kSettleAtLeast = 3;

void SaveOnceSettled(engine::desktop::DesktopBackend& backend) {
  const int shown = backend.PresentedFrames();
  if (backend.ScreenshotSaved()) {
    engine::Application::Quit();
    return;
  }
  const bool settled = shown >= kSettleAtLeast && !engine::SceneManager::HasPendingLoad() &&
                       engine::Tween::ActiveCount() == 0;
  if (settled || shown == kSettleFrames - 1) backend.SetScreenshotFrame(shown + 1);
}

int RunDesktop(const app::Options& options, app::PlaySession* session) {
  engine::desktop::DesktopOptions desktop;
  desktop.fontDir = options.fontDir.value_or("");
  desktop.sound = !options.mute;
  // Without a frame count the picture waits until the screen has settled (see below).
  const bool settle = options.screenshot && !options.frames;
  if (options.screenshot) {
    desktop.screenshotPath = *options.screenshot;
    desktop.screenshotFrame = settle ? 0 : *options.frames;
  }
  std::string error;
  auto backend = engine::desktop::DesktopBackend::Open(desktop, &error);
  if (!backend) {
    std::fprintf(stderr, "restroom-loop: %s\n", error.c_str());
    return 1;
  }
  engine::Runtime runtime;
  // The backend first: it reads the window's events, which the input system then polls.
  runtime.AddSystem(*backend);
  engine::EngineSystems systems(runtime);
  const auto recorder = AddRecorder(options, runtime);
  // A session decides what of the window's input reaches the game.
  if (session) {
    session->Attach(systems.Input(), backend.get());
  } else {
    systems.Input().AddDevice(*backend);
  }

  // A screenshot is taken after a fixed number of fixed-length frames, so the same command
  // gives the same picture on a fast and on a slow machine.
  const bool fixedStep = options.screenshot.has_value();
  std::optional<int> frames = options.frames;
  if (settle) frames = kSettleFrames;
  auto last = std::chrono::steady_clock::now();
  const int code = RunFrames(
      runtime, frames, session,
      [&] {
        const auto now = std::chrono::steady_clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        return fixedStep ? kFixedFrame : dt;
      },
      [&] {
        if (settle) SaveOnceSettled(*backend);
        backend->WaitForNextFrame();
      });
  if (!session) systems.Input().RemoveDevice(*backend);
  if (options.screenshot && !backend->ScreenshotSaved()) {
    std::fprintf(stderr, "restroom-loop: no screenshot was saved%s%s\n",
                 backend->Error().empty() ? "" : ": ", backend->Error().c_str());
    return 1;
  }
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const std::string_view program = argc > 0 ? std::string_view(argv[0]) : "restroom-loop";
  const app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s\n", app::ErrorLine(parsed.error).c_str());
    return 2;
  }
  const app::Options& options = parsed.options;
  if (options.help) {
    const std::filesystem::path prefs =
        options.prefs ? std::filesystem::path(*options.prefs) : engine::PlayerPrefs::DefaultFile();
    std::printf("%s%s", app::Usage(program).c_str(),
                app::Places(engine::Resources::Root(), prefs, LogPath(options)).c_str());
    return 0;
  }
  if (options.version) {
    std::printf("Restroom Loop %s\n", engine::Application::Version().c_str());
    return 0;
  }
  if (const std::string problem = app::CheckOptions(options); !problem.empty()) {
    std::fprintf(stderr, "%s\n", app::ErrorLine(problem).c_str());
    return 2;
  }
  engine::LogFile log;
  StartLog(options, log);

  if (options.anomaly) {
    const std::optional<std::string> anomaly = PracticeLap::Parse(*options.anomaly);
    if (!anomaly) {
      std::fprintf(stderr, "%s\n",
                   app::ErrorLine("--anomaly " + engine::EscapeForLog(*options.anomaly) +
                                  " is no anomaly; the names are: " + PracticeLap::Names())
                       .c_str());
      return 2;
    }
    // The title screen reads the texts and goes straight into the lap.
    PracticeLap::Request(*anomaly);
  }

  std::unique_ptr<app::PlaySession> session;
  if (const int code = app::OpenPlaySession(options, options.seed.value_or(ClockSeed()), session);
      code != 0) {
    return code;
  }
  const std::uint64_t seed = session ? session->Seed() : options.seed.value_or(ClockSeed());
  engine::Random::InitState(seed);
  if (options.prefs) engine::PlayerPrefs::UseFile(*options.prefs);
  // A level given on the command line comes first, then the one picked in the settings.
  if (options.quality) {
    engine::QualitySettings::SetQualityLevel(*options.quality);
  } else if (!options.sample) {
    Settings::ApplySavedQuality();
  }
  if (options.sample) {
    engine::desktop::RegisterSampleScene();
  } else if (const std::string problem = MissingResources(); !problem.empty()) {
    std::fprintf(stderr, "restroom-loop: %s\n", problem.c_str());
    return 1;
  } else {
    RegisterScenes();
  }
  const int sceneCount = engine::SceneManager::SceneCountInBuildSettings();
  // The one line of a normal start. It stays out of the log, whose every line feeds the state
  // hash of a recorded run, and a new version must still replay an old recording.
  std::printf("Restroom Loop %s: %d scene%s in the build list.%s%s\n",
              engine::Application::Version().c_str(), sceneCount, sceneCount == 1 ? "" : "s",
              log.IsOpen() ? " Log: " : "",
              log.IsOpen() ? engine::EscapeForLog(log.Path().string()).c_str() : "");
  if (const std::string problem = app::CheckScenes(options, sceneCount); !problem.empty()) {
    std::fprintf(stderr, "restroom-loop: %s\n", problem.c_str());
    return 1;
  }
  // Said once, so that any run can be replayed with --seed.
  engine::Debug::Log("Random seed: " + std::to_string(seed));
  return options.headless ? RunHeadless(options, session.get())
                          : RunDesktop(options, session.get());
}

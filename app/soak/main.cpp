// restroom-loop-soak: the game headless for a long time, to show that its memory stays flat.
// First the autoplay plays it from the title screen for --frames frames (laps, mistakes, game
// overs, endings and the title screen again); then the game scene is lost --reloads times in a
// row (the run controller's game over: the fail screen, the fade, the reload of the scene).
// Resident memory is read after a warm-up, after the frames and at the end; the run fails when
// it grew by more than --tolerance-mb, when a game over did not reload the scene, when the
// autoplay got stuck or when the game logged an error. scripts/soak runs it in the sanitizer
// build, whose leak check at the exit fails it too.
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "app/autoplay/play_session.h"
#include "engine/core/debug.h"
#include "engine/core/log_text.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/core/rich_text.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/storage/player_prefs.h"
#include "engine/systems/engine_systems.h"
#include "game/run_flow/game_manager.h"
#include "scenes/build_list/build_list.h"

#if defined(__SANITIZE_ADDRESS__)
#define RESTROOM_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RESTROOM_SOAK_ASAN 1
#endif
#endif

#ifdef RESTROOM_SOAK_ASAN
extern "C" {
std::size_t __sanitizer_get_current_allocated_bytes();

// AddressSanitizer holds freed blocks back (256 MB by default) before reusing them, so resident
// memory would climb for minutes even with no leak. A small quarantine fills within the warm-up;
// ASAN_OPTIONS still overrides it.
const char* __asan_default_options() {
  return "quarantine_size_mb=16";
}
}
#else
#include <malloc.h>
#endif

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// A game over fades to black for two seconds before the reload; ten seconds is plenty.
constexpr int kFramesPerReload = 600;

struct Settings {
  long frames = 1'000'000;
  long reloads = 1'000;
  // Frames played before the first reading: the sanitizer's quarantine and the allocator's
  // pools fill within about 100,000 frames; from then on resident memory stays within a few MB.
  long warmup = 100'000;
  double toleranceMb = 8.0;
  std::uint64_t seed = 1;
  double mistakes = 0.1;
};

constexpr const char* kUsage =
    "usage: restroom-loop-soak [--frames N] [--reloads N] [--warmup N] [--tolerance-mb MB]\n"
    "                          [--seed N] [--mistakes P]\n"
    "Plays the game headless with the autoplay for N frames (1000000), then loses the game\n"
    "scene N times in a row (1000 game-over reloads), and fails (exit 1) when resident memory\n"
    "grew by more than the tolerance (8 MB) from the reading after the warm-up (100000 frames)\n"
    "to the end, or when the game logged an error. P is the autoplay's chance of a wrong choice\n"
    "per lap (0.1).\n";

// Resident memory, and the heap the program holds (without what the sanitizer keeps back).
struct Reading {
  double rssMb = 0.0;
  double heapMb = 0.0;
};

Reading Read() {
  Reading reading;
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  if (statm >> size >> resident) {
    reading.rssMb = static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) /
                    (1024.0 * 1024.0);
  }
#ifdef RESTROOM_SOAK_ASAN
  const double heap = static_cast<double>(__sanitizer_get_current_allocated_bytes());
#else
  const struct mallinfo2 info = ::mallinfo2();
  const double heap = static_cast<double>(info.uordblks + info.hblkhd);
#endif
  reading.heapMb = heap / (1024.0 * 1024.0);
  return reading;
}

void Show(const char* when, long count, const Reading& r) {
  std::printf("soak: %-8s %8ld: resident %7.1f MB, heap %7.1f MB\n", when, count, r.rssMb,
              r.heapMb);
  std::fflush(stdout);
}

// Shows the warnings and errors of the run on stderr (the console sink is off: the game's own
// log lines would drown the readings) and counts them.
class ProblemCount final : public engine::LogSink {
 public:
  void Write(engine::LogType type, std::string_view message) override {
    if (type == engine::LogType::kLog) return;
    const bool error = type == engine::LogType::kError;
    ++(error ? errors : warnings);
    std::fprintf(stderr, "[%s] %s\n", error ? "error" : "warning",
                 engine::StripRichText(message).c_str());
  }
  long warnings = 0;
  long errors = 0;
};

template <class T>
bool ParseValue(std::string_view text, T& out) {
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || !(value >= T{0})) return false;
  out = value;
  return true;
}

// The settings, or none with a message on stderr.
std::optional<Settings> Parse(int argc, char** argv) {
  Settings s;
  for (int i = 1; i < argc; ++i) {
    const std::string_view name = argv[i];
    if (name == "--help" || name == "-h") {
      std::printf("%s", kUsage);
      std::exit(0);
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "restroom-loop-soak: %s needs a value\n%s",
                   engine::EscapeForLog(name).c_str(), kUsage);
      return std::nullopt;
    }
    const std::string_view value = argv[++i];
    bool ok = false;
    if (name == "--frames") {
      ok = ParseValue(value, s.frames);
    } else if (name == "--reloads") {
      ok = ParseValue(value, s.reloads);
    } else if (name == "--warmup") {
      ok = ParseValue(value, s.warmup);
    } else if (name == "--tolerance-mb") {
      ok = ParseValue(value, s.toleranceMb);
    } else if (name == "--seed") {
      ok = ParseValue(value, s.seed);
    } else if (name == "--mistakes") {
      ok = ParseValue(value, s.mistakes) && s.mistakes <= 1.0;
    } else {
      std::fprintf(stderr, "restroom-loop-soak: unknown option %s\n%s",
                   engine::EscapeForLog(name).c_str(), kUsage);
      return std::nullopt;
    }
    if (!ok) {
      std::fprintf(stderr, "restroom-loop-soak: %s does not take %s\n%s",
                   engine::EscapeForLog(name).c_str(), engine::EscapeForLog(value).c_str(), kUsage);
      return std::nullopt;
    }
  }
  if (s.warmup > s.frames) s.warmup = s.frames;
  return s;
}

// Plays `s.frames` frames with the autoplay. False when it got stuck.
bool PlayFrames(const Settings& s, engine::Runtime& runtime, engine::EngineSystems& systems,
                std::optional<Reading>& start) {
  app::PlaySession::Settings play;
  play.autoplay = true;
  play.mistakes = s.mistakes;
  play.laps = INT_MAX;
  play.seed = s.seed;
  play.out = nullptr;  // no lap lines; the summary below
  app::PlaySession session(play);
  session.Attach(systems.Input(), nullptr);
  const auto began = std::chrono::steady_clock::now();
  engine::SceneManager::LoadSceneNow(0);
  long frame = 0;
  for (; frame < s.frames && !session.Done(); ++frame) {
    if (frame == s.warmup) {
      start = Read();
      Show("frame", frame, *start);
    } else if (frame % 100'000 == 0) {
      Show("frame", frame, Read());
    }
    runtime.Tick(session.NextFrame(kFrame));
    session.FrameDone();
  }
  if (!start) start = Read();
  Show("frame", frame, Read());
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("soak: %s\n", session.Journal().Summary(wall).c_str());
  const bool stuck = session.Finish() != 0;
  session.Detach();
  return !stuck;
}

// Loses the game scene `s.reloads` times. False with a message when a game over did not bring
// the scene back.
bool Reload(const Settings& s, engine::Runtime& runtime) {
  static long loads = 0;
  engine::SceneManager::SceneLoaded().Subscribe([](engine::Scene&) { ++loads; });
  const int game = engine::SceneManager::BuildIndexOf("Game");
  engine::SceneManager::LoadSceneNow(game);
  const auto began = std::chrono::steady_clock::now();
  for (long reload = 0; reload < s.reloads; ++reload) {
    if (reload % 100 == 0) Show("reload", reload, Read());
    // A frame into the scene, so that every behaviour has started.
    runtime.Tick(kFrame);
    auto* manager = engine::SceneManager::GetActiveScene().FindFirstObjectByType<GameManager>();
    if (!manager) {
      std::fprintf(stderr, "restroom-loop-soak: reload %ld: the game scene has no GameManager\n",
                   reload);
      return false;
    }
    manager->GameOver();
    const long before = loads;
    int frames = 0;
    while (loads == before && frames++ < kFramesPerReload) runtime.Tick(kFrame);
    if (loads == before || engine::SceneManager::GetActiveScene().BuildIndex() != game) {
      std::fprintf(stderr,
                   "restroom-loop-soak: reload %ld: the game over did not reload the game scene "
                   "within %d frames\n",
                   reload, kFramesPerReload);
      return false;
    }
  }
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("soak: %ld game-over reloads in %.1f s wall time\n", s.reloads, wall);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Settings> settings = Parse(argc, argv);
  if (!settings) return 2;
  const Settings& s = *settings;
  const auto began = std::chrono::steady_clock::now();

  engine::Random::InitState(s.seed);
  engine::PlayerPrefs::UseMemory();
  engine::Debug::SetConsoleEnabled(false);
  ProblemCount problems;
  engine::Debug::AddSink(problems);
  scenes::RegisterBuildList();

  engine::Runtime runtime;
  engine::EngineSystems systems(runtime);
  std::optional<Reading> start;
  bool ok = PlayFrames(s, runtime, systems, start);
  const Reading afterFrames = Read();
  ok = ok && Reload(s, runtime);
  // Read with the game scene still loaded, as the first reading was.
  const Reading end = Read();
  Show("reload", s.reloads, end);
  engine::SceneManager::Reset();
  engine::Debug::RemoveSink(problems);

  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  const double grown = end.rssMb - start->rssMb;
  std::printf(
      "soak: resident memory %.1f MB after the warm-up, %.1f MB after %ld frames, %.1f MB at the "
      "end (%+.1f MB, tolerance %.1f MB); heap %.1f → %.1f MB; %ld warnings, %ld errors; "
      "%.0f s wall time\n",
      start->rssMb, afterFrames.rssMb, s.frames, end.rssMb, grown, s.toleranceMb, start->heapMb,
      end.heapMb, problems.warnings, problems.errors, wall);
  if (!ok) return 1;
  if (problems.errors > 0) {
    std::fprintf(stderr, "restroom-loop-soak: the game logged %ld errors\n", problems.errors);
    return 1;
  }
  if (grown > s.toleranceMb) {
    std::fprintf(stderr,
                 "restroom-loop-soak: resident memory grew by %.1f MB (more than %.1f MB)\n", grown,
                 s.toleranceMb);
    return 1;
  }
  return 0;
}

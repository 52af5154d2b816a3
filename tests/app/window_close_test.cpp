// The game in a window of a private X server, closed the way its frame's close button closes it:
// the window asks to close, the main loop ends, the scene is torn down and the game exits with 0.
// The settings saved before are still in the prefs file, readable by the next start.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#ifdef RESTROOM_WINDOW_EVENTS
#include "tests/app/x11/window_events.h"
#endif
#include "tests/support/files.h"

namespace {

#ifdef RESTROOM_WINDOW_EVENTS

namespace fs = std::filesystem;

using app_testing::AskToClose;
using app_testing::PressKey;
using testing_support::OnPath;
using testing_support::ReadFile;
using testing_support::WriteFile;

constexpr const char* kTitle = "Restroom Loop";

// Polls `done` every tenth of a second for up to `seconds`; a loaded machine under the
// sanitizers may take many seconds for each step.
bool Within(double seconds, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return true;
}

struct XServer {
  pid_t pid;
  ~XServer() { kill(pid, SIGTERM); }
};

TEST(WindowClose, ClosingTheWindowInTheGameEndsItWithStatusZeroAndKeepsTheSettings) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
  const fs::path dir = fs::temp_directory_path() / ("restroom-close-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string d = "'" + dir.string() + "'";
  // Settings an earlier run saved: the look sensitivity the panel shows, and the value the game
  // logs at start, which shows it read this file.
  const std::string saved =
      R"({"floats": {"sensivitySliderSensivitySetup": 3.5}, "ints": {"Zindel_FirstAnomaly": 7}})";
  WriteFile(dir / "prefs.json", saved);
  // Xvfb picks a free display itself (-displayfd), so parallel runs do not collide.
  ASSERT_EQ(std::system(("Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>" + d +
                         "/display 2>" + d + "/xvfb.log & echo $! >" + d + "/xvfb.pid")
                            .c_str()),
            0);
  // The shell wrote the pid before system() returned. Stopped however the test ends, so a
  // failed step does not leave the server running.
  const XServer xvfb{std::stoi(ReadFile(dir / "xvfb.pid"))};
  std::string display;
  ASSERT_TRUE(Within(10, [&] {
    display = ReadFile(dir / "display");
    return !display.empty() && display.back() == '\n';
  })) << ReadFile(dir / "xvfb.log");
  display = ":" + display.substr(0, display.size() - 1);
  // Leak reports about X's and Mesa's own allocations are not the game's to fix.
  ASSERT_EQ(std::system(("(DISPLAY=" + display +
                         " LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 timeout 120 '" +
                         RESTROOM_GAME_BINARY + "' --mute --prefs " + d + "/prefs.json --log " + d +
                         "/game.log >" + d + "/terminal.txt 2>&1; echo $? >" + d + "/status) &")
                            .c_str()),
            0);
  auto logged = [&](const std::string& line) {
    return ReadFile(dir / "game.log").find(line) != std::string::npos;
  };
  std::string error;
  // The window is up once the renderer has named itself; Enter on the title screen plays.
  EXPECT_TRUE(Within(90, [&] { return logged("Renderer:"); })) << ReadFile(dir / "game.log");
  EXPECT_TRUE(Within(30,
                     [&] {
                       return PressKey(display, kTitle, "Return", &error) &&
                              Within(1, [&] { return logged("SetToiletId: 0"); });
                     }))
      << "the game did not start: " << error << "\n"
      << ReadFile(dir / "game.log");
  EXPECT_TRUE(logged("Zindel_FirstAnomaly: 7")) << "the prefs file was not read";
  EXPECT_TRUE(logged("SetSensitivity: 3.5")) << "the settings panel did not load the saved value";
  EXPECT_TRUE(AskToClose(display, kTitle, &error)) << error;
  const bool ended = Within(60, [&] { return !ReadFile(dir / "status").empty(); });
  ASSERT_TRUE(ended) << "the game did not end when its window was closed\n"
                     << ReadFile(dir / "game.log");
  const std::string output = ReadFile(dir / "terminal.txt") + ReadFile(dir / "game.log");
  EXPECT_EQ(std::stoi(ReadFile(dir / "status")), 0) << output;
  EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
  EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
  const std::string after = ReadFile(dir / "prefs.json");
  EXPECT_NE(after.find("\"sensivitySliderSensivitySetup\": 3.5"), std::string::npos) << after;
  EXPECT_NE(after.find("\"Zindel_FirstAnomaly\": 7"), std::string::npos) << after;
  if (!HasFailure()) fs::remove_all(dir);
}

#else

TEST(WindowClose, ClosingTheWindowInTheGameEndsItWithStatusZeroAndKeepsTheSettings) {
  GTEST_SKIP() << "built without Xlib (libx11-dev, which libsdl2-dev brings)";
}

#endif

}  // namespace

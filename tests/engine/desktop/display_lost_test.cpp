// The game playing in a window of a private X server that goes away: Xlib ends the process with
// exit() from inside the frame. It must end there without a crash or a sanitizer report.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;

using testing_support::OnPath;
using testing_support::ReadFile;

TEST(DisplayLost, TheGameEndsWithoutACrash) {
  if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/setup installs it)";
  const fs::path dir = fs::temp_directory_path() / ("restroom-display-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string d = "'" + dir.string() + "'";
  // Xvfb picks a free display itself (-displayfd), so parallel runs do not collide. The server
  // is killed a second after the game's window is up. Leak reports about X's and Mesa's own
  // allocations are not the game's to fix.
  const std::string script =
      "Xvfb -displayfd 3 -screen 0 640x480x24 -nolisten tcp 3>" + d + "/display 2>" + d +
      "/xvfb.log & xvfb=$!\n"
      "for i in $(seq 100); do [ -s " +
      d +
      "/display ] && break; sleep 0.1; done\n"
      "export DISPLAY=:$(cat " +
      d +
      "/display)\n"
      "LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 timeout 60 " RESTROOM_GAME_BINARY
      " --sample --mute --prefs " +
      d + "/prefs.json --log " + d + "/game.log >" + d +
      "/terminal.txt 2>&1 & game=$!\n"
      // The renderer's line is written once the window and its GL context are up; a loaded
      // machine may take many seconds to get there under the sanitizers.
      "for i in $(seq 600); do grep -q 'Renderer:' " +
      d +
      "/game.log 2>/dev/null && break; sleep 0.1; done; sleep 1\n"
      "kill $xvfb\n"
      "wait $game; echo $? >" +
      d + "/status\n";
  std::ofstream(dir / "run.sh") << script;
  ASSERT_EQ(std::system(("sh " + d + "/run.sh").c_str()), 0);
  // What the terminal showed (Xlib's words among it), then the game's log.
  const std::string output = ReadFile(dir / "terminal.txt") + ReadFile(dir / "game.log");
  const int status = std::stoi(ReadFile(dir / "status"));
  // Xlib's own handler ends the process with status 1 after saying so; a crash ends it with a
  // signal (128 + n from the shell), a sanitizer with its report.
  EXPECT_EQ(status, 1) << output;
  EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << output;
  EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
  // It was playing when the server went: Xlib reports the broken connection.
  EXPECT_TRUE(output.find("X connection") != std::string::npos ||
              output.find("XIO") != std::string::npos)
      << output;
  if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace

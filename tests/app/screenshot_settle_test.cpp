// `--screenshot FILE` without a frame count waits until the screen has settled: the title
// screen's cards fade in over its first frames, and the picture must show them whole.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;

using testing_support::OnPath;
using testing_support::ReadFile;

// The title screen's picture, taken by the game in a private virtual display. X and Mesa leave
// allocations of their own at exit, which are not the game's to free.
std::string TitlePicture(const fs::path& dir, const std::string& name, const std::string& extra) {
  const fs::path picture = dir / name;
  const std::string command = "cd '" + dir.string() +
                              "' && ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 "
                              "ALSOFT_DRIVERS=null xvfb-run -a -s " +
                              "'-screen 0 640x360x24' '" + RESTROOM_GAME_BINARY +
                              "' --mute --prefs prefs.json " + "--screenshot '" + picture.string() +
                              "' " + extra + " >'" + (dir / "out.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command << "\n"
                                                             << ReadFile(dir / "out.txt");
  return ReadFile(picture);
}

TEST(Screenshot, WithoutAFrameCountItWaitsUntilTheTitleHasSettled) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const fs::path dir = fs::temp_directory_path() / ("restroom-settle-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const std::string first = TitlePicture(dir, "first.png", "--frames 1");
  const std::string settled = TitlePicture(dir, "settled.png", "");
  const std::string late = TitlePicture(dir, "late.png", "--frames 300");
  ASSERT_FALSE(settled.empty());
  EXPECT_EQ(settled, late) << "the picture was taken before the title stood still";
  EXPECT_NE(settled, first) << "the first frame already shows the settled title: nothing tested";
  fs::remove_all(dir);
}

}  // namespace

// What a player reads when the game starts without a display or without a sound card: our own
// one line, not the libraries' searches for Wayland's socket or ALSA's card 0 before it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/desktop/audio_output.h"

#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;

using testing_support::ReadFile;

struct GameOutput {
  int status = -1;
  std::string errors;  // standard error alone
};

// Leak reports about X's and Mesa's own allocations are not the game's to fix.
GameOutput Game(const std::string& name, const std::string& prefix, const std::string& args) {
  const fs::path errors =
      fs::temp_directory_path() / ("restroom-" + name + "-" + std::to_string(getpid()) + ".err");
  const std::string command = prefix +
                              " env ASAN_OPTIONS=detect_leaks=0 " RESTROOM_GAME_BINARY " " + args +
                              " >/dev/null 2>'" + errors.string() + "'";
  GameOutput run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.errors = ReadFile(errors);
  fs::remove(errors);
  return run;
}

TEST(QuietStart, WithoutAnyDisplayOneLineSaysSo) {
  const GameOutput run =
      Game("no-display", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR",
           "--sample --mute");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors.rfind("restroom-loop: no display to open a window on", 0), 0u) << run.errors;
  EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << run.errors;
}

// No device opens: OpenAL Soft is given only a backend it does not have, so this runs the same
// on a machine with a sound card as on one without (which card a machine has is read by
// ListsSoundCard, below).
TEST(QuietStart, WithoutASoundDeviceOneWarningSaysSo) {
  if (!testing_support::OnPath("xvfb-run")) {
    GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  }
  const GameOutput run =
      Game("no-device", "xvfb-run -a env ALSOFT_DRIVERS=none LIBGL_ALWAYS_SOFTWARE=1",
           "--sample --frames 2");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors,
            "[warning] No audio device could be opened: the game runs without sound.\n");
  // On a machine without a card the game's own choice of backends also keeps ALSA's search for
  // card 0 quiet, and the warning names the reason.
  if (!engine::desktop::ListsSoundCard(ReadFile("/proc/asound/cards"))) {
    const GameOutput unforced =
        Game("no-card", "xvfb-run -a env -u ALSOFT_DRIVERS LIBGL_ALWAYS_SOFTWARE=1",
             "--sample --frames 2");
    EXPECT_EQ(unforced.status, 0) << unforced.errors;
    EXPECT_EQ(unforced.errors,
              "[warning] No audio device could be opened (no sound card found): the game runs "
              "without sound.\n");
  }
}

struct CardsCase {
  const char* description;
  const char* cards;
  bool listsCard;
};

class SoundCards : public ::testing::TestWithParam<CardsCase> {};

TEST_P(SoundCards, AreReadFromProcAsoundCards) {
  EXPECT_EQ(engine::desktop::ListsSoundCard(GetParam().cards), GetParam().listsCard);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoundCards,
    ::testing::Values(CardsCase{"NoFile", "", false},
                      CardsCase{"NoCards", " --- no soundcards ---\n", false},
                      CardsCase{"OneCard",
                                " 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n"
                                "                      HDA Intel PCH at 0xf7f10000 irq 32\n",
                                true},
                      CardsCase{"SecondCardOnly",
                                "\n 1 [Device         ]: USB-Audio - USB Audio Device\n", true}),
    [](const auto& info) { return std::string(info.param.description); });

}  // namespace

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
  // The game's log goes beside it, never to the home folder of whoever runs the test.
  const fs::path state = errors.string() + ".state";
  const std::string command = prefix + " env ASAN_OPTIONS=detect_leaks=0 XDG_STATE_HOME='" +
                              state.string() + "' " RESTROOM_GAME_BINARY " " + args +
                              " >/dev/null 2>'" + errors.string() + "'";
  GameOutput run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.errors = ReadFile(errors);
  fs::remove(errors);
  fs::remove_all(state);
  return run;
}

TEST(QuietStart, WithoutAnyDisplayOneLineSaysSo) {
  const GameOutput run =
      Game("no-display", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR",
           "--sample --mute");
  EXPECT_EQ(run.status, 1);
  // rfind with position 0 can match only at the very start, so a library's message printed before
  // this line fails the check.
  EXPECT_EQ(run.errors.rfind("restroom-loop: no display to open a window on", 0), 0u) << run.errors;
  // The first newline must be the last character, which means exactly one line. Empty output would
  // pass this check, as npos equals 0 - 1 in size_t, so the check above is needed as well.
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

// A sound device that stops mid-game (here OpenAL Soft's wave-file backend writing to a full
// disk): one warning of ours after the library's own line, and the game plays on to its end.
TEST(QuietStart, ASoundDeviceThatFailsMidGameIsOneWarning) {
  if (!testing_support::OnPath("xvfb-run")) {
    GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  }
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  const fs::path conf =
      fs::temp_directory_path() / ("restroom-full-" + std::to_string(getpid()) + ".conf");
  { std::ofstream(conf) << "[wave]\nfile=/dev/full\n"; }
  const GameOutput run = Game("device-lost",
                              "xvfb-run -a env ALSOFT_DRIVERS=wave ALSOFT_CONF='" + conf.string() +
                                  "' LIBGL_ALWAYS_SOFTWARE=1",
                              "--sample --frames 90");
  fs::remove(conf);
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::string warning =
      "[warning] The audio device stopped working: the game goes on without sound.\n";
  const std::size_t at = run.errors.find(warning);
  ASSERT_NE(at, std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("[warning]", at + 1), std::string::npos) << run.errors;
  EXPECT_EQ(run.errors.find("[error]"), std::string::npos) << run.errors;
}

// Headphones chosen on a sound device that refuses an HRTF (OpenAL Soft configured without):
// one warning, and the game plays plain stereo to its end.
TEST(QuietStart, HeadphonesOnADeviceThatRefusesAnHrtfAreOneWarning) {
  if (!testing_support::OnPath("xvfb-run")) {
    GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  }
  const std::string stem =
      (fs::temp_directory_path() / ("restroom-nohrtf-" + std::to_string(getpid()))).string();
  { std::ofstream(stem + ".conf") << "[general]\nhrtf = false\n[wave]\nfile=" << stem << ".wav\n"; }
  { std::ofstream(stem + ".json") << R"({"ints": {"headphonesComfortSetup": 1}})"; }
  const GameOutput run = Game(
      "no-hrtf",
      "xvfb-run -a env ALSOFT_DRIVERS=wave ALSOFT_CONF='" + stem + ".conf' LIBGL_ALWAYS_SOFTWARE=1",
      "--frames 10 --prefs '" + stem + ".json'");
  for (const char* end : {".conf", ".json", ".wav"}) fs::remove(stem + end);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors,
            "[warning] 3D sound for headphones is not available (the device refused it): the game "
            "plays plain stereo.\n");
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

// The description becomes part of the test's name, where GoogleTest takes no spaces or punctuation
// and no duplicates. The last case starts with an empty line and has card 1 but no card 0, so
// neither the first line nor the number 0 may be relied on.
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

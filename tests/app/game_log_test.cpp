// The game as a player starts it: the terminal shows the one status line, warnings and errors;
// the whole log goes to the log file (the default place, or --log, also under --autoplay and
// --replay); a missing resources folder is said in one line before any window opens. Every run
// keeps its files in a folder of its own, never in the home folder of whoever runs the tests.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;

using testing_support::ReadFile;

// What one run left behind: its exit status and the text of its two output streams, kept apart so
// a test can tell the status line from warnings.
struct Terminal {
  int status = -1;
  std::string out;
  std::string err;
};

// Gives each test a fresh folder, starts the real game through the shell with its state folder
// inside, and removes everything afterwards.
class GameLog : public ::testing::Test {
 protected:
  GameLog() {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
    // folder's name is known only after the call.
    std::string pattern = ::testing::TempDir() + "restroom-log-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    folder = pattern;
  }
  ~GameLog() override {
    // With an error code, remove_all reports a failure instead of throwing, which would end the
    // program if it escaped a destructor.
    std::error_code ec;
    fs::remove_all(folder, ec);
  }

  // The game with `environment` (assignments for env(1)), without the variables `unset` names,
  // and with `arguments`; its log goes to the test's folder unless the environment says
  // otherwise.
  Terminal Run(const std::string& environment, const std::string& arguments,
               const std::string& unset = "") const {
    // Both files are overwritten by the next run in the same test, which is why Run returns their
    // contents.
    const fs::path out = folder / "terminal.out";
    const fs::path err = folder / "terminal.err";
    // The order matters to env: its -u options come first, then assignments from left to right,
    // where a later one wins. That lets a test's own XDG_STATE_HOME replace the default. Leak
    // detection is off because AddressSanitizer's leak report would add to standard error and
    // change the exit status.
    const std::string command = "env " + unset + " ASAN_OPTIONS=detect_leaks=0 XDG_STATE_HOME='" +
                                State().string() + "' " + environment + " '" +
                                RESTROOM_GAME_BINARY + "' " + arguments + " >'" + out.string() +
                                "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    Terminal terminal;
    terminal.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    terminal.out = ReadFile(out);
    terminal.err = ReadFile(err);
    return terminal;
  }

  // Only a path: the fixture does not create it, so the game has to make the missing folders
  // itself.
  fs::path State() const { return folder / "state"; }
  fs::path DefaultLog() const { return State() / "restroom-loop" / "restroom-loop.log"; }

  fs::path folder;
};

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Each sample line must be in the log file and in neither stream, so a message leaking to the
// terminal fails as surely as a missing one.
TEST_F(GameLog, TheTerminalShowsTheStatusLineAndTheLogFileEverything) {
  const Terminal run = Run("", "--headless --autoplay --laps 1 --seed 5");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.rfind("Restroom Loop ", 0), 0u) << run.out;
  EXPECT_TRUE(Has(run.out, " scenes in the build list. Log: " + DefaultLog().string() + "\n"))
      << run.out;
  EXPECT_TRUE(Has(run.out, "\nlap 1: toilet 0, no anomaly, on, right")) << run.out;
  EXPECT_EQ(run.err, "");
  const std::string log = ReadFile(DefaultLog());
  for (const char* line : {"Random seed: 5\n", "OrvikPlayerRotation Constructor\n",
                           "SetToiletId: 0\n", "Player collided with NextTrigger\n"}) {
    EXPECT_TRUE(Has(log, line)) << line;
    EXPECT_FALSE(Has(run.out + run.err, line)) << line;
  }
}

TEST_F(GameLog, TheNextRunKeepsThePreviousLogBesideItsOwn) {
  ASSERT_EQ(Run("", "--headless --frames 2 --seed 1").status, 0);
  ASSERT_EQ(Run("", "--headless --frames 2 --seed 2").status, 0);
  EXPECT_TRUE(Has(ReadFile(DefaultLog()), "Random seed: 2\n"));
  EXPECT_TRUE(Has(ReadFile(DefaultLog().string() + ".1"), "Random seed: 1\n"));
}

// The option adds a copy and does not redirect: the same line must be in both places.
TEST_F(GameLog, VerboseAlsoShowsTheWholeLogOnStandardOutput) {
  const Terminal run = Run("", "--headless --frames 2 --seed 3 --verbose");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "Random seed: 3\n")) << run.out;
  EXPECT_TRUE(Has(ReadFile(DefaultLog()), "Random seed: 3\n"));
}

// The first run produces the recording that the second plays back. As both name their own log, the
// default one must not appear at all.
TEST_F(GameLog, LogWritesToTheNamedFileUnderAutoplayAndReplay) {
  const fs::path recording = folder / "run.txt";
  const Terminal played =
      Run("", "--headless --autoplay --laps 1 --seed 9 --record '" + recording.string() +
                  "' --log '" + (folder / "played.log").string() + "'");
  ASSERT_EQ(played.status, 0) << played.err;
  const Terminal replayed = Run("", "--headless --replay '" + recording.string() + "' --log '" +
                                        (folder / "replayed.log").string() + "'");
  ASSERT_EQ(replayed.status, 0) << replayed.err;
  for (const char* name : {"played.log", "replayed.log"}) {
    EXPECT_TRUE(Has(ReadFile(folder / name), "SetToiletId: 0\n")) << name;
  }
  EXPECT_FALSE(fs::exists(DefaultLog()));
}

// The autoplay's warnings look like every other run's.
TEST_F(GameLog, AnIgnoredFolderIsOneWarningInTheUsualForm) {
  // Overrides the fixture's state folder with a relative path. HOME points into the test's folder,
  // so the fallback under .local/state lands there too. Comparing the whole of standard error
  // proves the warning comes once and alone.
  const Terminal run = Run("XDG_STATE_HOME=relative HOME='" + folder.string() + "'",
                           "--headless --autoplay --laps 1 --seed 4");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err,
            "[warning] Log: XDG_STATE_HOME is not an absolute path (\"relative\"); "
            "ignored.\n");
  EXPECT_TRUE(
      Has(ReadFile(folder / ".local/state/restroom-loop/restroom-loop.log"), "SetToiletId: 0\n"));
}

TEST_F(GameLog, ALogThatCannotBeWrittenCostsOneWarningNotTheGame) {
  // A plain file where a folder is expected makes creating the log's folder fail for any user,
  // which removed write permission would not do for root.
  testing_support::WriteFile(folder / "plain", "a file, not a folder");
  const Terminal run = Run("XDG_STATE_HOME='" + (folder / "plain").string() + "'",
                           "--headless --autoplay --laps 1 --seed 6");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err.rfind("[warning] Log: cannot create the folder ", 0), 0u) << run.err;
  // The first line break must be the last character, so there is exactly one line. On empty text
  // both sides would be npos and match, so the check of the beginning above is needed as well.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  EXPECT_TRUE(Has(run.out, "\nlap 1: ")) << run.out;
}

// Without a display a window could not open either: the resources are looked at first.
TEST_F(GameLog, MissingResourcesAreOneLineBeforeAnyWindowAndTheLogHasTheReadersLines) {
  // The folder is deliberately not created yet. The run is not headless and has no display
  // variables, so an attempt at a window first would give a different message.
  const fs::path missing = folder / "no-assets";
  const Terminal run = Run("RESTROOM_LOOP_ASSETS='" + missing.string() + "'", "--frames 1",
                           "-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "restroom-loop: cannot read the game's resources in " + missing.string() +
                         " (no such folder); point RESTROOM_LOOP_ASSETS at the folder that holds "
                         "Brennick_Localization.tsv\n");
  // The log is written even though the game stops early, and holds the detail that the terminal's
  // single line leaves out.
  const std::string log = ReadFile(DefaultLog());
  EXPECT_TRUE(Has(log, "Localization: AddTSV path: Brennick_Localization")) << log;
  EXPECT_TRUE(Has(log, "[error] Le fichier TSV n'a pas été trouvé: Brennick_Localization\n"))
      << log;

  // Now the folder exists but is empty, so the same setting must give the other reason: an
  // unreadable file instead of a missing folder.
  fs::create_directories(missing);
  const Terminal empty =
      Run("RESTROOM_LOOP_ASSETS='" + missing.string() + "'", "--headless --frames 1");
  EXPECT_EQ(empty.status, 1);
  EXPECT_TRUE(Has(empty.err, " (no readable Brennick_Localization.tsv); ")) << empty.err;
}

}  // namespace

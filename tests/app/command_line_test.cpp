/*
 * Pins down the command line's contract: how argument lists parse, which parsed options cannot be
 * carried out, and what the built game prints and returns on an error. Most tests pass a list to
 * ParseCommandLine and read the result's options or its error, where an empty error means success.
 * Two parameterised tables hold the rejected arguments and the option combinations; the second
 * runs parsed options through CheckOptions and CheckScenes. The remaining tests search the usage
 * text, the list of folders and the manual page, so a change of wording there can fail them too.
 */
#include "app/cli/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/files.h"

namespace {

// Mixes the two ways to give a value: --frames takes it from the next argument, --seed carries it
// after an equals sign. The error is asserted first, so a failed parse stops the test before its
// options are compared.
TEST(CommandLine, ReadsEveryOption) {
  const auto r = app::ParseCommandLine(
      {"--headless", "--frames", "10", "--seed=42", "--prefs", "/tmp/p.json"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 10);
  EXPECT_EQ(r.options.seed, 42u);
  EXPECT_EQ(r.options.prefs, "/tmp/p.json");
  EXPECT_FALSE(r.options.help);
}

// A quality name is stored as a number: ultra gives 3 and Low gives 0. The two spellings also show
// that a name is taken in lower case or with a capital.
TEST(CommandLine, ReadsTheDesktopOptions) {
  const auto r = app::ParseCommandLine({"--sample", "--quality", "ultra", "--screenshot=/tmp/a.png",
                                        "--font-dir", "/opt/fonts", "--mute", "--frames", "3"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.sample);
  EXPECT_TRUE(r.options.mute);
  EXPECT_EQ(r.options.quality, 3);
  EXPECT_EQ(r.options.screenshot, "/tmp/a.png");
  EXPECT_EQ(r.options.fontDir, "/opt/fonts");
  EXPECT_EQ(app::ParseCommandLine({"--quality=Low"}).options.quality, 0);
}

// The chance 0.25 has an exact binary form, so comparing it with EXPECT_EQ is sound. A chance of 1
// is the top of the range and still allowed. An anomaly's name comes back as typed, and none stays
// the word itself instead of turning into an empty string.
TEST(CommandLine, ReadsTheAutoplayOptions) {
  const auto r = app::ParseCommandLine(
      {"--autoplay", "--laps", "3", "--mistakes=0.25", "--record", "/tmp/run.txt"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_EQ(r.options.laps, 3);
  EXPECT_EQ(r.options.mistakes, 0.25);
  EXPECT_EQ(r.options.record, "/tmp/run.txt");
  EXPECT_EQ(app::ParseCommandLine({"--replay", "/tmp/run.txt"}).options.replay, "/tmp/run.txt");
  EXPECT_EQ(app::ParseCommandLine({"--mistakes", "1"}).options.mistakes, 1.0);
  EXPECT_EQ(app::ParseCommandLine({"--anomaly", "Soap"}).options.anomaly, "Soap");
  EXPECT_EQ(app::ParseCommandLine({"--anomaly=none"}).options.anomaly, "none");
}

// A relative log path is kept as given; parsing does not make it absolute.
TEST(CommandLine, ReadsTheLogOptions) {
  const auto r = app::ParseCommandLine({"--autoplay", "--log", "/tmp/run.log", "--verbose"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.log, "/tmp/run.log");
  EXPECT_TRUE(r.options.verbose);
  EXPECT_EQ(app::ParseCommandLine({"--log=a.log"}).options.log, "a.log");
  EXPECT_FALSE(app::ParseCommandLine({}).options.verbose);
}

// The frame count is an optional, so leaving --frames out differs from giving 0: the first sets no
// count, while --frames 0 parses and is turned down only in combination with --screenshot.
TEST(CommandLine, NoArgumentsMeansPlay) {
  const auto r = app::ParseCommandLine({});
  EXPECT_EQ(r.error, "");
  EXPECT_FALSE(r.options.headless);
  EXPECT_FALSE(r.options.frames.has_value());
}

// One rejected argument list. The views point at string literals, which live as long as the
// program, so the copies GoogleTest keeps of a row stay valid; a row built from a temporary string
// would dangle.
struct BadCase {
  std::vector<std::string_view> args;
  // Only the beginning of the message. A row can pin a whole sentence or just its stable start,
  // such as "--frames takes", and leave the rest free to be reworded.
  const char* errorStart;
};

class CommandLineErrors : public ::testing::TestWithParam<BadCase> {};

// A list that wrongly parses gives an empty error, which starts with none of the table's texts, so
// it fails here as well.
TEST_P(CommandLineErrors, AreReported) {
  const auto r = app::ParseCommandLine(GetParam().args);
  EXPECT_TRUE(r.error.starts_with(GetParam().errorStart)) << r.error;
}

// Rows worth keeping when the parser changes: control bytes in an unknown option come back as
// visible \x1b and \x07, so the terminal does not act on them. A negative seed is refused, not
// wrapped to a huge unsigned number. 2147483648 is one more than a 32-bit int holds. NaN needs its
// own row because each ordered comparison with it is false, so a test for "below 0 or above 1"
// would let it through. An empty value after an equals sign gets the same complaint as a missing
// one.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineErrors,
    ::testing::Values(
        BadCase{{"--fly"}, "unknown option: --fly"},
        BadCase{{"--\x1b]0;x\x07"}, "unknown option: --\\x1b]0;x\\x07"},
        BadCase{{"--frames"}, "--frames takes"}, BadCase{{"--frames", "ten"}, "--frames takes"},
        BadCase{{"--frames", "-1"}, "--frames takes"},
        BadCase{{"--frames", "12x"}, "--frames takes"}, BadCase{{"--seed", "-3"}, "--seed takes"},
        BadCase{{"--seed", "99999999999999999999999"},
                "--seed 99999999999999999999999 is too large (at most 18446744073709551615)"},
        BadCase{{"--frames", "99999999999"},
                "--frames 99999999999 is too large (at most 2147483647)"},
        BadCase{{"--frames=2147483648"}, "--frames 2147483648 is too large"},
        BadCase{{"--prefs"}, "--prefs takes"},
        BadCase{{"--headless=yes"}, "--headless takes no value"},
        BadCase{{"--quality", "Extreme"}, "--quality takes one of Low, Medium"},
        BadCase{{"--quality"}, "--quality takes"}, BadCase{{"--screenshot"}, "--screenshot takes"},
        BadCase{{"--font-dir="}, "--font-dir takes"},
        BadCase{{"--sample=yes"}, "--sample takes no value"},
        BadCase{{"--autoplay=yes"}, "--autoplay takes no value"},
        BadCase{{"--mistakes", "1.5"}, "--mistakes takes a chance from 0 to 1"},
        BadCase{{"--mistakes", "-0.1"}, "--mistakes takes a chance from 0 to 1"},
        BadCase{{"--mistakes", "nan"}, "--mistakes takes a chance from 0 to 1"},
        BadCase{{"--mistakes"}, "--mistakes takes"}, BadCase{{"--laps", "0"}, "--laps takes"},
        BadCase{{"--laps", "99999999999"}, "--laps 99999999999 is too large"},
        BadCase{{"--record="}, "--record takes"}, BadCase{{"--replay"}, "--replay takes"},
        BadCase{{"--anomaly"}, "--anomaly takes an anomaly's name, or none"},
        BadCase{{"--log="}, "--log takes"}, BadCase{{"--verbose=yes"}, "--verbose takes no value"}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
      // GoogleTest wants a distinct name for each row, made of letters, digits and underscores.
      // Joining all the arguments, not just the option, tells "--frames ten" from "--frames 12x";
      // CaseName turns the joined text into a name.
      std::string text;
      for (std::string_view arg : info.param.args) text += std::string(arg) + " ";
      return testing_support::CaseName(text);
    });

// Every option once is fine; any option a second time is an error, not the later one winning.
TEST(CommandLine, AnOptionGivenTwiceIsAnError) {
  // Each entry must be valid by itself, with a value where the option takes one; otherwise the
  // first assertion in the loop fails before the repetition is tried.
  const std::vector<std::vector<std::string_view>> once{{"--help"},
                                                        {"--version"},
                                                        {"--headless"},
                                                        {"--frames", "3"},
                                                        {"--seed", "1"},
                                                        {"--prefs", "p.json"},
                                                        {"--screenshot", "s.png"},
                                                        {"--font-dir", "f"},
                                                        {"--quality", "Low"},
                                                        {"--sample"},
                                                        {"--mute"},
                                                        {"--autoplay"},
                                                        {"--mistakes", "0.1"},
                                                        {"--laps", "2"},
                                                        {"--record", "r.txt"},
                                                        {"--replay", "r.txt"}};
  for (const auto& args : once) {
    ASSERT_EQ(app::ParseCommandLine(args).error, "") << args[0];
    // Appends the list to a copy of itself, so "--frames 3" becomes "--frames 3 --frames 3". The
    // source range comes from args because inserting a vector's own elements into itself by
    // iterators is undefined.
    std::vector<std::string_view> twice = args;
    twice.insert(twice.end(), args.begin(), args.end());
    EXPECT_EQ(app::ParseCommandLine(twice).error,
              std::string(args[0]) + " is given twice; give each option once");
  }
  // The two uses need not stand side by side, have the same form or carry the same value to count
  // as a repeat.
  EXPECT_EQ(app::ParseCommandLine({"--seed=1", "--mute", "--seed", "2"}).error,
            "--seed is given twice; give each option once");
  // The short form counts as the same option, and the message names it by its long form.
  EXPECT_EQ(app::ParseCommandLine({"-h", "--help"}).error,
            "--help is given twice; give each option once");
}

// Both limits are inclusive: 2147483647 is the largest 32-bit int and 18446744073709551615 the
// largest unsigned 64-bit value. The table of errors covers the first frame count past the limit.
TEST(CommandLine, ANumberThatFitsIsNotTooLarge) {
  EXPECT_EQ(app::ParseCommandLine({"--frames", "2147483647"}).options.frames, 2147483647);
  EXPECT_EQ(app::ParseCommandLine({"--seed", "18446744073709551615"}).options.seed,
            18446744073709551615u);
  // Digits that overflow after a non-digit are still no whole number.
  EXPECT_TRUE(app::ParseCommandLine({"--frames", "99999999999x"})
                  .error.starts_with("--frames takes a whole number"));
}

// ErrorLine adds the program's name and the hint but no line break; whoever prints the line ends
// it, as the game's own output further down shows.
TEST(CommandLine, AnErrorIsOneLineWithAHintToHelp) {
  const std::string line = app::ErrorLine("unknown option: --fly");
  EXPECT_EQ(line, "restroom-loop: unknown option: --fly (--help lists the options)");
  EXPECT_EQ(line.find('\n'), std::string::npos);
}

// A command line that parses, the number of scenes assumed to exist, and the exact text expected
// from each of the two checks.
struct RunCase {
  std::vector<std::string_view> args;
  int sceneCount;
  std::string optionsProblem;  // empty: none
  std::string scenesProblem;
};

class RunChecks : public ::testing::TestWithParam<RunCase> {};

// These problems are not syntax errors, so the parse has to succeed first. Both checks run on each
// row independently: a headless screenshot with one scene fails CheckOptions while CheckScenes
// still reports nothing.
TEST_P(RunChecks, NameWhatCannotBeDone) {
  const RunCase& c = GetParam();
  const auto parsed = app::ParseCommandLine(c.args);
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(app::CheckOptions(parsed.options), c.optionsProblem);
  EXPECT_EQ(app::CheckScenes(parsed.options, c.sceneCount), c.scenesProblem);
}

// Shared by two rows, which show that asking for 30 frames does not change the answer when there
// is no scene.
const std::string kNoScene =
    "no screenshot written: there is no scene to draw yet (--sample opens the engine's sample "
    "scene)";

// Rows with two empty texts are combinations that must stay allowed, such as a headless autoplay
// that records, or a screenshot of a chosen anomaly. Having no scenes is a problem only when a
// screenshot is asked for: with no options, or with --headless --frames 10, a count of 0 passes.
// Where one option rules out another, the message says which to leave out or why they clash.
INSTANTIATE_TEST_SUITE_P(
    Table, RunChecks,
    ::testing::Values(
        RunCase{{"--screenshot", "a.png"}, 1, "", ""},
        RunCase{{"--screenshot", "a.png"}, 0, "", kNoScene},
        RunCase{{"--screenshot", "a.png", "--frames", "30"}, 0, "", kNoScene},
        RunCase{{"--headless", "--screenshot", "a.png"},
                1,
                "--screenshot needs a window; leave out --headless",
                ""},
        RunCase{{"--screenshot", "a.png", "--frames", "0"},
                1,
                "--screenshot needs at least one frame (--frames 1)",
                ""},
        RunCase{{"--headless", "--frames", "10"}, 0, "", ""}, RunCase{{}, 0, "", ""},
        RunCase{{"--laps", "3"}, 1, "--laps needs --autoplay", ""},
        RunCase{{"--mistakes", "0.5"}, 1, "--mistakes needs --autoplay", ""},
        RunCase{{"--replay", "r.txt", "--autoplay"},
                1,
                "--replay plays a recording back; leave out --autoplay",
                ""},
        RunCase{{"--replay", "r.txt", "--seed", "4"},
                1,
                "--replay takes its seed from the recording; leave out --seed",
                ""},
        RunCase{{"--autoplay", "--prefs", "p.json"},
                1,
                "--prefs cannot go with --autoplay, --record or --replay (they play "
                "with the default settings, so a recording replays the same)",
                ""},
        RunCase{{"--autoplay", "--screenshot", "a.png"},
                1,
                "--screenshot cannot go with --autoplay or --replay",
                ""},
        RunCase{{"--headless", "--autoplay", "--laps", "2", "--record", "r.txt"}, 1, "", ""},
        RunCase{{"--anomaly", "Soap", "--replay", "r.txt"},
                1,
                "--anomaly cannot go with --record, --replay or --sample",
                ""},
        RunCase{{"--anomaly", "none", "--screenshot", "a.png", "--frames", "30"}, 1, "", ""},
        RunCase{{"--anomaly", "Soap", "--autoplay", "--headless"}, 1, "", ""}),
    [](const ::testing::TestParamInfo<RunCase>& info) {
      // Builds the name from the options alone and drops their separate values, so the scene count
      // must tell otherwise equal rows apart: "--screenshot a.png" occurs with 1 and with 0. Two
      // rows with the same options in the same order and the same count would get the same name,
      // which GoogleTest refuses. The empty list gets a word of its own.
      const RunCase& c = info.param;
      std::string name = c.args.empty() ? "NoOptions" : "";
      for (std::string_view arg : c.args) {
        if (arg.starts_with("--")) name += testing_support::CaseName(arg);
      }
      return name + "With" + std::to_string(c.sceneCount) + "Scenes";
    });

// The game itself prints the one line and exits with 2 for a command-line error.
TEST(CommandLine, TheGameReportsAnErrorInOneLine) {
  const std::string out = testing::TempDir() + "restroom-loop-cli.txt";
  // The order of the redirections matters: standard output goes to the file first, then standard
  // error joins it. The exact comparison below therefore also proves that nothing else was printed
  // on either stream.
  const std::string command =
      std::string("'") + RESTROOM_GAME_BINARY + "' --frames 99999999999 >'" + out + "' 2>&1";
  // std::system returns a wait status, not the exit code, so WIFEXITED has to hold before
  // WEXITSTATUS means anything.
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << command;
  EXPECT_EQ(WEXITSTATUS(status), 2);
  std::ifstream in(out);
  // The extra parentheses around the first iterator keep the line from being read as a function
  // declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text,
            "restroom-loop: --frames 99999999999 is too large (at most 2147483647) (--help lists "
            "the options)\n");
  std::remove(out.c_str());
}

// Looks for bare names, so descriptions and order may change freely. The manual page test at the
// end compares the whole set of options.
TEST(CommandLine, UsageListsTheOptions) {
  const std::string usage = app::Usage("restroom-loop");
  for (const char* option : {"--help", "--version", "--headless", "--frames", "--seed", "--quality",
                             "--screenshot", "--font-dir", "--sample", "--autoplay", "--laps",
                             "--mistakes", "--record", "--replay", "--log", "--verbose"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

TEST(CommandLine, UsageNamesTheEnvironmentVariables) {
  const std::string usage = app::Usage("restroom-loop");
  for (const char* variable :
       {"RESTROOM_LOOP_PREFS", "XDG_DATA_HOME", "XDG_STATE_HOME", "RESTROOM_LOOP_ASSETS"}) {
    EXPECT_NE(usage.find(variable), std::string::npos) << variable;
  }
}

// The rows of controls include their column spacing, so realigning the table means changing these
// texts too. The log's place must appear in both forms, under XDG_STATE_HOME and under the home
// folder.
TEST(CommandLine, UsageListsTheControlsHowToQuitAndWhereTheLogIs) {
  const std::string usage = app::Usage("restroom-loop");
  for (const char* part :
       {"W A S D, arrows   move", "mouse             look around", "Shift             run",
        "Space             jump", "Escape, Tab       settings", "P                 pause",
        "To quit, choose Quit in the pause menu or on the title screen, or close the window.",
        "$XDG_STATE_HOME/restroom-loop/restroom-loop.log",
        "~/.local/state/restroom-loop/restroom-loop.log"}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
}

// Searching backwards from position 0 can match only at the very start, so a result of 0 means
// "begins with".
TEST(CommandLine, UsageNamesTheCommandAsTyped) {
  EXPECT_EQ(app::Usage("./play").rfind("Usage: ./play [options]\n", 0), 0u);
}

// A folder followed by .. cancels out and a single dot disappears: /opt/game/bin/../share becomes
// /opt/game/share. The settings path has no detour and must come through unchanged.
TEST(CommandLine, PlacesShowsTheFoldersWithoutDetours) {
  const std::string places =
      app::Places("/opt/game/bin/../share/restroom-loop/assets",
                  "/home/ann/.local/share/restroom-loop/prefs.json",
                  "/home/ann/.local/state/./restroom-loop/restroom-loop.log");
  EXPECT_NE(places.find("  assets    /opt/game/share/restroom-loop/assets\n"), std::string::npos)
      << places;
  EXPECT_NE(places.find("  settings  /home/ann/.local/share/restroom-loop/prefs.json\n"),
            std::string::npos)
      << places;
  EXPECT_NE(places.find("  log       /home/ann/.local/state/restroom-loop/restroom-loop.log\n"),
            std::string::npos)
      << places;
}

// Empty paths stand for files that are not kept, and each must still get its row, with the word
// none.
TEST(CommandLine, PlacesSaysWhenSettingsAndLogAreNotKept) {
  const std::string places = app::Places("/usr/share/restroom-loop/assets", {}, {});
  EXPECT_NE(places.find("  settings  none"), std::string::npos) << places;
  EXPECT_NE(places.find("  log       none"), std::string::npos) << places;
}

}  // namespace

// The manual page and --help name the same options, and the parser takes every one of them: an
// option added to one and forgotten in another fails here.
TEST(CommandLine, TheManualPageAndTheUsageNameTheSameOptionsAndTheParserTakesThem) {
  // Collects long options, each once. A match must begin a line or follow white space, a comma or
  // an opening parenthesis, so dashes inside a word do not count. From "(--seed 4" it takes
  // "--seed": the second group leaves out the character before it.
  const auto optionsIn = [](const std::string& text) {
    std::set<std::string> found;
    const std::regex option(R"((^|[\s,(])(--[a-z][a-z-]*))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it) {
      found.insert((*it)[2]);
    }
    return found;
  };
  std::string manual = testing_support::ReadFile(RESTROOM_MANUAL_PAGE);
  ASSERT_FALSE(manual.empty()) << RESTROOM_MANUAL_PAGE;
  // roff writes a minus as \-.
  manual = std::regex_replace(manual, std::regex(R"(\\-)"), "-");
  // Options named from the ENVIRONMENT section onwards do not count as documented. If that heading
  // is absent, find returns npos and substr keeps the whole page.
  const std::string manualOptions = manual.substr(0, manual.find(".SH ENVIRONMENT"));
  const std::set<std::string> inManual = optionsIn(manualOptions);
  const std::set<std::string> inUsage = optionsIn(app::Usage("restroom-loop"));
  EXPECT_EQ(inManual, inUsage);
  for (const std::string& option : inUsage) {
    // A value for the options that take one (a plain flag leaves it over, which is another
    // complaint); the parser must not call the option itself unknown.
    const app::ParseResult parsed = app::ParseCommandLine({option, "1"});
    EXPECT_EQ(parsed.error.find("unknown option: " + option), std::string::npos)
        << option << ": " << parsed.error;
  }
}

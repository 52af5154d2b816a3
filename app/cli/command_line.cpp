/*
 * Turns the arguments into an Options value, looks for contradictions in it, and builds the texts
 * that tell the user about the command line. ParseCommandLine looks an argument up in a table of
 * switches, then in a table of path and name options, then in a chain of branches for values that
 * need parsing. It judges options one at a time; CheckOptions judges how they combine, and
 * CheckScenes has to wait until the scene count is known, so they run in that order. A problem
 * comes back as a string, empty for none; printing it and choosing the exit code stay with the
 * caller.
 */
#include "app/cli/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "engine/core/log_text.h"
#include "engine/core/platform.h"

namespace app {
namespace {

// Compares without regard to case. The sizes are compared first because std::equal reads as far
// into `b` as `a` is long, and would run past the end of a shorter `b`.
bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The casts matter: std::tolower is undefined for a negative value other than EOF,
           // which a plain char above 127 can be.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Joins the engine's own list at run time, so the error message and the help name the levels that
// --quality accepts.
std::string QualityNames() {
  std::string names;
  for (const std::string& name : engine::QualitySettings::Names()) {
    names += (names.empty() ? "" : ", ") + name;
  }
  return names;
}

// The options that only switch something on, and the ones whose value is a path or a name kept
// as written (which file or anomaly it names is checked where it is used).
struct Flag {
  std::string_view name;
  // A pointer to member, so that one branch of the parser can set whichever switch a table row
  // names.
  bool Options::*field;
};
constexpr Flag kFlags[] = {
    {"--help", &Options::help},         {"--version", &Options::version},
    {"--headless", &Options::headless}, {"--sample", &Options::sample},
    {"--mute", &Options::mute},         {"--autoplay", &Options::autoplay},
    {"--verbose", &Options::verbose},
};
struct TextOption {
  std::string_view name;
  std::optional<std::string> Options::*field;
  // Completes the sentence "--prefs takes ..." shown when the value is missing or empty.
  const char* takes;
};
constexpr TextOption kTextOptions[] = {
    {"--prefs", &Options::prefs, "the path of a settings file"},
    {"--screenshot", &Options::screenshot, "the path of a PNG file"},
    {"--font-dir", &Options::fontDir, "the path of a folder"},
    {"--record", &Options::record, "the path of a recording to write"},
    {"--anomaly", &Options::anomaly, "an anomaly's name, or none"},
    {"--replay", &Options::replay, "the path of a recording"},
    {"--audio-out", &Options::audioOut, "the path of a WAV file to write"},
    {"--log", &Options::log, "the path of a log file"},
};

// Works for both tables, since it needs no more of a row than its `name`. The result points into
// the table itself, or is null when no row has exactly this name, case included.
template <class Table>
const auto* Named(const Table& table, std::string_view name) {
  const auto found = std::find_if(std::begin(table), std::end(table),
                                  [&](const auto& entry) { return entry.name == name; });
  return found == std::end(table) ? nullptr : &*found;
}

// A whole number of at least `min`, or the problem with the text: "" when it is no whole number
// at all, "too large" when it is one but does not fit.
template <class T>
std::optional<T> ParseNumber(std::string_view text, T min, std::string& problem) {
  T value{};
  // from_chars skips no leading blanks, takes no plus sign and stops at the first character that
  // does not fit. Hence `end` is compared with the end of the text below: "12x" parses as 12 but
  // leaves the "x" over.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  problem.clear();
  // On overflow from_chars still moves `end` past the digits, so "2147483648" for an int is
  // reported as too large, while "2147483648x" counts as no number.
  if (end == text.data() + text.size() && error == std::errc::result_out_of_range) {
    problem = "too large";
  }
  // A number below `min` also gives nullopt but leaves `problem` empty, so "--laps 0" gets the
  // caller's general message about the allowed range.
  if (error != std::errc{} || end != text.data() + text.size() || value < min) return std::nullopt;
  return value;
}

}  // namespace

// Makes one pass and returns at the first problem; `result.options` then holds just what was taken
// before it, so callers look at `error` first. With no arguments the defaults come back.
ParseResult ParseCommandLine(const std::vector<std::string_view>& args) {
  ParseResult result;
  Options& o = result.options;
  // The options taken so far: each may be given once (a second --seed would silently win).
  std::vector<std::string_view> given;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // "--name=value" and "--name value" both work for options that take a value.
    std::string_view name = arg;
    std::optional<std::string_view> value;
    // Splits at the first '=', so "--prefs=a=b" gives the value "a=b". An argument without the
    // leading "--" is never split.
    if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
    }
    // Called at most once per option, by the branches that want a value. Without an '=' it moves
    // `i` on, so the loop does not read the value as an option; the next argument is taken as it
    // stands, even when it begins with a dash.
    auto takeValue = [&]() -> std::optional<std::string_view> {
      if (value) return value;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    // The message quotes the command line, which may hold anything a terminal would obey.
    auto fail = [&](const std::string& message) {
      result.error = engine::EscapeForLog(message);
      return result;
    };
    // Folding -h into --help before the lookup makes "-h --help" count as the same option given
    // twice.
    const std::string_view option = name == "-h" ? "--help" : name;
    if (std::find(given.begin(), given.end(), option) != given.end()) {
      return fail(std::string(option) + " is given twice; give each option once");
    }

    if (const Flag* flag = Named(kFlags, option)) {
      // An '=' is refused even with nothing after it: "--mute=" has an empty value, which is still
      // a value.
      if (value) return fail(std::string(name) + " takes no value");
      o.*flag->field = true;
    } else if (const TextOption* text = Named(kTextOptions, name)) {
      const auto taken = takeValue();
      // "--record=" and a quoted empty argument end here too, so a text option that is set is
      // never empty.
      if (!taken || taken->empty()) return fail(std::string(name) + " takes " + text->takes);
      o.*text->field = std::string(*taken);
    } else if (name == "--frames") {
      const auto text = takeValue();
      std::string problem;
      const auto n = text ? ParseNumber<int>(*text, 0, problem) : std::nullopt;
      // `problem` can be filled by ParseNumber alone, which runs only when there is a text, so
      // `*text` is valid here. A missing value leaves it empty and falls to the general message.
      if (!problem.empty()) {
        return fail("--frames " + std::string(*text) + " is " + problem + " (at most " +
                    std::to_string(std::numeric_limits<int>::max()) + ")");
      }
      if (!n) return fail("--frames takes a whole number of frames (0 or more)");
      o.frames = *n;
    } else if (name == "--seed") {
      const auto text = takeValue();
      std::string problem;
      // For an unsigned type from_chars accepts no minus sign, so "-1" is refused rather than
      // wrapped to a huge seed.
      const auto n = text ? ParseNumber<std::uint64_t>(*text, 0, problem) : std::nullopt;
      if (!problem.empty()) {
        return fail("--seed " + std::string(*text) + " is " + problem + " (at most " +
                    std::to_string(std::numeric_limits<std::uint64_t>::max()) + ")");
      }
      if (!n) return fail("--seed takes a whole number from 0 to 18446744073709551615");
      o.seed = *n;
    } else if (name == "--quality") {
      const auto text = takeValue();
      const auto& names = engine::QualitySettings::Names();
      const auto found =
          text ? std::find_if(names.begin(), names.end(),
                              [&](const std::string& n) { return SameLetters(n, *text); })
               : names.end();
      // A missing value and an unknown name both arrive here as `names.end()`.
      if (found == names.end()) return fail("--quality takes one of " + QualityNames());
      // The position in Names() is the level that main hands to SetQualityLevel.
      o.quality = static_cast<int>(found - names.begin());
    } else if (name == "--mistakes") {
      const auto text = takeValue();
      // -1 stands for a missing or unreadable value, so one range test below covers those cases as
      // well.
      double p = -1.0;
      if (text) {
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), p);
        if (error != std::errc{} || end != text->data() + text->size()) p = -1.0;
      }
      // Written as a negated "inside the range" because from_chars reads "nan" as a number: NaN
      // fails both comparisons and is refused, whereas `p < 0.0 || p > 1.0` would let it pass.
      if (!(p >= 0.0 && p <= 1.0)) return fail("--mistakes takes a chance from 0 to 1 (0.1)");
      o.mistakes = p;
    } else if (name == "--laps") {
      const auto text = takeValue();
      std::string problem;
      const auto n = text ? ParseNumber<int>(*text, 1, problem) : std::nullopt;
      if (!problem.empty()) {
        return fail("--laps " + std::string(*text) + " is " + problem + " (at most " +
                    std::to_string(std::numeric_limits<int>::max()) + ")");
      }
      if (!n) return fail("--laps takes a whole number of laps (1 or more)");
      o.laps = *n;
    } else {
      // Quotes the whole argument, with any "=value" part, as the user typed it.
      return fail("unknown option: " + std::string(arg));
    }
    // Reached only once the option was accepted. The views point at the caller's arguments or at
    // the "--help" literal, both of which outlast this list.
    given.push_back(option);
  }
  return result;
}

// Reports the first conflict found, so the order of the tests decides which message a command line
// with several gets. main calls this after handling --help and --version, which therefore work
// beside options that conflict.
std::string CheckOptions(const Options& options) {
  if (options.replay) {
    if (options.autoplay) return "--replay plays a recording back; leave out --autoplay";
    if (options.record) return "--replay cannot go with --record";
    if (options.seed) return "--replay takes its seed from the recording; leave out --seed";
    if (options.frames) return "--replay plays every recorded frame; leave out --frames";
  }
  // Tests whether the options were given, not their values: "--mistakes 0" without --autoplay is
  // refused too. When both are given, the message names --mistakes.
  if ((options.mistakes || options.laps) && !options.autoplay) {
    return std::string(options.mistakes ? "--mistakes" : "--laps") + " needs --autoplay";
  }
  if ((options.autoplay || options.replay || options.record) && options.prefs) {
    return "--prefs cannot go with --autoplay, --record or --replay (they play with the default "
           "settings, so a recording replays the same)";
  }
  if (options.anomaly && (options.replay || options.record || options.sample)) {
    return "--anomaly cannot go with --record, --replay or --sample";
  }
  if ((options.autoplay || options.replay || options.record) && options.sample) {
    return "--sample cannot go with --autoplay, --record or --replay";
  }
  if (options.audioOut && options.mute) return "--audio-out cannot go with --mute";
  // The remaining tests concern --screenshot alone; a new rule about other options must go above
  // this line, or it is skipped in runs without a screenshot.
  if (!options.screenshot) return "";
  if (options.autoplay || options.replay)
    return "--screenshot cannot go with --autoplay or --replay";
  if (options.headless) return "--screenshot needs a window; leave out --headless";
  // An unset `frames` does not equal 0, so a screenshot without --frames passes and main waits for
  // the screen to settle.
  if (options.frames == 0) return "--screenshot needs at least one frame (--frames 1)";
  return "";
}

// Kept apart from CheckOptions because main knows the count only after it has registered the
// scenes.
std::string CheckScenes(const Options& options, int sceneCount) {
  if (options.screenshot && sceneCount == 0) {
    return "no screenshot written: there is no scene to draw yet (--sample opens the engine's "
           "sample scene)";
  }
  return "";
}

// Adds no newline and escapes nothing: main prints the line break, and text quoted from the
// command line has to be escaped before it comes here.
std::string ErrorLine(std::string_view problem) {
  return "restroom-loop: " + std::string(problem) + " (--help lists the options)";
}

// The option list is written by hand, apart from the quality names, so a row added to the tables
// needs its line here as well. The default of 16 laps repeats the initial value in
// PlaySession::Settings.
std::string Usage(std::string_view program) {
  std::string usage = "Usage: " + std::string(program) + " [options]\n";
  usage +=
      "\n"
      "Restroom Loop: walk lap after lap through a restroom that repeats itself. Nothing wrong:\n"
      "walk on through the far exit. Something wrong: turn back through the entrance.\n"
      "\n"
      "Options:\n"
      "  --help, -h        show this help and exit\n"
      "  --version         show the version and exit\n"
      "  --headless        run without a window or sound (but see --audio-out)\n"
      "  --frames N        stop after N frames\n"
      "  --seed N          seed the random generator (replays the same run)\n"
      "  --prefs PATH      keep the saved settings in PATH\n"
      "  --quality NAME    start at the quality level NAME (" +
      QualityNames() +
      ")\n"
      "  --screenshot FILE save a frame as a PNG file and exit, frames advancing by a fixed\n"
      "                    1/60 s: the N-th with --frames N, else the first once the screen\n"
      "                    has settled\n"
      "  --font-dir DIR    read DejaVuSans.ttf and DejaVuSans-Bold.ttf from DIR\n"
      "  --sample          open the engine's sample scene instead of the game\n"
      "  --mute            play without sound\n"
      "  --autoplay        the game plays itself through simulated keys and mouse: one line per\n"
      "                    lap and a summary (with --headless as fast as it goes)\n"
      "  --laps N          autoplay: stop after N judged laps (default 16), or at the ending\n"
      "                    when the N-th opened the end area\n"
      "  --mistakes P      autoplay: choose wrongly with chance P, 0..1 (default 0)\n"
      "  --record FILE     write every frame's input, its length and the seed to FILE\n"
      "  --replay FILE     play a recording back, frame by frame, and check its final state\n"
      "  --audio-out FILE  render the sound into FILE (WAV, 48 kHz stereo float) instead of\n"
      "                    the sound card; works with --headless (frames of a fixed 1/60 s)\n"
      "  --anomaly NAME    a practice lap: the restroom with the anomaly NAME (none: the normal\n"
      "                    room), from its entrance; it counts toward no log or record\n"
      "  --log FILE        write the log to FILE (the previous run's kept as FILE.1)\n"
      "  --verbose         also show the whole log on standard output\n"
      "\n"
      "Controls (keyboard and mouse; a gamepad in brackets):\n"
      "  W A S D, arrows   move                [left stick]\n"
      "  mouse             look around         [right stick]\n"
      "  Shift             run                 [left shoulder, or press the left stick]\n"
      "  Space             jump                [A]\n"
      "  Escape, Tab       settings: look, comfort, sound, language, keys   [View]\n"
      "  P                 pause: Resume, Settings, Back to title, Quit   [Start]\n"
      "To quit, choose Quit in the pause menu or on the title screen, or close the window.\n"
      "The keys can be changed on the settings panel's keys page.\n"
      "\n"
      "Environment:\n"
      "  RESTROOM_LOOP_PREFS   the settings file, when --prefs is not given\n"
      "  XDG_DATA_HOME         otherwise settings are kept in\n"
      "                        $XDG_DATA_HOME/restroom-loop/prefs.json (when it is an absolute\n"
      "                        path), else in ~/.local/share/restroom-loop/prefs.json\n"
      "  XDG_STATE_HOME        the log is written to\n"
      "                        $XDG_STATE_HOME/restroom-loop/restroom-loop.log (when it is an\n"
      "                        absolute path), else to "
      "~/.local/state/restroom-loop/restroom-loop.log\n"
      "  RESTROOM_LOOP_ASSETS  the folder to read the packaged resources from\n"
      "\n"
      "The log holds everything the game reports; the previous run's is kept beside it (.1), each\n"
      "at most 10 MB. The terminal shows one line at the start, warnings and errors (on standard\n"
      "error); --verbose shows the rest too.\n";
  return usage;
}

// Begins with a newline because main prints it straight after Usage, which leaves one blank line
// between them. lexically_normal works on the text alone ("a/./b/../c" becomes "a/c"), so the
// paths need not exist.
std::string Places(const std::filesystem::path& assets, const std::filesystem::path& prefs,
                   const std::filesystem::path& log) {
  return "\nThis run would use:\n"
         "  assets    " +
         assets.lexically_normal().string() +
         "\n"
         "  settings  " +
         (prefs.empty() ? std::string("none (neither XDG_DATA_HOME nor HOME is set)")
                        : prefs.lexically_normal().string()) +
         "\n"
         "  log       " +
         (log.empty() ? std::string("none (neither XDG_STATE_HOME nor HOME is set)")
                      : log.lexically_normal().string()) +
         "\n";
}

}  // namespace app

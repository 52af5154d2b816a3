#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// What the game was asked to do on its command line.
struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::optional<int> frames;              // stop after this many frames
  std::optional<std::uint64_t> seed;      // seed of the random generator
  std::optional<std::string> prefs;       // path of the saved-settings file
  std::optional<std::string> screenshot;  // save the last frame as a PNG here, then exit
  std::optional<std::string> fontDir;     // folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf
  std::optional<int> quality;             // index into engine::QualitySettings::Names()
  bool sample = false;                    // open the engine's sample scene
  bool mute = false;                      // no sound output
  bool autoplay = false;                  // the game plays itself through simulated devices
  std::optional<double> mistakes;         // autoplay: chance of a wrong choice per lap, 0..1
  std::optional<int> laps;                // autoplay: stop after this many judged laps
  std::optional<std::string> record;      // write every frame's input and length here
  std::optional<std::string> replay;      // play a recording back
  std::optional<std::string> audioOut;    // render the mix into this WAV file, not a device
  std::optional<std::string> anomaly;     // a practice lap with this anomaly ("none": without)
  std::optional<std::string> log;         // write the log to this file instead of the usual one
  bool verbose = false;                   // show the whole log on the terminal too
};

struct ParseResult {
  Options options;
  std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string_view>& args);

// Options that cannot go together (a screenshot needs a window and a frame), or an empty string.
std::string CheckOptions(const Options& options);

// Why the run cannot do what it was asked with this many scenes in the build list (a screenshot
// needs a scene to draw), or an empty string.
std::string CheckScenes(const Options& options, int sceneCount);

// The one line printed for a command-line problem: the problem and where the options are listed.
std::string ErrorLine(std::string_view problem);

// The options and environment variables; `program` is the command as the user typed it.
std::string Usage(std::string_view program);

// The folders a run would use, for the end of --help: where the packaged resources are read,
// where settings are saved and where the log is written (an empty `prefs` or `log` means
// there is none).
std::string Places(const std::filesystem::path& assets, const std::filesystem::path& prefs,
                   const std::filesystem::path& log);

}  // namespace app

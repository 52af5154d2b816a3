// Prints the loudness of the game's own mix, as a player with the default volumes hears it:
// one seeded autoplay run, then one practice lap of each anomaly led by a sound.
//
//   restroom-loop-sound-report [--seed N] [--laps N] [--wav-dir DIR] [--only NAME]
//                              [--headphones on|off]
//   restroom-loop-sound-report --clips      (each sound on its own: length, loudness, spectrum)
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/mix/clip_features.h"
#include "app/mix/mix_probe.h"
#include "engine/core/debug.h"

namespace {

// Infinite and NaN values, which stand for nothing measured, print as a dash; 12.34 prints as
// 12.3. The format must take exactly one double.
std::string Lu(double value, const char* format = "%.1f") {
  if (!std::isfinite(value)) return "-";
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

void Row(const std::string& name, const app::MixFigures& f) {
  // With -20 LUFS noticed over -26 LUFS steps the margin is 6 LU. If either loudness is minus
  // infinity the result is infinite or NaN, and Lu prints a dash.
  const double margin = f.noticeLoudness - f.stepsLoudness;
  // A negative volume means no noticed sound lasted beyond the fade.
  const std::string ducked =
      f.stepsVolumeWhileNoticed < 0 ? "-" : Lu(f.stepsVolumeWhileNoticed, "%.2f");
  std::printf("| %s | %d | %.0f | %s | %s | %s | %s..%s | %s | %s | %s | %s | %.2f / %s | %d |\n",
              name.c_str(), f.laps, f.seconds, Lu(f.integrated).c_str(), Lu(f.truePeak).c_str(),
              Lu(f.maxShortTerm).c_str(), Lu(f.ambienceLowest).c_str(),
              Lu(f.ambienceHighest).c_str(), Lu(f.stepsLoudness).c_str(),
              Lu(f.stepsMaxMomentary).c_str(), Lu(f.noticeLoudness).c_str(), Lu(margin).c_str(),
              f.stepsVolume, ducked.c_str(), f.problems);
  // A run can take long, so its row is pushed out as soon as it is ready, even into a pipe.
  std::fflush(stdout);
}

// Every clip of the sound bank, measured on its own.
void PrintClips() {
  std::printf(
      "| clip | s | peak dBFS | LUFS | max momentary | centroid Hz | < 250 Hz | > 2 kHz | "
      "pitch Hz | periodicity | onsets | attack s |\n"
      "|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  for (const engine::AudioClipPtr& clip : app::BankClips()) {
    const app::ClipFeatures f = app::MeasureClip(*clip);
    // The shares are fractions from 0 to 1, printed as percentages.
    std::printf(
        "| %s | %.2f | %s | %s | %s | %.0f | %.0f %% | %.0f %% | %.0f | %.2f | %d | %.2f |\n",
        f.name.c_str(), f.seconds, Lu(f.peak).c_str(), Lu(f.loudness).c_str(),
        Lu(f.maxMomentary).c_str(), f.centroid, 100 * f.lowShare, 100 * f.highShare, f.pitch,
        f.periodicity, f.onsets, f.attack);
  }
}

// Writes to stderr, which keeps the table on stdout unmixed, and returns the exit code for main to
// pass on.
int Usage() {
  std::fprintf(stderr,
               "usage: restroom-loop-sound-report [--seed N] [--laps N] [--wav-dir DIR] "
               "[--only NAME] [--headphones on|off]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  app::MixRun run;
  std::string wavDir;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Takes no value, so it is tested before the check for one. It acts at once: options after it
    // are not read.
    if (arg == "--clips") {
      PrintClips();
      return 0;
    }
    if (i + 1 >= argc) return Usage();
    const char* value = argv[++i];
    char* end = nullptr;
    if (arg == "--seed") {
      run.seed = std::strtoull(value, &end, 10);
    } else if (arg == "--laps") {
      run.laps = static_cast<int>(std::strtol(value, &end, 10));
      // Also catches text without a leading number, which strtol reads as 0.
      if (run.laps < 1) return Usage();
    } else if (arg == "--wav-dir") {
      wavDir = value;
    } else if (arg == "--only") {
      only = value;
    } else if (arg == "--headphones") {
      run.headphones = std::string_view(value) == "on";
    } else {
      return Usage();
    }
    // end stays null for options that are not numbers. For --seed 12x it points at the x, and the
    // value is refused.
    if (end && *end != '\0') return Usage();
  }
  // Keeps log lines out of the table; warnings and errors are still counted by the sink in
  // MeasureMix.
  engine::Debug::SetConsoleEnabled(false);

  std::printf(
      "Loudness of the mix at the player's ear (EBU R128; stereo, 48 kHz, default volumes%s).\n"
      "ambience: short-term loudness while only the room tone sounds; steps: the steps (the\n"
      "player's and the walking character's) with the ambience; noticed: while a sound to\n"
      "notice plays; margin: noticed - steps.\n\n"
      "| run | laps | s | integrated LUFS | true peak dBTP | max short-term | ambience "
      "| steps LUFS | steps max momentary | noticed LUFS | margin LU | step volume quiet / "
      "noticed | problems |\n"
      "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n",
      run.headphones ? ", headphones (HRTF)" : "");
  // An empty path means no recording. With the directory out, the normal room goes to
  // out/none.wav.
  auto wav = [&](const std::string& name) {
    return wavDir.empty() ? std::string() : wavDir + "/" + name + ".wav";
  };
  // --only drops the seeded run, so --laps then has no effect: the practice runs below are one lap
  // long.
  if (only.empty()) {
    run.wavPath = wav("seed-" + std::to_string(run.seed));
    Row("seed " + std::to_string(run.seed), app::MeasureMix(run));
  }
  // The normal room first: what the anomalies' laps are heard against.
  std::vector<std::string> laps = {"none"};
  laps.insert(laps.end(), app::SoundLedAnomalies().begin(), app::SoundLedAnomalies().end());
  for (const std::string& name : laps) {
    // The name must match exactly, with none for the normal room; an unknown one leaves a table
    // without rows.
    if (!only.empty() && only != name) continue;
    // A fresh MixRun keeps the default volumes. The laps share one seed, so they start from the
    // same random state.
    app::MixRun lap;
    lap.seed = run.seed;
    lap.laps = 1;
    lap.anomaly = name;
    lap.wavPath = wav(name);
    lap.headphones = run.headphones;
    const app::MixFigures f = app::MeasureMix(lap);
    std::string heard;
    // Joins the clip names in the order they were first heard, with a comma between them.
    for (const std::string& sound : f.noticeSounds) heard += (heard.empty() ? "" : ", ") + sound;
    Row(name + " (" + (heard.empty() ? "nothing heard" : heard) + ")", f);
  }
  return 0;
}

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Plays the game headless with the autoplay and listens to its own mix at the player's ear: the
// OpenAL Soft mixer rendered sample by sample (engine::desktop::MixRecorder) at a fixed 1/60 s
// frame, measured with an EBU R128 meter as it goes. Each frame is also sorted by what sounded
// in it, so the parts of the mix are measured apart: the room's ambience alone, the player's
// steps (with the ambience) and the sounds a player must notice (an anomaly's or a prop's).
struct MixRun {
  std::uint64_t seed = 7;
  int laps = 16;
  // A practice lap of this anomaly (by its catalogue name, or "none" for the normal room), as
  // --anomaly NAME plays it; unset: a run with its own draws.
  std::optional<std::string> anomaly;
  // Also written to this WAV file when not empty.
  std::string wavPath;
  // The settings a player saved (the sound page's sliders); the defaults are full.
  float masterVolume = 1.0f;
  float effectsVolume = 1.0f;
  float musicVolume = 1.0f;
  // "Headphones (3D sound)": the mixer's HRTF.
  bool headphones = false;
};

struct MixFigures {
  int laps = 0;
  double seconds = 0;
  // The whole render.
  double integrated = 0;  // LUFS
  double truePeak = 0;    // dBTP
  double maxShortTerm = 0;
  double range = 0;  // LU
  // Frames in which only the ambience sounded: their short-term loudness, lowest and highest
  // (3 s windows within such frames), and how many seconds of them there were.
  double ambienceSeconds = 0;
  double ambienceLowest = 0;
  double ambienceHighest = 0;
  // Frames in which steps sounded (the player's, the walking character's) and nothing else but
  // the ambience.
  double stepsSeconds = 0;
  double stepsLoudness = 0;  // integrated over those frames
  double stepsMaxMomentary = 0;
  // Frames in which a sound to notice played: an anomaly's, a prop's, a character's theme.
  double noticeSeconds = 0;
  double noticeLoudness = 0;  // integrated over those frames
  double noticeMaxMomentary = 0;
  std::vector<std::string> noticeSounds;  // the clips heard, by name, in order of first sound
  // The player's step source volume while nothing else sounds, and its highest while a sound to
  // notice plays (the ducking).
  float stepsVolume = 0;
  float stepsVolumeWhileNoticed = 0;
  // Warnings and errors the run logged.
  int problems = 0;
};

MixFigures MeasureMix(const MixRun& run);

// The anomalies whose lap is led by a sound, by catalogue name: the report's practice laps.
const std::vector<std::string>& SoundLedAnomalies();

}  // namespace app

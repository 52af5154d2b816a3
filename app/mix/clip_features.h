#pragma once

#include <string>
#include <vector>

#include "engine/media/audio_clip.h"

namespace app {

// What a synthesized clip sounds like, in numbers a reader can check against its name: how long
// and loud it is, where its energy sits, whether it is a tone or a noise, and how it moves.
struct ClipFeatures {
  std::string name;
  double seconds = 0;
  double peak = 0;  // dBFS
  // LUFS of the clip alone at full volume (mono; a clip shorter than 400 ms within one window)
  double loudness = 0;
  double maxMomentary = 0;  // LUFS, its loudest 400 ms
  // Power-weighted mean frequency, averaged over the clip's sounding frames (Hz).
  double centroid = 0;
  // Share of the energy below 250 Hz (rumble, thumps, bass) and above 2 kHz (hiss, sparkle).
  double lowShare = 0;
  double highShare = 0;
  // The loudest 100 ms: its strongest period as a pitch (Hz) and how periodic it is (0 noise,
  // 1 a steady tone).
  double pitch = 0;
  double periodicity = 0;
  // Attacks: the envelope (20 ms steps) rising 6 dB or more within 40 ms, above the floor.
  int onsets = 0;
  // Seconds from the start to within 3 dB of the peak envelope.
  double attack = 0;
};

ClipFeatures MeasureClip(const engine::AudioClip& clip);

// Every clip of the game's sound bank, in its order.
std::vector<engine::AudioClipPtr> BankClips();

}  // namespace app

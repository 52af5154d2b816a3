#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/media/audio_source.h"

// Makes room in the mix for the sounds a player has to notice: while any of the listed sources
// plays (its clip or a one-shot), the player's step source fades down to `_duckedVolume` of its
// own volume, and back up when they are all quiet. Fades count real time, so a paused game
// still fades. Sits beside the player's audio source.
class FootstepDucking : public engine::ScriptBehaviour {
 public:
  // Set by the scene builder; without one the audio source on the same object is taken.
  engine::Ref<engine::AudioSource> _footsteps;
  // The sounds to make room for.
  std::vector<engine::Ref<engine::AudioSource>> _loudSources;
  // The step volume while one plays, as a share of the source's own (0.3: about -10 dB).
  float _duckedVolume = 0.3f;
  // Seconds from full to ducked, and back.
  float _fadeSeconds = 0.2f;

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

  bool Ducking() const { return _ducking; }

 private:
  bool AnyLoudSourcePlays() const;

  float _fullVolume = 1.0f;
  float _level = 1.0f;
  bool _ducking = false;
};

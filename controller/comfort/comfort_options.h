#pragma once

#include <cstdint>

#include "engine/core/delegate.h"

// Which sounds put a caption at the bottom of the screen. Sound-only ones are those the player
// may hear without seeing where they come from (footsteps, a kazoo, a sputter behind a door, a
// prank noise); with kAll the sounds of what is in plain view are captioned too (a character's
// theme, a slam). Saved as its number.
enum class CaptionMode : std::int32_t { kOff = 0, kSoundOnly = 1, kAll = 2 };

// The comfort values a player may change. The defaults are what the game does without them.
struct ComfortOptions {
  static constexpr float kMinFieldOfView = 60.0f;
  static constexpr float kMaxFieldOfView = 100.0f;
  static constexpr float kMinGamepadLookSpeed = 30.0f;
  static constexpr float kMaxGamepadLookSpeed = 360.0f;

  // Scales the camera's head bob and its jump and landing dips; 0 turns them off.
  float headBob = 1.0f;
  // Vertical field of view, degrees; a negative value leaves the scene camera's own.
  float fieldOfView = -1.0f;
  bool invertY = false;
  // Degrees per second the right stick turns the view at full push.
  float gamepadLookSpeed = 150.0f;
  float masterVolume = 1.0f;
  // Everything but music and the characters' themes.
  float effectsVolume = 1.0f;
  float musicVolume = 1.0f;
  // Bloom and bright flashes softened (the main camera's bloom to a quarter).
  bool reduceFlashing = false;
  // Spring-out anomalies slower, quieter and without vibration (never removed).
  bool noJumpScares = false;
  // After walking past an anomaly, the help message is followed by a line naming it.
  bool showMissedAnomaly = true;
  CaptionMode captions = CaptionMode::kSoundOnly;
  // 3D sound for headphones: the sound device's head-related transfer function, so a sound comes
  // from where its prop is, also above, below and behind. Off: plain stereo, for speakers.
  bool headphones = false;
  // The game stops while the settings panel is open (by default it goes on, the panel over it).
  bool pauseWithSettingsOpen = false;
  // Losing the window's focus pauses the game with the pause menu.
  bool pauseOnFocusLoss = true;
  // The anomalies the player has found already are left out of a run's bag at its start (all
  // found: the whole pool is drawn from). Off, the lottery draws from every anomaly.
  bool skipFoundAnomalies = false;

  // What "no jump scares" does to a spring-out: its sudden moves take this many times longer and
  // its sounds play at this share of their volume.
  static constexpr float kGentleSlowdown = 3.0f;
  static constexpr float kGentleVolume = 0.5f;
  // The factors in force: 1 with the switch off. The props read them each time a show starts.
  float SpringOutSlowdown() const { return noJumpScares ? kGentleSlowdown : 1.0f; }
  float SpringOutVolume() const { return noJumpScares ? kGentleVolume : 1.0f; }
};

// The comfort values in force for the whole process, without the panel that changes them: the
// camera and the input read them each frame, the settings panel (ComfortSetup) loads, changes
// and announces them.
class ComfortValues {
 public:
  // The last ones loaded or chosen.
  static const ComfortOptions& Current();
  // For the panel: the values to change. Raise OnChanged() after a change.
  static ComfortOptions& Edit();
  // Raised after any value changed, and after a panel loaded the saved ones.
  static engine::Event<>& OnChanged();
  // Back to the defaults (a fresh process, or a test).
  static void ResetCurrent();
};

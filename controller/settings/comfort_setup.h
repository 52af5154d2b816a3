#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "controller/utils/save_load/i_saver.h"
#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

class PlayerInputTuner;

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
  // The game stops while the settings panel is open (by default it goes on, the panel over it).
  bool pauseWithSettingsOpen = false;
  // Losing the window's focus pauses the game with the pause menu.
  bool pauseOnFocusLoss = true;

  // What "no jump scares" does to a spring-out: its sudden moves take this many times longer and
  // its sounds play at this share of their volume.
  static constexpr float kGentleSlowdown = 3.0f;
  static constexpr float kGentleVolume = 0.5f;
  // The factors in force: 1 with the switch off. The props read them each time a show starts.
  float SpringOutSlowdown() const { return noJumpScares ? kGentleSlowdown : 1.0f; }
  float SpringOutVolume() const { return noJumpScares ? kGentleVolume : 1.0f; }
};

// The comfort page of the settings panel: head bob, field of view, invert Y, the three volumes,
// "reduce flashing", "no jump scares", whether the help after a missed anomaly names it, and the
// captions (on the sound page). Saved under the section "ComfortSetup", apart from the sensitivity
// and input-type sections, and applied as they change: the head bob through the process-wide values
// the camera animation reads, the field of view to the main camera, invert Y to the player input
// proxy, the master volume to the audio listener, the effects and music volumes to the audio groups
// (a source playing music or a character's theme is put in the music group by the scene), "reduce
// flashing" to the main camera's bloom. Everything is published through Current() and OnChanged()
// for the game's props ("no jump scares" slows and quiets the spring-outs and stops their
// vibration) and its caption line.
//
// Sits on the settings canvas; Settings::Initialize initialises it (it does nothing before).
class ComfortSetup : public engine::ScriptBehaviour {
 public:
  static constexpr const char* kGlobalSaveKey = "ComfortSetup";

  // Set by the scene builder.
  engine::Ref<engine::Slider> headBobSlider;
  engine::Ref<engine::Slider> fieldOfViewSlider;
  engine::Ref<engine::Toggle> invertYToggle;
  engine::Ref<engine::Slider> gamepadLookSpeedSlider;
  engine::Ref<engine::Slider> masterVolumeSlider;
  engine::Ref<engine::Slider> effectsVolumeSlider;
  engine::Ref<engine::Slider> musicVolumeSlider;
  engine::Ref<engine::Toggle> reduceFlashingToggle;
  engine::Ref<engine::Toggle> noJumpScaresToggle;
  // Optional: a panel without it keeps the saved choice.
  engine::Ref<engine::Toggle> showMissedAnomalyToggle;
  // Optional too: the two pause options.
  engine::Ref<engine::Toggle> pauseWithSettingsOpenToggle;
  engine::Ref<engine::Toggle> pauseOnFocusLossToggle;
  // On the sound page; its options are filled in CaptionMode's order by Initialize.
  engine::Ref<engine::Dropdown> captionsDropdown;

  // The values in force for the whole process: the last ones loaded or chosen.
  static const ComfortOptions& Current();
  // Raised after any value changed, and after a panel loaded the saved ones.
  static engine::Event<>& OnChanged();
  // Back to the defaults (a fresh process, or a test).
  static void ResetCurrent();
  // The saved values, each bad one clamped or reset with a warning; missing ones default.
  static ComfortOptions LoadSaved();
  // For a scene without the panel (the title screen): makes the saved values current and
  // applies the master volume.
  static void ApplySaved();

  // Sets the controls' ranges, loads the saved values (clamping or resetting a bad one with a
  // warning), shows and applies them, then listens to the controls.
  void Initialize(PlayerInputTuner& playerInputTuner);
  // Applies the field of view again, now that the scene's cameras are awake.
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowCurrent();
  void Apply();
  void Changed();
  void Listen(bool on);

  void ChangeHeadBob(float value);
  void ChangeFieldOfView(float value);
  void ChangeInvertY(bool on);
  void ChangeGamepadLookSpeed(float value);
  void ChangeMasterVolume(float value);
  void ChangeEffectsVolume(float value);
  void ChangeMusicVolume(float value);
  void ChangeReduceFlashing(bool on);
  void ChangeNoJumpScares(bool on);
  void ChangeShowMissedAnomaly(bool on);
  void ChangePauseWithSettingsOpen(bool on);
  void ChangePauseOnFocusLoss(bool on);
  void ChangeCaptions(int index);

  engine::Ref<PlayerInputTuner> _playerInputTuner;
  std::unique_ptr<ISaver> _saver;
  bool _initialized = false;
  std::optional<float> _sceneBloom;
};

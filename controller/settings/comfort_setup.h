#pragma once

#include <memory>
#include <optional>
#include <string>

#include "controller/comfort/comfort_options.h"
#include "controller/utils/save_load/i_saver.h"
#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

class PlayerInputTuner;

// The comfort page of the settings panel: head bob, field of view, invert Y, the three volumes,
// "reduce flashing", "no jump scares", whether the help after a missed anomaly names it, and the
// captions and 3D sound for headphones (on the sound page). Saved under the section "ComfortSetup",
// apart from the sensitivity and input-type sections, and applied as they change: the head bob
// through the process-wide values the camera animation reads, the field of view to the main camera,
// invert Y to the player input proxy, the master volume to the audio listener, the effects and
// music volumes to the audio groups (a source playing music or a character's theme is put in the
// music group by the scene), the headphones choice to the audio device (engine::Audio, live),
// "reduce flashing" to the main camera's bloom. Everything is published through Current() and
// OnChanged() for the game's props ("no jump scares" slows and quiets the spring-outs and stops
// their vibration) and its caption line.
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
  // Optional: "Skip anomalies I have found" (on the game page).
  engine::Ref<engine::Toggle> skipFoundAnomaliesToggle;
  // On the sound page; its options are filled in CaptionMode's order by Initialize.
  engine::Ref<engine::Dropdown> captionsDropdown;
  // On the sound page; optional (a panel without it keeps the saved choice).
  engine::Ref<engine::Toggle> headphonesToggle;

  // The process-wide values of ComfortValues, under the panel's name as the game reads them.
  static const ComfortOptions& Current() { return ComfortValues::Current(); }
  static engine::Event<>& OnChanged() { return ComfortValues::OnChanged(); }
  static void ResetCurrent() { ComfortValues::ResetCurrent(); }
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
  void ChangeSkipFoundAnomalies(bool on);
  void ChangeCaptions(int index);
  void ChangeHeadphones(bool on);

  engine::Ref<PlayerInputTuner> _playerInputTuner;
  std::unique_ptr<ISaver> _saver;
  bool _initialized = false;
  std::optional<float> _sceneBloom;
};

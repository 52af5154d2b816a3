#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"

class Settings;
class SettingsInputTuner;

// The pause: P (the key page's pause key) or the pad's Start stops the world (Time::SetPaused:
// the walking character, the props, particles, tweens and delayed calls, physics and every
// sound of the room) and shows the pause menu with the cursor free. Resume, Escape, the pad's
// right face button, P or Start again go on exactly where the game stopped; the menu's Settings
// opens the settings panel over the pause, and closing the panel comes back to the menu. The
// menu's other buttons (Back to title, Quit) are the scene's to wire.
//
// The game also pauses, without the menu, while the settings panel is open when the comfort
// option "Pause while the settings are open" is on, and with the menu when the window loses the
// focus (the option "Pause when the window loses focus", on by default) unless that is switched
// off for the process (the autoplay and the replays, which must never stop).
//
// It sits on an object that stays active (the settings canvas) and runs while paused.
class PauseMenu : public engine::ScriptBehaviour {
 public:
  // Set by the scene builder.
  engine::Ref<engine::GameObject> menu;  // inactive while not paused
  engine::Ref<Settings> settings;
  engine::Ref<SettingsInputTuner> settingsInputTuner;

  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  bool RunsWhilePaused() const override { return true; }

  // Bound to the menu's buttons.
  void Pause();
  void Resume();
  void OpenSettings();

  // The pause the menu holds (the panel's own pause aside).
  bool IsPaused() const { return _paused; }

 private:
  bool PanelOpen() const;
  void ApplyPause();

  bool _paused = false;
  bool _panelWasOpen = false;
  bool _wasFocused = true;
  int _changedFrame = -1;
};

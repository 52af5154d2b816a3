#pragma once

#include "controller/input/input_type.h"
#include "controller/settings/comfort_setup.h"
#include "controller/settings/input_type_setup.h"
#include "controller/settings/key_bindings_setup.h"
#include "controller/settings/sensivity_setup.h"
#include "controller/utils/reactive_property.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/toggle.h"

class PlayerInputTuner;
class SettingsInputTuner;

// The in-game settings panel. It opens and closes on the event of the current opening handler
// (Escape or Tab, or the on-screen button): open, the panel object is active, the player's input
// is locked and the handler frees the cursor; the game goes on running meanwhile. It holds the
// sensitivity and input-type sections, the full-screen toggle and the quality dropdown.
//
// It sits on an object that stays active (the panel's canvas), not on the panel itself, so its
// subscriptions are undone when the scene goes. It does nothing until the controller bootstrap
// calls Initialize.
class Settings : public engine::ScriptBehaviour {
 public:
  // Set by the scene builder.
  SensivitySetup sensivitySetup;
  InputTypeSetup inputTypeSetup;
  engine::Ref<engine::GameObject> settingsField;  // the panel; active means open
  engine::Ref<engine::Toggle> _fullScreenToggle;
  engine::Ref<engine::Dropdown> _qualityDropdown;
  // The comfort page; optional (a panel without it has none).
  engine::Ref<ComfortSetup> comfortSetup;
  // The key page; optional.
  engine::Ref<KeyBindingsSetup> keyBindingsSetup;

  // Called once by the bootstrap, after the player input tuner and the player. The saved
  // sensitivities and input type are loaded here.
  void Initialize(PlayerInputTuner& playerInputTuner, SettingsInputTuner& settingsInputTuner,
                  ReactiveProperty<InputType>& currentInputType);

  // Whether the screen is in full-screen mode; the scene binds the toggle to the setter.
  bool OnToggleFullScreen() const;
  void SetOnToggleFullScreen(bool fullScreen);

  // The panel's close button: closes an open panel as its opening key or button would, cursor
  // included. Does nothing while the panel is closed.
  void CloseSettings();
  // Opens a closed panel as its opening key or button would (the pause menu's Settings).
  void OpenSettings();

  void OnDestroy() override;

  // The quality level picked in the panel is saved as the integer "qualityLevelQualitySetup".
  static constexpr const char* kQualitySaveKey = "QualitySetup";
  // Makes the saved level current (it then counts as chosen, so a software rasteriser keeps it
  // instead of starting at the lowest); a level outside the platform's list costs one warning and
  // is not used. The level applied, or -1.
  static int ApplySavedQuality();

 private:
  // Toggles the panel; raised by the current opening handler through the proxy.
  void OnOpenSettings();
  void ChangeQualityLevel(int level);

  engine::Ref<PlayerInputTuner> _playerInputTuner;
  engine::Ref<SettingsInputTuner> _settingsInputTuner;
};

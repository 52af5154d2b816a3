#pragma once

#include <memory>

#include "controller/input/input_config.h"
#include "controller/input/input_type.h"
#include "controller/utils/reactive_property.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"

class Player;
class PlayerInputTuner;
class Settings;
class SettingsInputTuner;

// Wires the first-person controller of a scene together, once, when its object wakes: it
// creates the shared input type from the input configuration and initialises the player input
// tuner, the player and the settings panel, in that order. None of them initialises itself.
//
// The order matters: the player needs the tuner's proxy, and the panel loads the saved settings
// only once the player exists, so a saved input type switches the player's input first and the
// panel's opening input second, each tuner notified once.
//
// Add it in the scene builder, with every field set, so that it wakes with the scene: added to
// a running scene, an active object wakes inside AddComponent, before the fields could be set.
class OrvikBootstrap : public engine::ScriptBehaviour {
 public:
  // Set by the scene builder.
  InputConfig inputConfigData;
  engine::Ref<PlayerInputTuner> playerInputTuner;
  engine::Ref<SettingsInputTuner> settingsInputTuner;
  engine::Ref<Player> player;
  engine::Ref<Settings> settings;

  void Awake() override;

  // The shared input type, or null before Awake.
  ReactiveProperty<InputType>* CurrentInputType() const { return currentInputType.get(); }

 private:
  std::unique_ptr<ReactiveProperty<InputType>> currentInputType;
};

/*
 * Creates the shared input type from the configured start value and hands it to the tuner and the
 * settings panel, with the player initialised in between.
 */
#include "controller/orvik_bootstrap.h"

#include "controller/input/player_input/player_input_tuner.h"
#include "controller/input/settings_input/settings_input_tuner.h"
#include "controller/move/core/player.h"
#include "controller/settings/settings.h"

void OrvikBootstrap::Awake() {
  const InputType startType = inputConfigData.GetCurrentInputType();
  // Nobody has subscribed yet, so nobody hears this first value.
  currentInputType = std::make_unique<ReactiveProperty<InputType>>(startType);
  // Tuner and panel receive a reference to the value this component owns, so it has to exist
  // before either is initialised.
  playerInputTuner->Initialize(*currentInputType);
  player->Initialize(*playerInputTuner);
  settings->Initialize(*playerInputTuner, *settingsInputTuner, *currentInputType);
}

#pragma once

#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/media/light.h"
#include "game/run_flow/player_gameplay.h"

// Dims its light as the player comes near and brightens it again as they walk away: dark within
// _zeroIntensityDistance, full beyond _fullIntensityDistance, linear in between.
class WhiteLight : public engine::ScriptBehaviour {
 public:
  // Finds the light on this object and lights it fully.
  void Awake() override;
  void Update() override;
  // Keeps the full-intensity distance at or beyond the zero-intensity one, swapping an edit that
  // crosses them.
  void OnValidate() override;

  // The intensity for a player at `distance` metres.
  float IntensityAt(float distance) const;

  // Set with the scene: its position is the player's.
  engine::Ref<PlayerGameplay> _playerGameplay;
  float _fullIntensityDistance = 5.0f;
  float _zeroIntensityDistance = 1.0f;
  float _maxIntensity = 2.0f;

 private:
  engine::Ref<engine::Light> _light;
  bool _warnedNoPlayer = false;
};

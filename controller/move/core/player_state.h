#pragma once

#include "controller/move/player_data.h"
#include "engine/media/audio_clip.h"

class OrvikPlayerRotation;
class Player;
class PlayerStateMachine;

// A movement state of the player's state machine.
class PlayerState {
 public:
  PlayerState(Player& player, PlayerStateMachine& stateMachine, const PlayerData& playerData,
              OrvikPlayerRotation& playerRotation)
      : player(&player),
        stateMachine(&stateMachine),
        playerData(&playerData),
        playerRotation(&playerRotation) {}
  virtual ~PlayerState() = default;
  PlayerState(const PlayerState&) = delete;
  PlayerState& operator=(const PlayerState&) = delete;

  // Whether the state accepts being entered now.
  virtual bool IsChanged() { return true; }
  virtual void Enter() {}
  virtual void Exit() {}
  // The per-frame step, while current.
  virtual void Tick() {}

 protected:
  // Once on the player's audio source, if the clip is present.
  void PlaySound(const engine::AudioClipPtr& clip);

  Player* player;
  PlayerStateMachine* stateMachine;
  const PlayerData* playerData;
  OrvikPlayerRotation* playerRotation;
};

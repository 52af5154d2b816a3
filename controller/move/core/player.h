#pragma once

#include <memory>

#include "controller/input/player_input/i_player_input.h"
#include "controller/move/core/player_state_machine.h"
#include "controller/move/move_conditions.h"
#include "controller/move/movement/i_movement.h"
#include "controller/move/orvik_player_rotation.h"
#include "controller/move/player_data.h"
#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/math/vector3.h"
#include "engine/media/audio_source.h"
#include "engine/physics/character_controller.h"

class PlayerInputTuner;

// The player, on the object that carries the character capsule and an audio source. Once
// initialised by the bootstrap it owns the body rotation, the capsule movement and the movement
// state machine; each frame it ticks the current state and then moves the capsule. Before
// Initialize it does nothing.
class Player : public engine::ScriptBehaviour {
 public:
  // Raised only when the condition changes. The camera animation listens.
  engine::Event<MoveConditions> OnMoveCondition;
  // The tuning asset, set with the scene.
  std::shared_ptr<const PlayerData> playerData;
  // Null before Initialize. The gameplay turn adjusts its target yaw.
  std::unique_ptr<OrvikPlayerRotation> playerRotation;

  // Called once by the bootstrap, after PlayerInputTuner::Initialize. Throws (a logged error)
  // without player data or a capsule on this object.
  void Initialize(PlayerInputTuner& playerInputTuner);
  bool IsInitialized() const { return _stateMachine != nullptr; }

  void ChangeMoveCondition(MoveConditions newMoveCondition);
  // The body's target yaw, degrees; the body turns there at the horizontal smoothing speed.
  void SetRotation(float angle);
  // Teleports the capsule at once; velocities are kept.
  void SetPosition(engine::Vector3 position);

  // These need Initialize (the state machine, movement and input tuner throw before it).
  PlayerStateMachine& StateMachine() const;
  engine::CharacterController& CharacterController() const { return *_characterController; }
  // May be absent (then sounds are skipped).
  engine::AudioSource* AudioSource() const { return _audioSource.Get(); }
  PlayerInputTuner& InputTuner() const;
  MoveConditions CurrentMoveCondition() const { return _currentMoveCondition; }
  IMovement& Movement() const;
  // The tuner's proxy.
  IPlayerInput& Input() const;

  void Update() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<PlayerStateMachine> _stateMachine;
  engine::Ref<engine::CharacterController> _characterController;
  engine::Ref<engine::AudioSource> _audioSource;
  engine::Ref<PlayerInputTuner> _inputTuner;
  MoveConditions _currentMoveCondition = MoveConditions::Idle;
  std::unique_ptr<IMovement> _movement;
};

/*
 * Assembles the player from its parts and runs them each frame. Initialize builds the rotation,
 * the movement and the state machine; Update then ticks the current state before it runs the
 * movement. Before Initialize, Update does nothing and StateMachine, Movement and SetRotation
 * throw std::logic_error, while SetPosition looks up the controller for itself.
 */
#include "controller/move/core/player.h"

#include <stdexcept>

#include "controller/input/player_input/player_input_tuner.h"
#include "controller/move/core/player_state.h"
#include "controller/move/movement/character_controller_movement.h"
#include "controller/utils/character_controller_extensions.h"
#include "engine/core/game_object.h"

void Player::Initialize(PlayerInputTuner& playerInputTuner) {
  // Tested before anything is replaced, so a call that fails here leaves an earlier setup as it
  // was.
  if (!playerData) throw std::logic_error("Player: no PlayerData set");
  // Initialised again: the old states must stop listening to the input before they go.
  if (_stateMachine) _stateMachine->CurrentState().Exit();
  _inputTuner = playerInputTuner;
  _characterController = GetComponent<engine::CharacterController>();
  _audioSource = GetComponent<engine::AudioSource>();
  engine::CharacterController& capsule = *_characterController;
  // CurrentPlayerInputHandler throws std::logic_error until the input tuner is initialised, so
  // that has to happen before this call.
  playerRotation = std::make_unique<OrvikPlayerRotation>(
      transform(), playerInputTuner.CurrentPlayerInputHandler(), playerInputTuner);
  _movement = std::make_unique<CharacterControllerMovement>(transform(), capsule, *playerData);
  // Built last because it is handed the rotation created above.
  _stateMachine = std::make_unique<PlayerStateMachine>(*this, *playerData, *playerRotation);
}

void Player::ChangeMoveCondition(MoveConditions newMoveCondition) {
  if (newMoveCondition == _currentMoveCondition) return;
  // Stored before the event is raised, so a listener that asks for the same condition again
  // returns at the test above instead of raising it once more.
  _currentMoveCondition = newMoveCondition;
  OnMoveCondition.Invoke(newMoveCondition);
}

void Player::SetRotation(float angle) {
  if (!playerRotation) throw std::logic_error("Player: SetRotation before Initialize");
  playerRotation->SetRotation(angle);
}

void Player::SetPosition(engine::Vector3 position) {
  // Also before Initialize: the run flow may place the player while the scene is built.
  engine::CharacterController* capsule = _characterController.Get();
  // The controller found here is used for this call and not kept; Initialize is what fills the
  // stored reference.
  if (!capsule) capsule = GetComponent<engine::CharacterController>();
  if (!capsule) throw engine::NullReferenceError("engine::CharacterController");
  CharacterControllerExtensions::Transfer(*capsule, position);
}

PlayerStateMachine& Player::StateMachine() const {
  if (!_stateMachine) throw std::logic_error("Player: not initialised");
  return *_stateMachine;
}

IMovement& Player::Movement() const {
  if (!_movement) throw std::logic_error("Player: not initialised");
  return *_movement;
}

PlayerInputTuner& Player::InputTuner() const {
  return *_inputTuner;
}

IPlayerInput& Player::Input() const {
  return _inputTuner->CurrentPlayerInputHandler();
}

void Player::Update() {
  if (!_stateMachine) return;
  _stateMachine->CurrentState().Tick();
  _movement->MoveUpdate();
}

void Player::OnDestroy() {
  // The walking and running states are subscribed to the proxy's jump event, which may outlive
  // this player.
  if (_stateMachine) _stateMachine->CurrentState().Exit();
}

#pragma once

#include "controller/input/player_input/i_player_input.h"
#include "controller/input/sensitive_data.h"
#include "engine/core/script_behaviour.h"

// The base of the concrete input handlers: it keeps the values a handler sets each frame and
// turns the raw look input into look amounts with the shared sensitivity.
class PlayerInputHandler : public engine::ScriptBehaviour, public IPlayerInput {
 public:
  float CalculatedHorizontalLookDirection() const override;
  float CalculatedVerticalLookDirection() const override;
  float LeanDirection() const override { return _leanDirection; }
  bool IsSprint() const override { return _isSprint; }
  engine::Vector2 MoveDirection() const override { return _moveDirection; }
  engine::Event<>& OnJumpAction() override { return _onJumpAction; }
  engine::Event<>& OnSitAction() override { return _onSitAction; }

  // Given by the proxy when this handler becomes current. Not owned.
  void Initialization(SensitiveData& sensitiveData) { _sensitiveData = &sensitiveData; }

  // What a device reports, for the subclasses (and the on-screen controls they listen to).
  void SetMoveInput(engine::Vector2 direction) { _moveDirection = direction; }
  void SetJumpInput();
  void SetSitInput();
  // The raw look input of this frame, y already inverted (pointer up gives a negative y).
  void SetLookInput(engine::Vector2 direction) { _lookDirection = direction; }
  void SetSprintInput(bool isSprint) { _isSprint = isSprint; }
  // Clamped to -1..1.
  void SetLeanDirection(float value);

 protected:
  PlayerInputHandler() = default;
  // What the raw look input is multiplied by besides the sensitivity: the frame time, so that a
  // finger's pixel motion turns at the same rate at any frame rate.
  virtual float DeltaTimeMultiplier() const;
  // The shared look sensitivity, or 0 before the proxy hands the record over.
  float Sensitivity() const { return _sensitiveData ? _sensitiveData->Sensitivity() : 0.0f; }

 private:
  float _leanDirection = 0.0f;
  bool _isSprint = false;
  engine::Vector2 _moveDirection;
  engine::Event<> _onJumpAction;
  engine::Event<> _onSitAction;
  engine::Vector2 _lookDirection;
  // Until the proxy hands one over, the look amounts read 0.
  SensitiveData* _sensitiveData = nullptr;
};

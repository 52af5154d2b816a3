#pragma once

#include "controller/input/player_input/i_player_input.h"
#include "controller/input/player_input/player_input_handler.h"
#include "controller/input/sensitive_data.h"
#include "engine/core/ref.h"

// The one input the controller reads: forwards to the current concrete handler, or, while
// locked (the settings panel is open), reads as no input at all and passes no jump or sit on.
// Its own subscribers (the movement states) stay subscribed to it through every handler change
// and lock; the proxy alone attaches to and detaches from the concrete handlers' events.
class ProxyPlayerInputHandler final : public IPlayerInput {
 public:
  explicit ProxyPlayerInputHandler(SensitiveData& sensitiveData);
  ~ProxyPlayerInputHandler() override;
  ProxyPlayerInputHandler(const ProxyPlayerInputHandler&) = delete;
  ProxyPlayerInputHandler& operator=(const ProxyPlayerInputHandler&) = delete;

  float CalculatedHorizontalLookDirection() const override;
  float CalculatedVerticalLookDirection() const override;
  float LeanDirection() const override;
  bool IsSprint() const override;
  engine::Vector2 MoveDirection() const override;
  engine::Event<>& OnJumpAction() override { return _onJumpAction; }
  engine::Event<>& OnSitAction() override { return _onSitAction; }

  // A null handler is ignored. Otherwise the new handler gets the shared sensitivity and, unless
  // locked, the proxy's attachment to its jump and sit events.
  void SetPlayerInputHandler(PlayerInputHandler* handler);
  void SetLockInput(bool isLockInput);
  bool IsLockInput() const { return _isLockInput; }
  // The comfort setting "invert Y": the vertical look reads the other way, from every device.
  void SetInvertVertical(bool invert) { _invertVertical = invert; }
  bool InvertVertical() const { return _invertVertical; }
  // The current concrete handler, or null.
  PlayerInputHandler* CurrentHandler() const { return _playerInputHandler.Get(); }

  // Re-raise the proxy's own events; these are what it attaches to the concrete handler.
  void JumpAction();
  void SitAction();

 private:
  void Attach(PlayerInputHandler& handler);
  void Detach(PlayerInputHandler& handler);
  // The handler whose values are read now: none while locked.
  const PlayerInputHandler* Reading() const;

  engine::Event<> _onJumpAction;
  engine::Event<> _onSitAction;
  SensitiveData* _sensitiveData;
  engine::Ref<PlayerInputHandler> _playerInputHandler;
  bool _isLockInput = false;
  bool _invertVertical = false;
};

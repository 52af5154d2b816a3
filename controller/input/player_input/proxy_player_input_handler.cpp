/*
 * Answers value reads from the current handler, or with zero and false while locked or without a
 * handler. Those reads go through Reading(), whereas jump and sit arrive as events: the handler's
 * event calls JumpAction or SitAction, which raises the proxy's own. The proxy stays attached to a
 * handler only while that handler is current and the lock is off, and SetPlayerInputHandler and
 * SetLockInput keep this rule between them.
 */
#include "controller/input/player_input/proxy_player_input_handler.h"

using Callback = engine::Delegate<void()>;

ProxyPlayerInputHandler::ProxyPlayerInputHandler(SensitiveData& sensitiveData)
    : _sensitiveData(&sensitiveData) {}

ProxyPlayerInputHandler::~ProxyPlayerInputHandler() {
  // A handler that outlives the proxy must not call back into it.
  if (PlayerInputHandler* handler = _playerInputHandler.Get()) Detach(*handler);
}

const PlayerInputHandler* ProxyPlayerInputHandler::Reading() const {
  return _isLockInput ? nullptr : _playerInputHandler.Get();
}

float ProxyPlayerInputHandler::CalculatedHorizontalLookDirection() const {
  const PlayerInputHandler* handler = Reading();
  return handler ? handler->CalculatedHorizontalLookDirection() : 0.0f;
}

float ProxyPlayerInputHandler::CalculatedVerticalLookDirection() const {
  const PlayerInputHandler* handler = Reading();
  if (!handler) return 0.0f;
  const float vertical = handler->CalculatedVerticalLookDirection();
  // Flipped after the handler's scaling, so the handler itself knows nothing of the setting: its
  // 1.2 is read here as -1.2.
  return _invertVertical ? -vertical : vertical;
}

float ProxyPlayerInputHandler::LeanDirection() const {
  const PlayerInputHandler* handler = Reading();
  return handler ? handler->LeanDirection() : 0.0f;
}

bool ProxyPlayerInputHandler::IsSprint() const {
  const PlayerInputHandler* handler = Reading();
  return handler && handler->IsSprint();
}

engine::Vector2 ProxyPlayerInputHandler::MoveDirection() const {
  const PlayerInputHandler* handler = Reading();
  return handler ? handler->MoveDirection() : engine::Vector2::Zero();
}

void ProxyPlayerInputHandler::SetPlayerInputHandler(PlayerInputHandler* handler) {
  if (!handler) return;
  // Runs even when the same handler is set again, so the Attach below does not add a second
  // subscription.
  if (PlayerInputHandler* old = _playerInputHandler.Get()) Detach(*old);
  _playerInputHandler = handler;
  handler->Initialization(*_sensitiveData);
  // Under the lock the handler is stored but left unattached; SetLockInput(false) attaches it
  // later.
  if (!_isLockInput) Attach(*handler);
}

void ProxyPlayerInputHandler::SetLockInput(bool isLockInput) {
  // Attach and detach only on a change, so that locking twice never attaches twice.
  const bool changed = isLockInput != _isLockInput;
  // Stored even when there is no handler yet, so that one set during the lock starts out detached.
  _isLockInput = isLockInput;
  PlayerInputHandler* handler = _playerInputHandler.Get();
  if (!changed || !handler) return;
  if (isLockInput) {
    Detach(*handler);
  } else {
    Attach(*handler);
  }
}

void ProxyPlayerInputHandler::JumpAction() {
  if (!_onJumpAction.Empty()) _onJumpAction.Invoke();
}

void ProxyPlayerInputHandler::SitAction() {
  if (!_onSitAction.Empty()) _onSitAction.Invoke();
}

void ProxyPlayerInputHandler::Attach(PlayerInputHandler& handler) {
  handler.OnJumpAction().Subscribe(Callback::Bind(this, &ProxyPlayerInputHandler::JumpAction));
  handler.OnSitAction().Subscribe(Callback::Bind(this, &ProxyPlayerInputHandler::SitAction));
}

void ProxyPlayerInputHandler::Detach(PlayerInputHandler& handler) {
  // Binds the same object and methods as Attach, because the delegate to remove is found by what
  // it is bound to.
  handler.OnJumpAction().Unsubscribe(Callback::Bind(this, &ProxyPlayerInputHandler::JumpAction));
  handler.OnSitAction().Unsubscribe(Callback::Bind(this, &ProxyPlayerInputHandler::SitAction));
}

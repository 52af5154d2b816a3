/*
 * Follows an observable input type and swaps the handler behind one long-lived proxy to match.
 * Initialize builds the proxy, subscribes and then applies the current value itself; later changes
 * reach the same ChangeInputHandler through the subscription. Each switch also sets whether the
 * touch object is active and how the cursor is locked.
 */
#include "controller/input/player_input/player_input_tuner.h"

#include <stdexcept>

#include "controller/input/player_input/old_player_input_handler.h"
#include "engine/core/game_object.h"
#include "engine/core/platform.h"

void PlayerInputTuner::Initialize(ReactiveProperty<InputType>& currentInputType) {
  // A second call keeps the proxy: the player and the rotations hold on to it.
  if (!_proxyPlayerInputHandler) {
    _proxyPlayerInputHandler = std::make_unique<ProxyPlayerInputHandler>(_sensitiveData);
  }
  // Leaves the earlier observable first, so a repeated call with the same one does not subscribe
  // twice, and one that was replaced no longer switches handlers.
  if (_currentInputType) _currentInputType->Unsubscribe(Listener());
  _currentInputType = &currentInputType;
  _currentInputType->Subscribe(Listener());
  ChangeInputHandler(_currentInputType->Value());
}

IPlayerInput& PlayerInputTuner::CurrentPlayerInputHandler() const {
  if (!_proxyPlayerInputHandler) {
    throw std::logic_error("PlayerInputTuner: input read before Initialize");
  }
  return *_proxyPlayerInputHandler;
}

void PlayerInputTuner::SetIsLockInput(bool isLockInput) {
  if (_proxyPlayerInputHandler) _proxyPlayerInputHandler->SetLockInput(isLockInput);
}

void PlayerInputTuner::ChangeInputHandler(InputType type) {
  if (!_proxyPlayerInputHandler) return;
  switch (type) {
    case InputType::KeyboardMouse: {
      auto* keyboard = GetComponent<OldPlayerInputHandler>();
      if (!keyboard) keyboard = &gameObject().AddComponent<OldPlayerInputHandler>();
      _proxyPlayerInputHandler->SetPlayerInputHandler(keyboard);
      _mobilePlayerInputHandler->gameObject().SetActive(false);
      engine::Cursor::SetLockState(engine::CursorLockMode::kLocked);
      break;
    }
    case InputType::Mobile:
      _proxyPlayerInputHandler->SetPlayerInputHandler(_mobilePlayerInputHandler.Get());
      _mobilePlayerInputHandler->gameObject().SetActive(true);
      engine::Cursor::SetLockState(engine::CursorLockMode::kNone);
      break;
  }
}

void PlayerInputTuner::OnDestroy() {
  // The observable is not owned and may outlive this object, so the callback bound to `this` has
  // to be taken out here.
  if (_currentInputType) _currentInputType->Unsubscribe(Listener());
  _currentInputType = nullptr;
}

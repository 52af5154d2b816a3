#pragma once

#include <memory>

#include "controller/input/input_type.h"
#include "controller/input/player_input/i_player_input.h"
#include "controller/input/player_input/mobile_player_input_handler.h"
#include "controller/input/player_input/proxy_player_input_handler.h"
#include "controller/input/sensitive_data.h"
#include "controller/utils/reactive_property.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"

// Owns the player input proxy and picks the concrete handler behind it from the shared
// observable input type: keyboard and mouse (an OldPlayerInputHandler on this object, added on
// first use and reused), or touch (`_mobilePlayerInputHandler`, whose object is activated only
// then). Does nothing until the bootstrap calls Initialize.
class PlayerInputTuner : public engine::ScriptBehaviour {
 public:
  engine::Ref<MobilePlayerInputHandler> _mobilePlayerInputHandler;

  // Creates the proxy, follows the observable from now on and picks the handler for its current
  // value. Called once, before Player::Initialize (a second call keeps the proxy and follows the
  // new observable instead).
  void Initialize(ReactiveProperty<InputType>& currentInputType);

  // The shared record; the scene sets its values before Initialize.
  ::SensitiveData& SensitiveData() { return _sensitiveData; }
  const ::SensitiveData& SensitiveData() const { return _sensitiveData; }
  // Always the proxy. Throws std::logic_error before Initialize (there is no proxy yet).
  IPlayerInput& CurrentPlayerInputHandler() const;
  // The proxy itself, or null before Initialize.
  ProxyPlayerInputHandler* Proxy() const { return _proxyPlayerInputHandler.get(); }
  // Locks (true) or unlocks the proxy: the settings panel locks it while it is open.
  void SetIsLockInput(bool isLockInput);

  // KeyboardMouse or Mobile; any other value is ignored.
  void ChangeInputHandler(InputType type);

  void OnDestroy() override;

 private:
  engine::Delegate<void(InputType)> Listener() {
    return engine::Delegate<void(InputType)>::Bind(this, &PlayerInputTuner::ChangeInputHandler);
  }

  ::SensitiveData _sensitiveData;
  std::unique_ptr<ProxyPlayerInputHandler> _proxyPlayerInputHandler;
  ReactiveProperty<InputType>* _currentInputType = nullptr;
};

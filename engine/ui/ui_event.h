#pragma once

#include <cstddef>

#include "engine/core/delegate.h"

namespace engine {

// The event of a UI control. Listeners bound by the scene (persistent) stay for the control's
// life; listeners added by code can be removed one by one or all at once, and RemoveAllListeners
// leaves the scene's bindings alone. On Invoke the scene's bindings run first, then the code's,
// each in the order they were added.
template <class... Args>
class UIEvent {
 public:
  using Callback = Delegate<void(Args...)>;

  void AddListener(Callback callback) { _runtime.Subscribe(std::move(callback)); }
  void RemoveListener(const Callback& callback) { _runtime.Unsubscribe(callback); }
  void RemoveAllListeners() { _runtime.Clear(); }
  // What a binding made in the scene editor is.
  void AddPersistentListener(Callback callback) { _persistent.Subscribe(std::move(callback)); }

  std::size_t ListenerCount() const { return _runtime.Count(); }
  std::size_t PersistentListenerCount() const { return _persistent.Count(); }

  void Invoke(Args... args) const {
    _persistent.Invoke(args...);
    _runtime.Invoke(args...);
  }

 private:
  Event<Args...> _persistent;
  Event<Args...> _runtime;
};

}  // namespace engine

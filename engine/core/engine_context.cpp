#include "engine/core/engine_context.h"

#include "engine/core/immortal.h"

namespace engine {

StateContext& EngineContext::Process() {
  static Immortal<StateContext> context;
  return context.Get();
}

void StateContext::Add(std::unique_ptr<HeldState> held) {
  const std::lock_guard lock(_mutex);
  _held.push_back(std::move(held));
}

void StateContext::ResetAll() {
  ResetPass(ResetOrder::kScenes);
  ResetPass(ResetOrder::kState);
}

// By index and without the lock: a reset may use a state for the first time (a behaviour torn
// down with its scene), which appends to the list while it is walked.
void StateContext::ResetPass(ResetOrder order) {
  for (std::size_t i = 0;; ++i) {
    HeldState* held = nullptr;
    {
      const std::lock_guard lock(_mutex);
      if (i >= _held.size()) return;
      held = _held[i].get();
    }
    if (held->order == order) held->Reset();
  }
}

}  // namespace engine

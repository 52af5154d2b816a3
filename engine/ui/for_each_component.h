#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/game_object.h"

namespace engine {

// Calls `each` with every component of type T on the object, in order, without building a list
// as GetComponents does (the pointer step runs every frame and must not allocate). When `each`
// returns a bool, false stops the walk; the result tells whether it ran to the end. Components
// added meanwhile are not visited; components are only ever freed at the end of a frame.
template <class T, class F>
bool ForEachComponent(const GameObject& object, F&& each) {
  const auto& components = object.Components();
  const std::size_t count = components.size();
  for (std::size_t i = 0; i < count; ++i) {
    auto* component = dynamic_cast<T*>(components[i].get());
    if (!component) continue;
    if constexpr (std::is_same_v<std::invoke_result_t<F&, T&>, bool>) {
      if (!each(*component)) return false;
    } else {
      each(*component);
    }
  }
  return true;
}

}  // namespace engine

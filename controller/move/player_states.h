#pragma once

#include <cstdint>

// The movement states a PlayerData makes available, as flags. Only Run and Jump decide anything:
// whether the running and the jump states are created.
enum class PlayerStates : std::int32_t {
  Move = 1,
  Jump = 2,
  Sit = 4,
  Run = 8,
  Ladder = 16,
  Lean = 32,
};

constexpr PlayerStates operator|(PlayerStates a, PlayerStates b) {
  return static_cast<PlayerStates>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr PlayerStates operator&(PlayerStates a, PlayerStates b) {
  return static_cast<PlayerStates>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

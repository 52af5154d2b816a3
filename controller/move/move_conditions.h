#pragma once

#include <cstdint>

// What the player is doing at the moment: the value the player publishes (Player::OnMoveCondition)
// and the camera animation follows. The movement states set Idle, Walk, Run, Jump, Fall and Fell;
// the others exist for listeners.
enum class MoveConditions : std::int32_t {
  Idle = 0,
  Walk = 1,
  Run = 2,
  Jump = 3,
  // Just landed after being airborne.
  Fell = 4,
  // In the air.
  Fall = 5,
  Climb = 6,
  Sit = 7,
  Lean = 8,
};

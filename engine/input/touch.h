#pragma once

#include "engine/math/vector2.h"

namespace engine {

enum class TouchPhase { kBegan, kMoved, kStationary, kEnded, kCanceled };

// One finger on the screen during this frame. Positions are in pixels, origin at the bottom
// left, y up.
struct Touch {
  int fingerId = 0;
  Vector2 position;
  // Motion since the previous frame.
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::kBegan;
};

}  // namespace engine

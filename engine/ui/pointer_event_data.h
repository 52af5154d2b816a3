#pragma once

#include "engine/math/vector2.h"

namespace engine {

class EventCamera;
class GameObject;

// One pointer (the mouse or a finger) as the UI event system reports it to the handlers.
struct PointerEventData {
  // The mouse's left button; fingers use their finger id (0 and up).
  static constexpr int kMousePointerId = -1;

  int pointerId = kMousePointerId;
  // Pixels, origin at the bottom left, y up.
  Vector2 position;
  // Motion since the previous event of this pointer.
  Vector2 delta;
  Vector2 pressPosition;
  // The camera of the canvas that was hit at the press; null for screen-space overlay canvases.
  const EventCamera* pressEventCamera = nullptr;
  bool dragging = false;
  // The topmost ray-cast target under the pointer when it went down.
  GameObject* rawPointerPress = nullptr;
  // The object that took the press, and the one that takes the drag (null when none does).
  GameObject* pointerPress = nullptr;
  GameObject* pointerDrag = nullptr;
};

}  // namespace engine

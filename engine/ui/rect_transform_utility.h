#pragma once

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class EventCamera;
class RectTransform;

// Screen points and UI rectangles. A null camera means a screen-space overlay canvas, whose
// world space is the screen's pixels; a world-space canvas needs the camera that looks at it.
class RectTransformUtility {
 public:
  // The point of the rectangle's plane under the screen point, in the rectangle's local space
  // (relative to its pivot). False when the plane is edge-on to the view or behind the camera.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 const EventCamera* camera, Vector2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 const EventCamera* camera, Vector3& worldPoint);
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                           const EventCamera* camera = nullptr);
};

}  // namespace engine

#pragma once

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

// What the UI needs of a camera: the world ray through a screen point. World-space canvases
// take pointer events through one; screen-space overlay canvases need none (their world space is
// the screen's pixels). The renderer's camera implements it.
class EventCamera {
 public:
  virtual ~EventCamera() = default;
  // `screenPoint` in pixels, origin at the bottom left. False when the camera has no such ray.
  virtual bool ScreenPointToRay(Vector2 screenPoint, Vector3& origin, Vector3& direction) const = 0;
};

}  // namespace engine

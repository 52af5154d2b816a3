#pragma once

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/ui/event_camera.h"

namespace engine {

class Camera;
class Object;

// The event camera of a perspective engine::Camera, for world-space canvases: the ray through a
// screen point (pixels, origin at the bottom left, y up) over the current Screen size, as the
// renderer projects it. The ray starts on the near plane and its direction has unit length.
//
// Made for a given camera it follows that one, and has no ray once that camera is destroyed;
// made without one it follows Camera::Main() as it is at each ray, so one instance serves a
// canvas across scene loads.
class CameraRays final : public EventCamera {
 public:
  explicit CameraRays(const Camera* camera = nullptr);
  ~CameraRays() override;
  CameraRays(const CameraRays&) = delete;
  CameraRays& operator=(const CameraRays&) = delete;

  // The camera the next ray goes through, or null.
  const Camera* Target() const;

  // False without a camera, on a disabled camera or inactive object, or with an empty screen.
  bool ScreenPointToRay(Vector2 screenPoint, Vector3& origin, Vector3& direction) const override;

 private:
  void Forget(const Object& object);

  const Camera* _camera;
  bool _followsMain;
};

}  // namespace engine

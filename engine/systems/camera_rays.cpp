/*
 * Turns a screen pixel into a world-space ray by rebuilding the camera's view frustum from its
 * field of view and aspect. The constructor settles whether a given camera or the current main one
 * is used, and Target() resolves that choice for each ray. Forget() listens for destroyed objects
 * and clears a given camera, so a later ray fails instead of reading freed memory.
 */
#include "engine/systems/camera_rays.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/platform.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/media/camera.h"

namespace engine {

CameraRays::CameraRays(const Camera* camera) : _camera(camera), _followsMain(camera == nullptr) {
  if (!_followsMain) {
    Object::Destroyed().Subscribe(Event<const Object&>::Callback::Bind(this, &CameraRays::Forget));
  }
}

CameraRays::~CameraRays() {
  if (!_followsMain) {
    Object::Destroyed().Unsubscribe(
        Event<const Object&>::Callback::Bind(this, &CameraRays::Forget));
  }
}

const Camera* CameraRays::Target() const {
  return _followsMain ? Camera::Main() : _camera;
}

bool CameraRays::ScreenPointToRay(Vector2 screenPoint, Vector3& origin, Vector3& direction) const {
  const Camera* camera = Target();
  if (!camera || !camera->IsActiveAndEnabled()) return false;
  const float width = static_cast<float>(Screen::Width());
  const float height = static_cast<float>(Screen::Height());
  if (!(width > 0.0f && height > 0.0f)) return false;
  // The point on the plane one unit in front of the camera, in the camera's own space.
  const float halfHeight = std::tan(camera->FieldOfView() * Mathf::Deg2Rad * 0.5f);
  const float halfWidth = halfHeight * camera->Aspect();
  // Pixels map to -1..1 before scaling: at width 800, x = 600 gives 2 * 600 / 800 - 1 = 0.5.
  const Vector3 local{(2.0f * screenPoint.x / width - 1.0f) * halfWidth,
                      (2.0f * screenPoint.y / height - 1.0f) * halfHeight, 1.0f};
  const Transform& t = camera->transform();
  const Vector3 through = t.Rotation() * local;
  // `through` still has depth 1 here, so the near distance scales it exactly onto the near plane;
  // normalized first, it would fall short off-centre.
  origin = t.Position() + through * camera->NearClipPlane();
  direction = through.Normalized();
  return true;
}

void CameraRays::Forget(const Object& object) {
  if (&object == _camera) _camera = nullptr;
}

}  // namespace engine

/*
 * Follows a line from the screen point to the rectangle's plane, then takes the hit into local
 * space and tests it against the rectangle. Each method builds on the one before it, and the
 * output parameters are written only on success.
 */
#include "engine/ui/rect_transform_utility.h"

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/ui/event_camera.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                              Vector2 screenPoint,
                                                              const EventCamera* camera,
                                                              Vector3& worldPoint) {
  // Without a camera the line starts at the pixel itself and runs straight along the forward axis.
  Vector3 origin{screenPoint.x, screenPoint.y, 0.0f};
  Vector3 direction = Vector3::Forward();
  if (camera && !camera->ScreenPointToRay(screenPoint, origin, direction)) return false;
  const Transform& t = rect.transform();
  const Vector3 normal = t.Rotation() * Vector3::Forward();
  const float facing = Vector3::Dot(direction, normal);
  // A line almost parallel to the plane would divide by nearly zero below.
  if (Mathf::Abs(facing) < 1e-6f) return false;
  const float distance = Vector3::Dot(t.Position() - origin, normal) / facing;
  // The overlay's "ray" is the line through the screen point; only a camera has a behind.
  if (camera && distance < 0.0f) return false;
  // For an unrotated overlay rectangle at z = 0 the distance is 0, so the world point equals the
  // screen point.
  worldPoint = origin + direction * distance;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              Vector2 screenPoint,
                                                              const EventCamera* camera,
                                                              Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  const Vector3 local = rect.transform().InverseTransformPoint(world);
  localPoint = {local.x, local.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect,
                                                        Vector2 screenPoint,
                                                        const EventCamera* camera) {
  Vector2 local;
  // With a centred pivot and a width of 100, local x = -50 counts as inside and x = 50 as outside.
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
         rect.LocalRect().Contains(local);
}

}  // namespace engine

/*
 * Turns a frame's lights and draws into sorted lists of indices, leaving the items themselves in
 * place. Both sorts work out distances inside the comparison and pass them through SortKey, so no
 * key is NaN. The light list is built here from nothing, while the draw list arrives filled and is
 * only reordered.
 */
#include "engine/desktop/draw_order.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::desktop {

float SortKey(float distance) {
  return std::isnan(distance) ? std::numeric_limits<float>::infinity() : distance;
}

void ShadowCastersNearestFirst(const RenderFrame& frame, std::vector<std::size_t>& out) {
  out.clear();
  for (std::size_t i = 0; i < frame.lights.size(); ++i) {
    const LightItem& l = frame.lights[i];
    if (l.shadows != LightItem::Shadows::kNone && l.kind != LightKind::kDirectional &&
        l.intensity > 0.0f && l.range > 0.05f) {
      out.push_back(i);
    }
  }
  const Vector3 eye = frame.camera.position;
  // A broken light (NaN) goes last.
  auto reach = [&](std::size_t i) {
    // Negative while the camera is inside the range: a lamp 5 away with range 8 gives -3 and goes
    // before one 2 away with range 1, which gives 1.
    return SortKey(Vector3::Distance(frame.lights[i].position, eye) - frame.lights[i].range);
  };
  // Ties go by index: the order std::stable_sort gives, without the scratch buffer it takes
  // from the heap on every call.
  std::sort(out.begin(), out.end(), [&](std::size_t a, std::size_t b) {
    const float ra = reach(a), rb = reach(b);
    return ra < rb || (ra == rb && a < b);
  });
}

void SortFarthestFirst(const RenderFrame& frame, std::vector<std::size_t>& order) {
  SortFarthestFirst(frame.draws, frame.camera.position, order);
}

void SortFarthestFirst(const std::vector<DrawItem>& draws, Vector3 eye,
                       std::vector<std::size_t>& order) {
  auto depth = [&](std::size_t i) {
    const Matrix4x4& m = draws[i].model;
    return SortKey(Vector3::Distance({m(0, 3), m(1, 3), m(2, 3)}, eye));
  };
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    // Two broken transforms both give infinity, which compares equal, so their indices decide.
    const float da = depth(a), db = depth(b);
    return da > db || (da == db && a < b);
  });
}

}  // namespace engine::desktop

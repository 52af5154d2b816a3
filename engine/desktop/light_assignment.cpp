#include "engine/desktop/light_assignment.h"

#include <algorithm>
#include <cmath>

#include "engine/geometry/mesh.h"

namespace engine::desktop {
namespace {

// What the lit shader's falloff gives at `distance` of a light of `range`: the ranking follows
// what a surface would actually receive.
float Falloff(float distance, float range) {
  const float r = distance / std::max(range, 0.01f);
  const float r2 = r * r;
  const float window = std::clamp(1.0f - r2 * r2, 0.0f, 1.0f);
  return window * window / (1.0f + 25.0f * r2);
}

float Brightness(const LightItem& light) {
  return light.intensity *
         (0.2126f * light.color.r + 0.7152f * light.color.g + 0.0722f * light.color.b);
}

struct Candidate {
  float score;
  std::uint16_t index;
};

}  // namespace

float DistanceToBounds(Vector3 p, const Bounds& box) {
  const Vector3 d = p - box.center;
  const float x = std::max(std::fabs(d.x) - box.extents.x, 0.0f);
  const float y = std::max(std::fabs(d.y) - box.extents.y, 0.0f);
  const float z = std::max(std::fabs(d.z) - box.extents.z, 0.0f);
  return std::sqrt(x * x + y * y + z * z);
}

Bounds WorldBounds(const DrawItem& draw) {
  if (!draw.mesh) return {{draw.model(0, 3), draw.model(1, 3), draw.model(2, 3)}, {}};
  const Bounds& local = draw.mesh->LocalBounds();
  const Matrix4x4& m = draw.model;
  // The box's centre moved, and its half-sizes through the absolute of the linear part.
  Bounds world;
  world.center = m.MultiplyPoint(local.center);
  const Vector3 e = local.extents;
  world.extents = {std::fabs(m(0, 0)) * e.x + std::fabs(m(0, 1)) * e.y + std::fabs(m(0, 2)) * e.z,
                   std::fabs(m(1, 0)) * e.x + std::fabs(m(1, 1)) * e.y + std::fabs(m(1, 2)) * e.z,
                   std::fabs(m(2, 0)) * e.x + std::fabs(m(2, 1)) * e.y + std::fabs(m(2, 2)) * e.z};
  return world;
}

void AssignLights(const RenderFrame& frame, int limit, std::vector<LightList>& out) {
  limit = std::clamp(limit, 0, kMaxLightsPerDraw);
  out.resize(frame.draws.size());
  // Fixed storage: a frame of any number of lamps ranks them without allocating.
  std::array<Candidate, kMaxLightsPerDraw + 1> best{};
  for (std::size_t d = 0; d < frame.draws.size(); ++d) {
    LightList& list = out[d];
    list = {};
    if (limit == 0) continue;
    const Bounds bounds = WorldBounds(frame.draws[d]);
    int kept = 0;
    const std::size_t lightCount = std::min<std::size_t>(frame.lights.size(), 0xFFFF);
    for (std::size_t i = 0; i < lightCount; ++i) {
      const LightItem& light = frame.lights[i];
      if (light.intensity <= 0.0f) continue;
      float score;
      if (light.kind == LightKind::kDirectional) {
        // Reaches everything; ahead of any lamp.
        score = 1e30f + Brightness(light);
      } else {
        const float distance = DistanceToBounds(light.position, bounds);
        if (distance >= light.range) continue;
        score = Brightness(light) * Falloff(distance, light.range);
        if (score <= 0.0f) continue;
      }
      // Insertion into the kept few, strongest first; ties keep the scene's order.
      int at = kept;
      while (at > 0 && best[static_cast<std::size_t>(at - 1)].score < score) {
        best[static_cast<std::size_t>(at)] = best[static_cast<std::size_t>(at - 1)];
        --at;
      }
      best[static_cast<std::size_t>(at)] = {score, static_cast<std::uint16_t>(i)};
      kept = std::min(kept + 1, limit);
    }
    list.count = kept;
    for (int k = 0; k < kept; ++k) {
      const std::uint16_t index = best[static_cast<std::size_t>(k)].index;
      list.lights[static_cast<std::size_t>(k)] = index;
      list.anySpot = list.anySpot || frame.lights[index].kind == LightKind::kSpot;
    }
  }
}

}  // namespace engine::desktop

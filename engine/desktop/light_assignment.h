#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/desktop/render_frame.h"
#include "engine/geometry/mesh.h"

namespace engine::desktop {

// The most lights any one draw is shaded with; quality levels ask for fewer.
inline constexpr int kMaxLightsPerDraw = 8;

// The lights that shade one draw: indices into RenderFrame::lights, the strongest first.
struct LightList {
  std::array<std::uint16_t, kMaxLightsPerDraw> lights{};
  int count = 0;
  bool anySpot = false;
};

// Gives every draw of `frame` its own lights: the directional ones, then the point and spot
// lights whose range reaches the draw's bounds, strongest at the draw first, at most `limit`
// (clamped to kMaxLightsPerDraw). Each draw pays only for the lamps near it, so a room of many
// lamps costs what a room of a few does, and a lamp far from the camera still lights its own
// corner. `out` keeps its storage between frames.
void AssignLights(const RenderFrame& frame, int limit, std::vector<LightList>& out);

// From a point to the nearest point of a box; 0 inside it.
float DistanceToBounds(Vector3 point, const Bounds& box);

// The draw's mesh bounds (or sub-mesh: the whole mesh's) in world space.
Bounds WorldBounds(const DrawItem& draw);

}  // namespace engine::desktop

#pragma once

#include <cstddef>
#include <vector>

#include "engine/desktop/render_frame.h"

namespace engine::desktop {

// A distance to order draws by. A broken transform (NaN) counts as infinitely far: a NaN key
// would break std::sort's ordering, which is undefined behaviour.
float SortKey(float distance);

// The lights that get shadow maps first: the point and spot lights that ask for shadows and
// shine (some intensity, some range), nearest the camera first, by how far the camera is outside
// each one's reach (a lamp whose light the camera stands in comes before one it does not); ties
// by their order in the frame. `out` keeps its storage between frames.
void ShadowCastersNearestFirst(const RenderFrame& frame, std::vector<std::size_t>& out);

// See-through draws (indices into frame.draws) farthest from the camera first, by their origins,
// so that each blends over what is behind it; ties by their order in the frame.
void SortFarthestFirst(const RenderFrame& frame, std::vector<std::size_t>& order);
// The same over any list of draws (the lit pass's, where static draws are batched), seen from
// `eye`.
void SortFarthestFirst(const std::vector<DrawItem>& draws, Vector3 eye,
                       std::vector<std::size_t>& order);

}  // namespace engine::desktop

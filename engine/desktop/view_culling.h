#pragma once

#include "engine/geometry/mesh.h"
#include "engine/math/matrix4x4.h"

namespace engine::desktop {

// Whether any part of a world-space box can be in the view of `viewProjection` (tested against
// the six planes of its frustum; a box near a corner may pass without being seen). A software
// rasteriser pays for every draw it is given, on screen or not, so the renderer leaves out the
// ones this rules out.
bool InView(const Matrix4x4& viewProjection, const Bounds& box);

}  // namespace engine::desktop

#pragma once

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"

// The arithmetic the lit shaders' inputs need (internal to engine/desktop and its benchmarks).
namespace engine::desktop {

// Colours are given as sRGB; shading, blending and the bloom work on linear light.
Vector3 ToLinear(Color c);

// The inverse transpose of the model matrix's upper 3x3, column-major, for the normals; all
// zeros for a degenerate matrix.
void NormalMatrix(const Matrix4x4& m, float out[9]);

}  // namespace engine::desktop

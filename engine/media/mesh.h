#pragma once

// Meshes moved to engine/geometry so that physics can use them without media; this keeps the
// older include path building.
#include "engine/geometry/mesh.h"

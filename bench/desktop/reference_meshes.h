#pragma once

#include <epoxy/gl.h>

#include "engine/geometry/mesh.h"

namespace bench_desktop {

// A mesh in the GPU as both references draw it: one buffer of position, normal and texture
// coordinate (8 floats, 32 bytes a vertex, attributes 0 to 2; a missing normal points up) and
// one of 32-bit indices, bound to a vertex array. The caller deletes the three.
struct MeshBuffers {
  GLuint vao = 0, vbo = 0, ebo = 0;
};
MeshBuffers UploadMesh(const engine::Mesh& mesh);

}  // namespace bench_desktop

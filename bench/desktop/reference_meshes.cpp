/*
 * Interleaves a mesh's separate position, normal and texture coordinate arrays and uploads them
 * with its indices, recording the layout in a vertex array so that a draw has to bind just that
 * one object.
 */
#include "bench/desktop/reference_meshes.h"

#include <cstdint>
#include <vector>

namespace bench_desktop {

MeshBuffers UploadMesh(const engine::Mesh& mesh) {
  std::vector<float> vertices;
  const auto& p = mesh.Positions();
  const auto& n = mesh.Normals();
  const auto& uv = mesh.UVs();
  vertices.reserve(p.size() * 8);
  for (std::size_t i = 0; i < p.size(); ++i) {
    // The positions set the vertex count; a shorter normal or UV array is padded with up or zero.
    const engine::Vector3 normal = i < n.size() ? n[i] : engine::Vector3::Up();
    const engine::Vector2 t = i < uv.size() ? uv[i] : engine::Vector2{};
    vertices.insert(vertices.end(),
                    {p[i].x, p[i].y, p[i].z, normal.x, normal.y, normal.z, t.x, t.y});
  }
  MeshBuffers made;
  glGenVertexArrays(1, &made.vao);
  glGenBuffers(1, &made.vbo);
  glGenBuffers(1, &made.ebo);
  glBindVertexArray(made.vao);
  glBindBuffer(GL_ARRAY_BUFFER, made.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
               vertices.data(), GL_STATIC_DRAW);
  // The vertex array remembers this binding, so it must be bound here and unbound before the
  // element buffer is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, made.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
               mesh.Indices().data(), GL_STATIC_DRAW);
  for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
  // Byte offsets: position at 0, normal after 3 floats at 12, texture coordinate after 6 at 24.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
  glBindVertexArray(0);
  return made;
}

}  // namespace bench_desktop

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

// An axis-aligned box.
struct Bounds {
  Vector3 center;
  Vector3 extents;

  static Bounds FromMinMax(Vector3 min, Vector3 max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
  }
  Vector3 Min() const { return center - extents; }
  Vector3 Max() const { return center + extents; }
  Vector3 Size() const { return extents * 2.0f; }
  bool Contains(Vector3 p, float tolerance = 1e-5f) const;
  void Encapsulate(Vector3 p);
};

// Up to four bones move a vertex; weights of unused slots are 0.
struct BoneWeight {
  std::array<int, 4> boneIndex{};
  std::array<float, 4> weight{};
};

// A range of the index list drawn with one material of a renderer.
struct SubMesh {
  std::size_t indexStart = 0;
  std::size_t indexCount = 0;
};

// Triangles with per-vertex positions, normals, texture coordinates and bone weights. Triangles
// are wound clockwise as seen from their front (the side their normals face), in the engine's
// left-handed frame. Every setter checks what it is given: invalid data is logged as an error and
// leaves the mesh unchanged. Any change bumps Version(), so a collider or renderer that copied the
// mesh knows when to rebuild.
class Mesh {
 public:
  Mesh() = default;
  explicit Mesh(std::string name) : _name(std::move(name)) {}

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  const std::vector<Vector3>& Positions() const { return _positions; }
  // Recomputes the bounds. Normals, UVs and bone weights of another count are dropped; positions
  // too few for the indices are refused.
  bool SetPositions(std::vector<Vector3> positions);
  const std::vector<Vector3>& Normals() const { return _normals; }
  // Empty, or one per vertex.
  bool SetNormals(std::vector<Vector3> normals);
  const std::vector<Vector2>& UVs() const { return _uvs; }
  bool SetUVs(std::vector<Vector2> uvs);
  const std::vector<std::uint32_t>& Indices() const { return _indices; }
  // Three per triangle, each naming a vertex; resets the sub-meshes to one over all of them.
  bool SetIndices(std::vector<std::uint32_t> indices);
  const std::vector<BoneWeight>& BoneWeights() const { return _boneWeights; }
  bool SetBoneWeights(std::vector<BoneWeight> weights);
  // Per bone: from the mesh's space to the bone's, in the bind pose.
  const std::vector<Matrix4x4>& Bindposes() const { return _bindposes; }
  void SetBindposes(std::vector<Matrix4x4> bindposes);
  // One sub-mesh over every index unless set otherwise.
  const std::vector<SubMesh>& SubMeshes() const { return _subMeshes; }
  bool SetSubMeshes(std::vector<SubMesh> subMeshes);

  std::size_t VertexCount() const { return _positions.size(); }
  std::size_t TriangleCount() const { return _indices.size() / 3; }
  const engine::Bounds& LocalBounds() const { return _bounds; }
  void RecalculateBounds();
  // Area-weighted face normals averaged per vertex.
  void RecalculateNormals();
  void Clear();

  std::uint64_t Version() const { return _version; }

 private:
  friend class SkinnedMeshRenderer;
  bool Refuse(const std::string& what) const;
  // Empty, or one value per vertex.
  template <class T>
  bool SetPerVertex(std::vector<T>& field, std::vector<T> values, const char* what);
  void Changed() { ++_version; }

  std::string _name;
  std::vector<Vector3> _positions;
  std::vector<Vector3> _normals;
  std::vector<Vector2> _uvs;
  std::vector<std::uint32_t> _indices;
  std::vector<BoneWeight> _boneWeights;
  std::vector<Matrix4x4> _bindposes;
  std::vector<SubMesh> _subMeshes;
  engine::Bounds _bounds;
  std::uint64_t _version = 0;
};

}  // namespace engine

/*
 * Stores triangle data and keeps its arrays consistent with each other. The checking setters test
 * everything before moving anything in, so a refusal leaves the mesh as it was. Build in order:
 * positions first, since per-vertex arrays and indices are checked against them, then indices,
 * then sub-meshes, which SetIndices resets.
 */
#include "engine/geometry/mesh.h"

#include <algorithm>

#include "engine/core/debug.h"

namespace engine {

// Faces count as inside, and the tolerance pushes each of them outwards.
bool Bounds::Contains(Vector3 p, float tolerance) const {
  const Vector3 lo = Min();
  const Vector3 hi = Max();
  return p.x >= lo.x - tolerance && p.y >= lo.y - tolerance && p.z >= lo.z - tolerance &&
         p.x <= hi.x + tolerance && p.y <= hi.y + tolerance && p.z <= hi.z + tolerance;
}

// Goes through the corners because centre and extents both change: 0..2 on an axis, given 4,
// becomes 0..4 with centre 2 and extent 2.
void Bounds::Encapsulate(Vector3 p) {
  *this = FromMinMax(Vector3::Min(Min(), p), Vector3::Max(Max(), p));
}

// Always returns false, so a setter can log and fail in one statement.
bool Mesh::Refuse(const std::string& what) const {
  Debug::LogError("Mesh \"" + _name + "\": " + what);
  return false;
}

bool Mesh::SetPositions(std::vector<Vector3> positions) {
  // The indices already held must stay valid: index 7 needs at least 8 positions. To shrink a mesh
  // below that, replace or clear its indices first.
  for (std::uint32_t index : _indices) {
    if (index >= positions.size()) {
      return Refuse(std::to_string(positions.size()) + " positions do not cover index " +
                    std::to_string(index));
    }
  }
  _positions = std::move(positions);
  // Arrays whose count still matches are kept as they are; normals are not recomputed for the new
  // positions.
  if (_normals.size() != _positions.size()) _normals.clear();
  if (_uvs.size() != _positions.size()) _uvs.clear();
  if (_boneWeights.size() != _positions.size()) _boneWeights.clear();
  RecalculateBounds();
  Changed();
  return true;
}

template <class T>
bool Mesh::SetPerVertex(std::vector<T>& field, std::vector<T> values, const char* what) {
  // An empty array passes and removes the attribute.
  if (!values.empty() && values.size() != _positions.size()) {
    return Refuse(std::to_string(values.size()) + " " + what + " for " +
                  std::to_string(_positions.size()) + " vertices");
  }
  field = std::move(values);
  Changed();
  return true;
}

bool Mesh::SetNormals(std::vector<Vector3> normals) {
  return SetPerVertex(_normals, std::move(normals), "normals");
}

bool Mesh::SetUVs(std::vector<Vector2> uvs) {
  return SetPerVertex(_uvs, std::move(uvs), "UVs");
}

bool Mesh::SetIndices(std::vector<std::uint32_t> indices) {
  if (indices.size() % 3 != 0) {
    return Refuse(std::to_string(indices.size()) + " indices do not make whole triangles");
  }
  for (std::uint32_t index : indices) {
    if (index >= _positions.size()) {
      return Refuse("index " + std::to_string(index) + " is beyond the " +
                    std::to_string(_positions.size()) + " vertices");
    }
  }
  _indices = std::move(indices);
  _subMeshes.assign(1, SubMesh{0, _indices.size()});
  Changed();
  return true;
}

bool Mesh::SetBoneWeights(std::vector<BoneWeight> weights) {
  return SetPerVertex(_boneWeights, std::move(weights), "bone weights");
}

void Mesh::SetBindposes(std::vector<Matrix4x4> bindposes) {
  _bindposes = std::move(bindposes);
  Changed();
}

bool Mesh::SetSubMeshes(std::vector<SubMesh> subMeshes) {
  for (const SubMesh& s : subMeshes) {
    // With 6 indices, start 3 and count 3 fits, while start 3 and count 6 reaches 9 and is
    // refused. Gaps and overlaps between sub-meshes are accepted.
    if (s.indexStart % 3 != 0 || s.indexCount % 3 != 0 ||
        s.indexStart + s.indexCount > _indices.size()) {
      return Refuse("sub-mesh [" + std::to_string(s.indexStart) + ", +" +
                    std::to_string(s.indexCount) + ") is not whole triangles within the " +
                    std::to_string(_indices.size()) + " indices");
    }
  }
  _subMeshes = std::move(subMeshes);
  Changed();
  return true;
}

// Leaves the version alone; SetPositions bumps it separately.
void Mesh::RecalculateBounds() {
  if (_positions.empty()) {
    _bounds = {};
    return;
  }
  Vector3 lo = _positions.front();
  Vector3 hi = lo;
  for (const Vector3& p : _positions) {
    lo = Vector3::Min(lo, p);
    hi = Vector3::Max(hi, p);
  }
  _bounds = Bounds::FromMinMax(lo, hi);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> normals(_positions.size());
  for (std::size_t i = 0; i + 2 < _indices.size(); i += 3) {
    const Vector3 a = _positions[_indices[i]];
    const Vector3 b = _positions[_indices[i + 1]];
    const Vector3 c = _positions[_indices[i + 2]];
    // Clockwise from the front in a left-handed frame: this cross product faces the front.
    const Vector3 face = Vector3::Cross(b - a, c - a);
    // The cross product is left unnormalised: its length is twice the triangle's area, so areas 2
    // and 1 weigh in as 4 and 2.
    for (std::size_t k = 0; k < 3; ++k) normals[_indices[i + k]] += face;
  }
  for (Vector3& n : normals) n = n.Normalized();
  _normals = std::move(normals);
  Changed();
}

// Keeps the name, and the version counts on rather than restarting, so holders of an older number
// notice the change.
void Mesh::Clear() {
  _positions.clear();
  _normals.clear();
  _uvs.clear();
  _indices.clear();
  _boneWeights.clear();
  _bindposes.clear();
  _subMeshes.clear();
  _bounds = {};
  Changed();
}

}  // namespace engine

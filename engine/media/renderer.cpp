/*
 * Registers renderers with the scene's media registry, computes their world bounds and deforms
 * skinned meshes on the CPU. For skinning, SetBones supplies the skeleton, RecordBindPoses stores
 * its current pose in the mesh as the rest pose, and BakeMesh later writes the vertices as moved
 * by the bones since then. Bones are raw pointers, so the renderer listens for destroyed objects
 * and empties the slots concerned.
 */
#include "engine/media/renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/media/media_registry.h"

namespace engine {

// Replaces the first material only; further ones keep their places.
void Renderer::SetSharedMaterial(MaterialPtr material) {
  if (_materials.empty()) {
    _materials.push_back(std::move(material));
  } else {
    _materials.front() = std::move(material);
  }
}

Bounds Renderer::WorldBounds() const {
  const Mesh* mesh = DrawnMesh();
  const Vector3 origin = transform().Position();
  if (!mesh) return {origin, Vector3::Zero()};
  const Bounds local = mesh->LocalBounds();
  const Matrix4x4 world = transform().LocalToWorldMatrix();
  // Starts from the transformed centre, so that the box does not take in the world origin by
  // accident.
  Bounds result{world.MultiplyPoint(local.center), Vector3::Zero()};
  for (int corner = 0; corner < 8; ++corner) {
    // The three low bits of corner choose the signs: 5 is binary 101 and gives +x, -y, +z. All
    // eight corners are needed, since under rotation any of them can be the outermost.
    const Vector3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                       corner & 4 ? 1.0f : -1.0f};
    result.Encapsulate(world.MultiplyPoint(local.center + Vector3::Scale(local.extents, sign)));
  }
  return result;
}

void Renderer::Awake() {
  RegisterMedia(*this, &MediaRegistry::Renderers);
}

void Renderer::OnDestroy() {
  UnregisterMedia(*this, &MediaRegistry::Renderers);
}

SkinnedMeshRenderer::~SkinnedMeshRenderer() {
  if (_watchingBones) Object::Destroyed().UnsubscribeAll(this);
}

void SkinnedMeshRenderer::SetBones(std::vector<Transform*> bones) {
  _bones = std::move(bones);
  // Subscribes once however often the bones are replaced; the destructor relies on the same flag
  // to unsubscribe.
  if (!_watchingBones) {
    _watchingBones = true;
    Object::Destroyed().Subscribe(
        Event<const Object&>::Callback::Bind(this, &SkinnedMeshRenderer::OnObjectDestroyed));
  }
}

void SkinnedMeshRenderer::RecordBindPoses() {
  if (!_mesh) return;
  const Matrix4x4 rendererToWorld = transform().LocalToWorldMatrix();
  std::vector<Matrix4x4> bindposes;
  bindposes.reserve(_bones.size());
  for (const Transform* bone : _bones) {
    // Takes a point from renderer space into the bone's space. While nothing has moved, the skin
    // matrix built from it is the identity. A missing bone still gets an entry, so that indices
    // stay aligned.
    bindposes.push_back(bone ? bone->WorldToLocalMatrix() * rendererToWorld
                             : Matrix4x4::Identity());
  }
  _mesh->SetBindposes(std::move(bindposes));
}

// Needs a mesh, which BakeMesh checks first. Bones that are missing or have no bind pose are only
// flagged, and their _skin entry must not be read.
void SkinnedMeshRenderer::ComputeSkinMatrices() {
  const Matrix4x4 worldToRenderer = transform().WorldToLocalMatrix();
  const std::vector<Matrix4x4>& bindposes = _mesh->Bindposes();
  _skin.resize(_bones.size());
  _hasBone.resize(_bones.size());
  for (std::size_t j = 0; j < _bones.size(); ++j) {
    _hasBone[j] = _bones[j] != nullptr && j < bindposes.size();
    if (_hasBone[j]) _skin[j] = worldToRenderer * _bones[j]->LocalToWorldMatrix() * bindposes[j];
  }
}

void SkinnedMeshRenderer::BakeMesh(Mesh& mesh) {
  if (!_mesh) {
    mesh.Clear();
    return;
  }
  const Mesh& source = *_mesh;
  // Baking into the source would overwrite the rest pose that later bakes start from.
  if (&mesh == &source) return;
  ComputeSkinMatrices();
  const std::vector<Vector3>& positions = source.Positions();
  const std::vector<Vector3>& normals = source.Normals();
  const std::vector<BoneWeight>& weights = source.BoneWeights();
  const std::size_t count = positions.size();
  mesh._positions.resize(count);
  mesh._normals.resize(normals.size());
  for (std::size_t i = 0; i < count; ++i) {
    const Vector3 p = positions[i];
    const bool hasNormal = i < normals.size();
    const Vector3 n = hasNormal ? normals[i] : Vector3::Zero();
    if (weights.empty()) {
      mesh._positions[i] = p;
      if (hasNormal) mesh._normals[i] = n;
      continue;
    }
    Vector3 skinnedP;
    Vector3 skinnedN;
    float total = 0.0f;
    for (int k = 0; k < 4; ++k) {
      const float w = weights[i].weight[static_cast<std::size_t>(k)];
      if (w <= 0.0f) continue;
      total += w;
      const int bone = weights[i].boneIndex[static_cast<std::size_t>(k)];
      if (bone >= 0 && static_cast<std::size_t>(bone) < _bones.size() &&
          _hasBone[static_cast<std::size_t>(bone)]) {
        const Matrix4x4& m = _skin[static_cast<std::size_t>(bone)];
        skinnedP += m.MultiplyPoint(p) * w;
        skinnedN += m.MultiplyVector(n) * w;
      } else {
        // A weight without a usable bone holds the vertex at its rest position. With two weights
        // of 0.5, one bone moved by 2 and the other missing, the vertex moves by 1.
        skinnedP += p * w;
        skinnedN += n * w;
      }
    }
    if (total <= 0.0f) {
      mesh._positions[i] = p;
      if (hasNormal) mesh._normals[i] = n;
      continue;
    }
    // Dividing by the total allows weights that do not add up to 1: 0.6 and 0.2 act as 0.75 and
    // 0.25. The normal needs no division, as it is normalized anyway.
    mesh._positions[i] = skinnedP / total;
    if (hasNormal) mesh._normals[i] = skinnedN.Normalized();
  }
  mesh._uvs = source._uvs;
  mesh._indices = source._indices;
  mesh._subMeshes = source._subMeshes;
  // The result is already posed, so it carries no skinning data that could deform it again.
  mesh._boneWeights.clear();
  mesh._bindposes.clear();
  // The arrays were written directly, so bounds and change notice have to follow by hand.
  mesh.RecalculateBounds();
  mesh.Changed();
}

void SkinnedMeshRenderer::OnObjectDestroyed(const Object& object) {
  for (Transform*& bone : _bones) {
    // The slot is emptied, not erased, because the mesh's weights refer to bones by index. Either
    // the transform or its game object may be the one reported.
    if (bone && (bone == &object || &bone->gameObject() == &object)) bone = nullptr;
  }
}

}  // namespace engine

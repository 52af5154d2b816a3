#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/geometry/mesh.h"
#include "engine/math/matrix4x4.h"
#include "engine/media/material.h"

namespace engine {

using MeshPtr = std::shared_ptr<Mesh>;

// Draws a mesh with its materials (one per sub-mesh; the last one repeats for the rest). A
// disabled renderer, or one on an inactive object, draws nothing.
class Renderer : public Behaviour {
 public:
  // The first material (nullptr without any).
  MaterialPtr SharedMaterial() const { return _materials.empty() ? nullptr : _materials.front(); }
  // Replaces the first material (or sets the only one).
  void SetSharedMaterial(MaterialPtr material);
  const std::vector<MaterialPtr>& SharedMaterials() const { return _materials; }
  void SetSharedMaterials(std::vector<MaterialPtr> materials) { _materials = std::move(materials); }

  // The drawn mesh (nullptr for none).
  virtual const Mesh* DrawnMesh() const = 0;
  // The drawn mesh's bounds in world space.
  engine::Bounds WorldBounds() const;

  void Awake() override;
  void OnDestroy() override;

 protected:
  Renderer() = default;

 private:
  std::vector<MaterialPtr> _materials;
};

class MeshRenderer final : public Renderer {
 public:
  const MeshPtr& SharedMesh() const { return _mesh; }
  void SetSharedMesh(MeshPtr mesh) { _mesh = std::move(mesh); }
  const Mesh* DrawnMesh() const override { return _mesh.get(); }

 private:
  MeshPtr _mesh;
};

// A mesh deformed by bones. Vertex i follows the bones of its BoneWeight through the mesh's
// bind poses; bone j of the weights is Bones()[j]. A vertex without weights, and the share of a
// weight whose bone is missing or was destroyed, stays where the mesh has it.
class SkinnedMeshRenderer final : public Renderer {
 public:
  const MeshPtr& SharedMesh() const { return _mesh; }
  void SetSharedMesh(MeshPtr mesh) { _mesh = std::move(mesh); }
  const std::vector<Transform*>& Bones() const { return _bones; }
  void SetBones(std::vector<Transform*> bones);
  const Mesh* DrawnMesh() const override { return _mesh.get(); }

  // Stores the bones' present poses in the shared mesh as its bind poses: the mesh as it is
  // stands for the bones as they are now (scene builders call this once).
  void RecordBindPoses();
  // Writes the deformed mesh, in this renderer's own space, into `mesh`: positions, normals,
  // UVs and triangles, bounds recomputed, no bone weights. Reuses the target's storage, so
  // baking every physics step allocates nothing once the target has its size.
  void BakeMesh(Mesh& mesh);

  SkinnedMeshRenderer() = default;
  ~SkinnedMeshRenderer() override;

 private:
  void OnObjectDestroyed(const Object& object);
  // This renderer's world-to-local times bone j's local-to-world times its bind pose.
  void ComputeSkinMatrices();

  MeshPtr _mesh;
  std::vector<Transform*> _bones;
  std::vector<Matrix4x4> _skin;
  std::vector<bool> _hasBone;
  bool _watchingBones = false;
};

}  // namespace engine

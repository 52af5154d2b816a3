#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/geometry/mesh.h"
#include "engine/media/renderer.h"
#include "engine/physics/collider.h"
#include "scenes/kit/shapes.h"

namespace kit {

// A soft, bone-driven sausage lying on the floor along local x of its spot: a skinned capsule on
// the root, squashed a little under its own weight, with its bones in a row along it (each vertex
// follows the two nearest), and a mesh collider holding the baked shape. The bones stand beside
// the root, not under it, so that a component keeping the root at their centre never moves them.
struct SoftSausage {
  engine::GameObject* root = nullptr;
  engine::SkinnedMeshRenderer* renderer = nullptr;
  engine::MeshCollider* collider = nullptr;
  std::vector<engine::GameObject*> bones;
  // Receives the baked shape (and the collider's), already baked once at rest.
  std::shared_ptr<engine::Mesh> baked;
};
// `position` is the middle of the sausage on the floor (y 0), `yaw` turns its length from +x.
SoftSausage BuildSoftSausage(engine::Scene& scene, const std::string& name,
                             engine::Transform* parent, Vector3 position, float yaw, float length,
                             float radius, int bones, engine::MaterialPtr material);

}  // namespace kit

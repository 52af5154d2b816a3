#include "scenes/kit/soft.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/media/primitives.h"

namespace kit {
namespace {

// How much of its height a soft thing lying on the floor keeps.
constexpr float kSag = 0.8f;

}  // namespace

SoftSausage BuildSoftSausage(engine::Scene& scene, const std::string& name,
                             engine::Transform* parent, Vector3 position, float yaw, float length,
                             float radius, int bones, engine::MaterialPtr material) {
  SoftSausage s;
  bones = std::max(bones, 2);
  const float height = radius * kSag;
  s.root = &Group(scene, name, parent, {position.x, position.y + height, position.z}, {0, yaw, 0});

  // The capsule stands along y: laid along x (a quarter turn about z keeps the triangles' winding)
  // and squashed in y.
  engine::Mesh mesh = engine::Primitives::Capsule(radius, length, 16, 6);
  std::vector<Vector3> positions = mesh.Positions();
  std::vector<Vector3> normals = mesh.Normals();
  for (Vector3& p : positions) p = {p.y, -p.x * kSag, p.z};
  for (Vector3& n : normals) n = Vector3{n.y, -n.x / kSag, n.z}.Normalized();

  // Bone b sits at x_b along the straight part; a vertex follows the two bones around it.
  const float first = -length * 0.5f + radius;
  const float step = (length - 2.0f * radius) / static_cast<float>(bones - 1);
  std::vector<engine::BoneWeight> weights(positions.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const float along =
        std::clamp((positions[i].x - first) / step, 0.0f, static_cast<float>(bones - 1));
    const int low = std::min(static_cast<int>(along), bones - 2);
    const float t = along - static_cast<float>(low);
    weights[i].boneIndex = {low, low + 1, 0, 0};
    weights[i].weight = {1.0f - t, t, 0.0f, 0.0f};
  }
  mesh.SetPositions(std::move(positions));
  mesh.SetNormals(std::move(normals));
  mesh.SetBoneWeights(std::move(weights));
  mesh.RecalculateBounds();
  mesh.SetName(name);

  std::vector<engine::Transform*> boneTransforms;
  for (int b = 0; b < bones; ++b) {
    engine::GameObject& bone = Group(scene, name + " Bone " + std::to_string(b + 1), parent);
    bone.transform().SetPosition(
        s.root->transform().TransformPoint({first + step * static_cast<float>(b), 0, 0}));
    bone.transform().SetRotation(s.root->transform().Rotation());
    s.bones.push_back(&bone);
    boneTransforms.push_back(&bone.transform());
  }

  s.renderer = &s.root->AddComponent<engine::SkinnedMeshRenderer>();
  s.renderer->SetSharedMesh(std::make_shared<engine::Mesh>(std::move(mesh)));
  s.renderer->SetSharedMaterial(std::move(material));
  s.renderer->SetBones(std::move(boneTransforms));
  s.renderer->RecordBindPoses();

  s.baked = std::make_shared<engine::Mesh>(name + " Baked");
  s.renderer->BakeMesh(*s.baked);
  s.collider = &s.root->AddComponent<engine::MeshCollider>();
  s.collider->SetSharedMesh(s.baked);
  return s;
}

}  // namespace kit

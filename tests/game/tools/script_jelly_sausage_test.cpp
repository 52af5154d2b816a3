// The soft body: its root at the centre of its bones, its collider the baked shape of every
// physics step.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/media/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/tools/script_jelly_sausage.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Vector3;

bool Near(Vector3 a, Vector3 b, float tolerance = 1e-4f) {
  return Vector3::Distance(a, b) <= tolerance;
}

// A flat strip two metres long in the XZ plane: its x = 0 edge follows bone 0, its x = 2 edge
// bone 1. The bones stand on their own (something else moves them); the root carries the
// renderer, the mesh collider and the component, and starts away from the bones.
class JellySausageTest : public testing_support::SceneTest {
 protected:
  void Build(bool withBones = true, bool withCollider = true) {
    LoadScene("Game", [=, this](engine::Scene& s) {
      bone0 = &s.CreateGameObject("Bone0");
      bone1 = &s.CreateGameObject("Bone1");
      bone1->transform().SetPosition({2, 0, 0});
      root = &s.CreateGameObject("Sausage");

      auto mesh = std::make_shared<engine::Mesh>("Strip");
      mesh->SetPositions({{0, 0, -0.5f}, {0, 0, 0.5f}, {2, 0, -0.5f}, {2, 0, 0.5f}});
      // Both windings, so the strip is solid from above and below.
      mesh->SetIndices({0, 1, 2, 2, 1, 3, 0, 2, 1, 2, 3, 1});
      engine::BoneWeight first;
      first.weight = {1, 0, 0, 0};
      engine::BoneWeight second;
      second.boneIndex = {1, 0, 0, 0};
      second.weight = {1, 0, 0, 0};
      mesh->SetBoneWeights({first, first, second, second});
      renderer = &root->AddComponent<engine::SkinnedMeshRenderer>();
      renderer->SetSharedMesh(mesh);
      renderer->SetBones({&bone0->transform(), &bone1->transform()});
      renderer->RecordBindPoses();
      root->transform().SetPosition({5, 5, 5});

      if (withCollider) collider = &root->AddComponent<engine::MeshCollider>();
      sausage = &root->AddComponent<Script_JellySausage>();
      if (withBones) sausage->Bones = {*bone0, *bone1};
      sausage->SMRenderer = renderer;
      sausage->SausageBakedMesh = baked;
    });
  }

  // One frame holding exactly one physics step.
  void Step() { Tick(1, engine::Time::FixedDeltaTime()); }

  // Where a ray straight down at (x, z) meets the strip, or NaN.
  float SurfaceAt(float x, float z) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast({x, 10, z}, Vector3::Down(), 20, hit)) return std::nanf("");
    return hit.point.y;
  }

  engine::GameObject* bone0 = nullptr;
  engine::GameObject* bone1 = nullptr;
  engine::GameObject* root = nullptr;
  engine::SkinnedMeshRenderer* renderer = nullptr;
  engine::MeshCollider* collider = nullptr;
  Script_JellySausage* sausage = nullptr;
  std::shared_ptr<engine::Mesh> baked = std::make_shared<engine::Mesh>("SausageBaked");
};

TEST_F(JellySausageTest, EveryPhysicsStepPutsTheRootAtTheCentreOfItsBones) {
  Build();
  EXPECT_TRUE(Near(root->transform().Position(), {5, 5, 5})) << "untouched before a step";
  Step();
  EXPECT_TRUE(Near(root->transform().Position(), {1, 0, 0})) << root->transform().Position();
  bone0->transform().SetPosition({0, 0, 1});
  bone1->transform().SetPosition({2, 1, 0});
  Step();
  EXPECT_TRUE(Near(root->transform().Position(), {1, 0.5f, 0.5f})) << root->transform().Position();
  EXPECT_EQ(sausage->Center, Vector3::Zero()) << "the sum is cleared between steps";
}

TEST_F(JellySausageTest, ThreeBonesAndOneMoreAreAveragedAlike) {
  Build();
  engine::GameObject& bone2 = ActiveScene().CreateGameObject("Bone2");
  bone2.transform().SetPosition({1, 3, -3});
  sausage->Bones.push_back(bone2);
  Step();
  EXPECT_TRUE(Near(root->transform().Position(), {1, 1, -1})) << root->transform().Position();
}

TEST_F(JellySausageTest, TheColliderTakesTheBakedShapeOfEveryStep) {
  Build();
  Step();
  ASSERT_EQ(collider->SharedMesh(), baked);
  EXPECT_NEAR(SurfaceAt(1.9f, 0), 0.0f, 1e-3f);
  EXPECT_TRUE(Near(collider->WorldBounds().Max(), {2, 0, 0.5f}, 1e-3f))
      << collider->WorldBounds().Max();

  // Lifting the far end bends the strip into a slope from y 0 at x 0 to y 1 at x 2.
  bone1->transform().SetPosition({2, 1, 0});
  Step();
  EXPECT_NEAR(SurfaceAt(1.9f, 0), 0.95f, 1e-3f);
  EXPECT_NEAR(SurfaceAt(1.0f, 0), 0.5f, 1e-3f);
  EXPECT_TRUE(Near(collider->WorldBounds().Max(), {2, 1, 0.5f}, 1e-3f))
      << collider->WorldBounds().Max();

  // And back: the collider never keeps an older shape.
  bone1->transform().SetPosition({2, -1, 0});
  Step();
  EXPECT_NEAR(SurfaceAt(1.9f, 0), -0.95f, 1e-3f);
  EXPECT_EQ(log.Count(engine::LogType::kError), 0u);
}

TEST_F(JellySausageTest, WithoutBonesTheRootStaysAndOneWarningSaysWhy) {
  Build(/*withBones=*/false);
  for (int i = 0; i < 10; ++i) Step();
  const Vector3 p = root->transform().Position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  EXPECT_TRUE(Near(p, {5, 5, 5})) << p;
  EXPECT_EQ(log.Messages(engine::LogType::kWarning),
            std::vector<std::string>{
                "Script_JellySausage: no bones on <Sausage>; the root stays where it is."});
  // The shape still reaches the collider.
  EXPECT_EQ(collider->SharedMesh(), baked);
  EXPECT_EQ(baked->VertexCount(), 4u);
}

TEST_F(JellySausageTest, ADestroyedBoneIsAnErrorOfThatStepThatLeavesNoSumBehind) {
  Build();
  bone0->transform().SetPosition({0, 0, 1});
  Step();
  engine::Destroy(*bone1);
  Step();  // freed at the end of this frame
  ASSERT_EQ(log.Count(engine::LogType::kError), 0u);
  Step();
  EXPECT_GE(log.Count(engine::LogType::kError), 1u);
  EXPECT_EQ(sausage->Center, Vector3::Zero());
  EXPECT_TRUE(Near(root->transform().Position(), {1, 0, 0.5f})) << "stays where it was";
  // With the broken entry taken out of the list it follows the remaining bone again, with
  // nothing of the failed step's sum added.
  sausage->Bones = {*bone0};
  Step();
  EXPECT_TRUE(Near(root->transform().Position(), {0, 0, 1})) << root->transform().Position();
}

TEST_F(JellySausageTest, AMissingColliderOrBakedMeshIsALoggedErrorNotACrash) {
  Build(/*withBones=*/true, /*withCollider=*/false);
  Step();
  EXPECT_EQ(log.Count(engine::LogType::kError), 1u);
  EXPECT_TRUE(Near(root->transform().Position(), {1, 0, 0}));
  sausage->SausageBakedMesh = nullptr;
  log.Clear();
  Step();
  EXPECT_EQ(log.Count(engine::LogType::kError), 1u);
}

}  // namespace

/*
 * Checks mesh geometry, skinning, renderer state and main camera choice through the engine's
 * public interface. The primitive tests run one set of geometric rules over a table of shapes,
 * while the validation test feeds bad arrays to a quad and compares it with its earlier state. The
 * skinning tests share a small strip bound to two bones: they move bones or the root, bake into a
 * separate mesh and compare vertices in the root's space. Bind poses are recorded in the fixture's
 * constructor, before a test changes a transform.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/media/camera.h"
#include "engine/media/primitives.h"
#include "engine/media/renderer.h"
#include "media_test_support.h"

namespace {

using engine::Mesh;
using engine::Primitives;
using engine::Vector3;

struct PrimitiveCase {
  const char* name;
  std::function<Mesh()> make;
  // Half the size along each axis: the 2 by 1 by 4 box has extents of 1, 0.5 and 2.
  Vector3 extents;
  // Closed shapes around the origin have every normal pointing away from the centre.
  bool closed;
};

class PrimitiveTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Checks the attribute arrays first with ASSERT, because the loops below index normals and UVs by
// vertex number and would read out of bounds if the sizes differed.
TEST_P(PrimitiveTest, IsWellFormedAndWoundTowardsItsNormals) {
  const PrimitiveCase& c = GetParam();
  const Mesh mesh = c.make();
  ASSERT_GT(mesh.TriangleCount(), 0u);
  ASSERT_EQ(mesh.Normals().size(), mesh.VertexCount());
  ASSERT_EQ(mesh.UVs().size(), mesh.VertexCount());
  EXPECT_TRUE(Vector3::ApproxEqual(mesh.LocalBounds().extents, c.extents, 1e-4f))
      << mesh.LocalBounds().extents;
  EXPECT_TRUE(Vector3::ApproxEqual(mesh.LocalBounds().center, Vector3::Zero(), 1e-4f));
  for (std::size_t v = 0; v < mesh.VertexCount(); ++v) {
    EXPECT_NEAR(mesh.Normals()[v].Magnitude(), 1.0f, 1e-4f);
    EXPECT_GE(mesh.UVs()[v].x, 0.0f);
    EXPECT_LE(mesh.UVs()[v].y, 1.0f);
    // With the centre at the origin, a vertex position is also the direction outwards, so a
    // positive dot product means an outward normal. The plane and quad pass through the origin,
    // where that product is zero, and skip this check.
    if (c.closed) {
      EXPECT_GT(Vector3::Dot(mesh.Normals()[v], mesh.Positions()[v]), 0.0f) << v;
    }
  }
  const auto& p = mesh.Positions();
  const auto& idx = mesh.Indices();
  for (std::size_t t = 0; t < idx.size(); t += 3) {
    // The cross product of two edges gives the side the triangle's winding faces. Its length
    // doesn't matter, only that it agrees in sign with the normals at the three corners; a
    // zero-area triangle would give zero and fail.
    const Vector3 face = Vector3::Cross(p[idx[t + 1]] - p[idx[t]], p[idx[t + 2]] - p[idx[t]]);
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_GT(Vector3::Dot(face, mesh.Normals()[idx[t + k]]), 0.0f) << "triangle " << t / 3;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveTest,
    ::testing::Values(
        PrimitiveCase{"Cube", [] { return Primitives::Cube(); }, {0.5f, 0.5f, 0.5f}, true},
        PrimitiveCase{"Box",
                      [] {
                        return Primitives::Cube({2.0f, 1.0f, 4.0f});
                      },
                      {1.0f, 0.5f, 2.0f},
                      true},
        PrimitiveCase{"Sphere", [] { return Primitives::Sphere(); }, {0.5f, 0.5f, 0.5f}, true},
        PrimitiveCase{"Cylinder", [] { return Primitives::Cylinder(); }, {0.5f, 1.0f, 0.5f}, true},
        PrimitiveCase{"Capsule", [] { return Primitives::Capsule(); }, {0.5f, 1.0f, 0.5f}, true},
        PrimitiveCase{"Plane", [] { return Primitives::Plane(); }, {5.0f, 0.0f, 5.0f}, false},
        PrimitiveCase{"Quad", [] { return Primitives::Quad(); }, {0.5f, 0.5f, 0.0f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveFacingTest, PlaneFacesUpAndQuadFacesTheCamera) {
  const Mesh plane = Primitives::Plane();
  for (const Vector3& n : plane.Normals()) EXPECT_EQ(n, Vector3::Up());
  Mesh quad = Primitives::Quad();
  for (const Vector3& n : quad.Normals()) EXPECT_EQ(n, Vector3::Back());
  // Recomputing from the triangles must give the same direction as the stored normals, so this
  // ties the quad's winding to its facing.
  quad.RecalculateNormals();
  for (const Vector3& n : quad.Normals()) EXPECT_TRUE(Vector3::ApproxEqual(n, Vector3::Back()));
}

class MeshValidationTest : public testing_support::EngineTest {};

TEST_F(MeshValidationTest, InvalidDataIsRefusedAndLeavesTheMeshAsItWas) {
  Mesh mesh = Primitives::Quad();
  const auto indices = mesh.Indices();
  const auto version = mesh.Version();
  // The quad has vertices 0 to 3, so index 9 is out of range. The next call fails for a different
  // reason: two indices don't make a triangle.
  EXPECT_FALSE(mesh.SetIndices({0, 1, 9}));
  EXPECT_FALSE(mesh.SetIndices({0, 1}));
  // One entry can't match four vertices. The same mismatch is tried for UVs and for positions,
  // where shrinking the array would also strand the existing indices.
  EXPECT_FALSE(mesh.SetNormals({Vector3::Up()}));
  EXPECT_FALSE(mesh.SetUVs({{0.0f, 0.0f}}));
  EXPECT_FALSE(mesh.SetPositions({Vector3::Zero()}));
  // A range of nine indices from 0 runs past the quad's six.
  EXPECT_FALSE(mesh.SetSubMeshes({{0, 9}}));
  EXPECT_EQ(log.Count(engine::LogType::kError), 6u);
  EXPECT_EQ(mesh.Indices(), indices);
  EXPECT_EQ(mesh.VertexCount(), 4u);
  // An unchanged version shows that the refused calls did not mark the mesh as modified.
  EXPECT_EQ(mesh.Version(), version);
  // Two ranges of three split the six indices into one triangle each. This valid call must raise
  // the version, which shows that the earlier equality was meaningful.
  EXPECT_TRUE(mesh.SetSubMeshes({{0, 3}, {3, 3}}));
  EXPECT_GT(mesh.Version(), version);
}

class SkinnedMeshTest : public media_testing::MediaTest {
 protected:
  // A strip of three vertices along X: the first follows bone 0, the last bone 1, the middle
  // one both equally; a fourth vertex has no weights.
  SkinnedMeshTest()
      : root(Create("Sausage")),
        bone0(ActiveScene().CreateGameObject("Bone0", &root.transform())),
        bone1(ActiveScene().CreateGameObject("Bone1", &root.transform())) {
    // The root sits away from the origin so that a bake which confused world and local space would
    // show up: the bones are at x = 9 and x = 11 in the world but at -1 and 1 in the root's space.
    root.transform().SetPosition({10.0f, 0.0f, 0.0f});
    bone0.transform().SetLocalPosition({-1.0f, 0.0f, 0.0f});
    bone1.transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    auto mesh = std::make_shared<Mesh>("Strip");
    mesh->SetPositions(
        {{-1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}});
    mesh->SetNormals({Vector3::Back(), Vector3::Back(), Vector3::Back(), Vector3::Back()});
    mesh->SetIndices({0, 3, 1, 1, 3, 2});
    // Only the weight is set here, so this vertex relies on the default bone index being 0.
    engine::BoneWeight first;
    first.weight = {1.0f, 0.0f, 0.0f, 0.0f};
    engine::BoneWeight both;
    both.boneIndex = {0, 1, 0, 0};
    both.weight = {0.5f, 0.5f, 0.0f, 0.0f};
    engine::BoneWeight last;
    last.boneIndex = {1, 0, 0, 0};
    last.weight = {1.0f, 0.0f, 0.0f, 0.0f};
    mesh->SetBoneWeights({first, both, last, engine::BoneWeight{}});
    renderer = &root.AddComponent<engine::SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    renderer->SetBones({&bone0.transform(), &bone1.transform()});
    // Must come after the bones are placed and assigned, since their current pose becomes the one
    // in which the mesh is undeformed.
    renderer->RecordBindPoses();
  }

  Vector3 Baked(std::size_t vertex) { return baked.Positions().at(vertex); }

  // Members are initialised in declaration order, so the root has to stay above the bones, which
  // are created under its transform.
  engine::GameObject& root;
  engine::GameObject& bone0;
  engine::GameObject& bone1;
  engine::SkinnedMeshRenderer* renderer = nullptr;
  Mesh baked;
};

TEST_F(SkinnedMeshTest, BindPoseBakesTheMeshAsItIs) {
  renderer->BakeMesh(baked);
  EXPECT_EQ(baked.Positions().size(), 4u);
  for (std::size_t v = 0; v < 4; ++v) {
    EXPECT_TRUE(Vector3::ApproxEqual(Baked(v), renderer->SharedMesh()->Positions()[v], 1e-5f));
  }
  EXPECT_EQ(baked.Indices(), renderer->SharedMesh()->Indices());
  // The baked vertices already include the bones' effect, so the result carries no weights that
  // could deform it a second time.
  EXPECT_TRUE(baked.BoneWeights().empty());
}

TEST_F(SkinnedMeshTest, BakedMeshFollowsItsMovedBones) {
  // Bone 1 rises by 2. The last vertex follows it fully to y = 2, and the middle one blends 0.5 *
  // 0 + 0.5 * 2 = 1.
  bone1.transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
  renderer->BakeMesh(baked);
  EXPECT_TRUE(Vector3::ApproxEqual(Baked(0), {-1.0f, 0.0f, 0.0f}));
  EXPECT_TRUE(Vector3::ApproxEqual(Baked(1), {0.0f, 1.0f, 0.0f})) << "half of each bone";
  EXPECT_TRUE(Vector3::ApproxEqual(Baked(2), {1.0f, 2.0f, 0.0f}));
  EXPECT_TRUE(Vector3::ApproxEqual(Baked(3), {0.0f, 1.0f, 0.0f})) << "no weights: unmoved";
  EXPECT_TRUE(Vector3::ApproxEqual(baked.LocalBounds().Max(), {1.0f, 2.0f, 0.0f}));

  // Turning bone 0 a quarter about Y swings its vertex and its normal around the bone.
  bone0.transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
  bone0.transform().SetLocalPosition({-1.0f, 0.0f, 0.0f});
  renderer->BakeMesh(baked);
  // This vertex lies exactly on bone 0's pivot, so the turn leaves its position alone. The normal
  // shows the rotation instead, going from back (-Z) to left (-X).
  EXPECT_TRUE(Vector3::ApproxEqual(Baked(0), {-1.0f, 0.0f, 0.0f}, 1e-5f));
  EXPECT_TRUE(Vector3::ApproxEqual(baked.Normals()[0], Vector3::Left(), 1e-5f))
      << baked.Normals()[0];
}

TEST_F(SkinnedMeshTest, MovingTheWholeObjectLeavesTheBakedShapeInItsOwnSpace) {
  root.transform().SetPositionAndRotation({-4.0f, 3.0f, 1.0f},
                                          engine::Quaternion::Euler(0.0f, 45.0f, 0.0f));
  // The bones are children of the root and move with it, so the root's own movement must cancel
  // out of the bake. The looser tolerance leaves room for rounding through the rotated transforms.
  renderer->BakeMesh(baked);
  for (std::size_t v = 0; v < 4; ++v) {
    EXPECT_TRUE(Vector3::ApproxEqual(Baked(v), renderer->SharedMesh()->Positions()[v], 1e-4f));
  }
}

TEST_F(SkinnedMeshTest, DestroyedBoneLeavesItsVerticesWhereTheMeshHasThem) {
  // Moving the bone before destroying it separates the two outcomes: y = 2 would mean the old pose
  // was still in use, and y = 0 means the vertex fell back to the mesh's position.
  bone1.transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
  engine::Destroy(bone1);
  // Destruction is checked after a frame has run, when the renderer's slot must read null instead
  // of pointing at the dead transform.
  Tick();
  EXPECT_EQ(renderer->Bones()[1], nullptr);
  renderer->BakeMesh(baked);
  EXPECT_TRUE(Vector3::ApproxEqual(Baked(2), {1.0f, 0.0f, 0.0f}));
}

TEST_F(SkinnedMeshTest, RebakingKeepsTheTargetsStorage) {
  renderer->BakeMesh(baked);
  // An equal data pointer after the second bake shows that the vertex buffer was reused and not
  // reallocated. The version must still rise, because the contents changed in place.
  const Vector3* storage = baked.Positions().data();
  const auto version = baked.Version();
  bone0.transform().SetLocalPosition({-1.0f, 1.0f, 0.0f});
  renderer->BakeMesh(baked);
  EXPECT_EQ(baked.Positions().data(), storage);
  EXPECT_GT(baked.Version(), version);
}

class RendererTest : public media_testing::MediaTest {};

TEST_F(RendererTest, MaterialsSwapAndBoundsFollowTheObject) {
  auto& renderer = Create("Ad").AddComponent<engine::MeshRenderer>();
  EXPECT_EQ(renderer.SharedMaterial(), nullptr);
  auto normal = std::make_shared<engine::Material>("Ad01");
  auto prank = std::make_shared<engine::Material>("Ad01Anomaly");
  renderer.SetSharedMaterials({normal, normal});
  // The single-material setter replaces slot 0 and leaves the second slot as it was.
  renderer.SetSharedMaterial(prank);
  EXPECT_EQ(renderer.SharedMaterials(), (std::vector<engine::MaterialPtr>{prank, normal}));

  renderer.SetSharedMesh(std::make_shared<Mesh>(Primitives::Cube()));
  renderer.transform().SetPosition({0.0f, 2.0f, 0.0f});
  renderer.transform().SetLocalScale({2.0f, 1.0f, 1.0f});
  renderer.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  // The cube's half size of 0.5 doubles to 1 along X, and the quarter turn about Y carries that
  // long side onto Z. The world box is therefore 0.5, 0.5, 1.
  const engine::Bounds b = renderer.WorldBounds();
  EXPECT_TRUE(Vector3::ApproxEqual(b.center, {0.0f, 2.0f, 0.0f}, 1e-5f));
  EXPECT_TRUE(Vector3::ApproxEqual(b.extents, {0.5f, 0.5f, 1.0f}, 1e-5f)) << b.extents;
}

TEST_F(RendererTest, MainCameraIsTheFirstEnabledTaggedOne) {
  EXPECT_EQ(engine::Camera::Main(), nullptr);
  auto& untagged = Create("Security").AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::Main(), nullptr);
  engine::GameObject& firstObject = Create("Head");
  firstObject.SetTag(engine::Camera::kMainCameraTag);
  auto& first = firstObject.AddComponent<engine::Camera>();
  engine::GameObject& secondObject = Create("Spare");
  secondObject.SetTag(engine::Camera::kMainCameraTag);
  auto& second = secondObject.AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::Main(), &first);
  // Disabling the component and deactivating its object both take a camera out of the choice, so
  // Main moves on to the second one and then to null, although the untagged camera is still
  // enabled.
  first.SetEnabled(false);
  EXPECT_EQ(engine::Camera::Main(), &second);
  secondObject.SetActive(false);
  EXPECT_EQ(engine::Camera::Main(), nullptr);
  // A field of view of 500 is clamped to 179 degrees. The far plane is limited by the near plane
  // in a similar way and must stay beyond it.
  untagged.SetFieldOfView(500.0f);
  EXPECT_FLOAT_EQ(untagged.FieldOfView(), 179.0f);
  untagged.SetFarClipPlane(0.1f);
  EXPECT_GT(untagged.FarClipPlane(), untagged.NearClipPlane());
}

}  // namespace

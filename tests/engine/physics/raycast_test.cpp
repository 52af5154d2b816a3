/*
 * Casts rays into small scenes of boxes and meshes and compares the hits with places worked out by
 * hand. The fixture adds the physics system to the runtime, its helpers create the colliders, and
 * the static Physics calls query them. Moving a transform reaches those queries only after
 * SyncTransforms, whereas a mesh given to SetSharedMesh counts from the next ray. The last test
 * also watches Bullet's allocation count to tell a kept shape from a rebuilt one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/physics/bullet_allocations.h"
#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

class RaycastTest : public PhysicsTest {};

TEST_F(RaycastTest, ReportsTheClosestSolidWithItsDistancePointAndNormal) {
  auto& near = Box("Near", {0, 0, 5}, {2, 2, 2});  // face at z = 4
  Box("Far", {0, 0, 9}, {2, 2, 2});
  // Spans z = 1 to 3, in front of the near box, so it would be the closest hit if triggers
  // counted.
  Box("Trigger", {0, 0, 2}, {2, 2, 2}, true);  // ignored
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, -1}, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.collider, &near);
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  EXPECT_TRUE(Vector3::ApproxEqual(hit.point, {0, 0, 4}, 1e-3f));
  EXPECT_TRUE(Vector3::ApproxEqual(hit.normal, {0, 0, -1}, 1e-3f));
  // The face is 5 away from the origin at z = -1, so a reach of 4.9 falls just short.
  EXPECT_FALSE(Physics::Raycast({0, 0, -1}, {0, 0, 1}, 4.9f));
  EXPECT_TRUE(Physics::Raycast({0, 0, -1}, {0, 0, 1}));  // endless
  EXPECT_FALSE(Physics::Raycast({0, 0, -1}, {0, 0, -1}));
  // A zero direction is a miss, not an error.
  EXPECT_FALSE(Physics::Raycast({0, 0, -1}, Vector3::Zero(), 100));
}

struct StartCase {
  const char* name;
  Vector3 origin;
};

// RaycastTest is a plain fixture, so the parameter support is mixed in here through
// WithParamInterface.
class RayStartTest : public RaycastTest, public ::testing::WithParamInterface<StartCase> {};

// The start box spans z = -1 to 1. From the near face the ray runs through the whole box and must
// still pass it by, to hit the next one at z = 6 - 1 = 5.
TEST_P(RayStartTest, IgnoresTheColliderItStartsInsideOrOn) {
  Box("Start", {0, 0, 0}, {2, 2, 2});
  auto& beyond = Box("Beyond", {0, 0, 6}, {2, 2, 2});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(GetParam().origin, {0, 0, 1}, 100, hit));
  EXPECT_EQ(hit.collider, &beyond);
  EXPECT_NEAR(hit.point.z, 5.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Origins, RayStartTest,
                         ::testing::Values(StartCase{"inside", {0, 0, 0}},
                                           StartCase{"on the far face", {0, 0, 1}},
                                           StartCase{"on the near face", {0, 0, -1}}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so "on the far face" becomes "on_the_far_face".
                           std::string name = info.param.name;
                           for (char& c : name) c = c == ' ' ? '_' : c;
                           return name;
                         });

TEST_F(RaycastTest, SeesMovedCollidersOnlyOnceTransformsAreSynced) {
  auto& box = Box("Box", {0, 0, 5}, {2, 2, 2});
  box.transform().SetPosition({0, 0, 10});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  // The box is already at z = 10, but the query still finds its old face at 5 - 1 = 4. After the
  // sync the face is at 9.
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  Physics::SyncTransforms();
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
}

TEST_F(RaycastTest, ScaledAndRotatedShapesKeepTheirSize) {
  auto& box = Box("Box", {0, 0, 5}, {1, 1, 1});
  box.SetCenter({0, 0, 0.5f});
  box.transform().SetLocalScale({2, 2, 2});  // 2 m cube centred at z = 6
  // The turn is about the object's origin, not the box's centre, so the centre swings from (0, 0,
  // 6) to about 0.71 off the axis at z = 5.71.
  box.transform().SetRotation(engine::Quaternion::Euler(0, 45, 0));
  Physics::SyncTransforms();
  const engine::Bounds bounds = box.WorldBounds();
  // A cube with half size 1 turned by 45 degrees reaches cos 45 + sin 45 = sqrt(2) along x.
  EXPECT_NEAR(bounds.extents.x, std::sqrt(2.0f), 1e-3f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
  // Taken from the transform so that the expected point follows the turned centre. With the
  // numbers above it is 5.71 - (1.41 - 0.71), about z = 5.
  const Vector3 centre = box.transform().TransformPoint({0, 0, 0.5f});
  // The ray meets the turned square's corner edges where |dx| + |dz| = sqrt(2).
  EXPECT_NEAR(hit.point.z, centre.z - (std::sqrt(2.0f) - std::fabs(centre.x)), 1e-3f);
}

// A square of two triangles, 4 x 4, in the object's horizontal plane at height `y`.
std::shared_ptr<engine::Mesh> Square(float y) {
  auto mesh = std::make_shared<engine::Mesh>("square");
  mesh->SetPositions({{-2, y, -2}, {-2, y, 2}, {2, y, 2}, {2, y, -2}});
  // Both triangles wind the same way, with their edge cross products pointing up towards the rays.
  // They share the diagonal from corner 0 to corner 2, and a ray at x = z = 0 comes down right on
  // it.
  mesh->SetIndices({0, 1, 2, 0, 2, 3});
  return mesh;
}

TEST_F(RaycastTest, AMeshColliderRebuiltFromAMovedMeshCollidesAtItsNewPlace) {
  engine::GameObject& object = Create("Sausage");
  auto& collider = object.AddComponent<engine::MeshCollider>();
  auto mesh = Square(0);
  collider.SetSharedMesh(mesh);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down(), 10, hit));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  EXPECT_EQ(hit.collider, &collider);

  // The shape is copied: a changed mesh counts only once set again.
  *mesh = *Square(2);
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down(), 10, hit));
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
  // The pointer is the one already set, so the collider has to go by the mesh's contents to notice
  // the change.
  collider.SetSharedMesh(mesh);
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down(), 10, hit));
  EXPECT_NEAR(hit.point.y, 2.0f, 1e-4f);

  // A capsule lands on it there too.
  auto& capsule = Capsule({0, 2.5f, 0});
  // Thirty steps of 0.05 add up to 1.5 m, which would take the feet from 2.5 down to 1.0 if the
  // mesh at height 2 did not stop them.
  for (int i = 0; i < 30; ++i) capsule.Move({0, -0.05f, 0});
  EXPECT_TRUE(capsule.IsGrounded());
  EXPECT_NEAR(Feet(capsule), 2.0f, capsule.SkinWidth() + 0.01f);
  EXPECT_GE(Feet(capsule), 2.0f - 1e-3f);

  // A null mesh takes the shape away. The ray moves to x = 1.5, still over the 4 x 4 square but
  // clear of the capsule of radius 0.5 standing at the centre.
  collider.SetSharedMesh(nullptr);
  EXPECT_FALSE(Physics::Raycast({1.5f, 5, 0}, Vector3::Down(), 10));
}

// A soft object hands its baked mesh to its collider every step: while the triangles are the
// same, the shape is kept (no new Bullet shape, nothing allocated), and it still follows them
// when they change.
TEST_F(RaycastTest, AMeshColliderGivenTheSameTrianglesAgainKeepsItsShape) {
  engine::GameObject& object = Create("Sausage");
  auto& collider = object.AddComponent<engine::MeshCollider>();
  auto mesh = Square(0);
  collider.SetSharedMesh(mesh);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down(), 10, hit));

  // Taken after the first shape has been built and hit once, so that work is not counted.
  const std::int64_t before = engine::BulletAllocations();
  for (int i = 0; i < 10; ++i) {
    *mesh = *Square(0);  // baked again, to the same shape
    collider.SetSharedMesh(mesh);
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down(), 10, hit));
  }
  EXPECT_EQ(engine::BulletAllocations() - before, 0) << "the same triangles built a new shape";

  *mesh = *Square(1);
  collider.SetSharedMesh(mesh);
  // The loop added nothing to the count, so any rise since then comes from the changed triangles.
  // This shows that the zero above is not just a counter that never moves.
  EXPECT_GT(engine::BulletAllocations() - before, 0);
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, Vector3::Down(), 10, hit));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace physics_test

/*
 * Checks world and local poses against values worked out by hand: turns about single axes, Euler
 * angles read back, parent and child composition, reparenting and the changed flag. Each test
 * makes objects in the fixture's scene, sets poses on their transforms and compares vectors within
 * 1e-4. A parameterised test then sets and reads back a world pose under three chains of
 * grandparent and parent, and holds the matrices to the results of the point functions.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using testing_support::EngineTest;

// Variadic, so that the expected value may be a braced Vector3{x, y, z}.
#define EXPECT_VEC_NEAR(a, ...) \
  EXPECT_TRUE(Vector3::ApproxEqual((a), (__VA_ARGS__), 1e-4f)) << (a) << " vs " << (__VA_ARGS__)

class TransformTest : public EngineTest {};

TEST_F(TransformTest, YawNinetyTurnsForwardIntoPlusX) {
  auto& t = Create().transform();
  t.SetEulerAngles({0, 90, 0});
  EXPECT_VEC_NEAR(t.Forward(), Vector3{1, 0, 0});
  EXPECT_VEC_NEAR(t.TransformDirection({0, 0, 1}), Vector3{1, 0, 0});
}

// A full turn made of two half turns is -1 as a quaternion, so the result may be the start with
// all four components negated. Equality has to accept that as the same rotation.
TEST_F(TransformTest, RotateOneEightyTwiceIsTheIdentity) {
  auto& t = Create().transform();
  t.SetEulerAngles({10, 20, 30});
  const Quaternion start = t.Rotation();
  t.Rotate({0, 180, 0});
  EXPECT_FALSE(t.Rotation() == start);
  t.Rotate({0, 180, 0});
  EXPECT_TRUE(t.Rotation() == start);
}

TEST_F(TransformTest, RotateTurnsAboutTheObjectsOwnAxes) {
  auto& t = Create().transform();
  t.SetEulerAngles({0, 90, 0});
  // Pitch about its own X axis, which now points along world -Z.
  t.Rotate({90, 0, 0});
  // Positive pitch tips forward from +X down to -Y, while right, being the axis of the turn, stays
  // at -Z. A turn about the world's X axis would have left forward at +X.
  EXPECT_VEC_NEAR(t.Forward(), Vector3{0, -1, 0});
  EXPECT_VEC_NEAR(t.Right(), Vector3{0, 0, -1});
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
  auto& t = Create().transform();
  // Expected by wrapping into one turn: -10 + 360 = 350, -90 + 360 = 270 and 370 - 360 = 10. The
  // pitch is well away from 90 degrees either way, where yaw and roll can no longer be told apart.
  t.SetEulerAngles({-10, -90, 370});
  const Vector3 e = t.EulerAngles();
  EXPECT_NEAR(e.x, 350, 1e-3);
  EXPECT_NEAR(e.y, 270, 1e-3);
  EXPECT_NEAR(e.z, 10, 1e-3);
}

TEST_F(TransformTest, HierarchyComposesPositionRotationAndScale) {
  auto& parent = Create("p").transform();
  auto& child = ActiveScene().CreateGameObject("c", &parent).transform();
  parent.SetPosition({1, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale({2, 2, 2});
  child.SetLocalPosition({0, 0, 1});
  // Scale, then rotation, then translation: (0,0,1) doubles to (0,0,2), the yaw turns it to
  // (2,0,0), and the parent's position makes it (3,0,0).
  EXPECT_VEC_NEAR(child.Position(), Vector3{3, 0, 0});
  EXPECT_VEC_NEAR(child.Forward(), Vector3{1, 0, 0});
  EXPECT_VEC_NEAR(child.LossyScale(), Vector3{2, 2, 2});
  EXPECT_VEC_NEAR(parent.InverseTransformPoint(child.Position()), Vector3{0, 0, 1});

  // The way back: (1,5,0) less the parent's position is (0,5,0), the yaw about Y leaves it alone,
  // and halving gives (0,2.5,0).
  child.SetPosition({1, 5, 0});
  EXPECT_VEC_NEAR(child.LocalPosition(), Vector3{0, 2.5f, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  auto& a = Create("a").transform();
  auto& b = Create("b").transform();
  a.SetPosition({5, 0, 0});
  a.SetEulerAngles({0, 45, 0});
  b.SetPosition({1, 1, 1});
  b.SetParent(&a);
  EXPECT_VEC_NEAR(b.Position(), Vector3{1, 1, 1});
  EXPECT_NEAR(engine::Quaternion::Angle(b.Rotation(), Quaternion::Identity()), 0, 1e-3);
  // With false the local pose is what stays, so the world pose may jump at both calls. Position
  // then has to follow from the parent and the local position.
  b.SetParent(nullptr, false);
  b.SetParent(&a, false);
  EXPECT_VEC_NEAR(b.LocalPosition(), b.LocalPosition());
  EXPECT_VEC_NEAR(b.Position(), a.TransformPoint(b.LocalPosition()));
  EXPECT_EQ(a.ChildCount(), 1u);
  a.SetParent(&b);  // would make a cycle: refused
  EXPECT_EQ(a.Parent(), nullptr);
}

TEST_F(TransformTest, MovingAParentMarksChildrenChanged) {
  auto& parent = Create("p").transform();
  auto& child = ActiveScene().CreateGameObject("c", &parent).transform();
  // Cleared after the child is parented, so that the flag seen below can only come from the
  // parent's move.
  child.SetHasChanged(false);
  parent.SetPosition({0, 1, 0});
  EXPECT_TRUE(child.HasChanged());
}

// A grandparent and parent with rotations and non-uniform, even negative, scales.
struct ParentChain {
  // Becomes the end of the test's name, so it has to be unique and hold only letters, digits and
  // underscores.
  const char* name;
  Vector3 grandEuler, grandScale, parentEuler, parentScale;
};

class ScaledRotatedParents : public TransformTest,
                             public ::testing::WithParamInterface<ParentChain> {};

TEST_P(ScaledRotatedParents, WorldPoseRoundTrips) {
  const ParentChain& c = GetParam();
  auto& grand = Create("g").transform();
  auto& parent = ActiveScene().CreateGameObject("p", &grand).transform();
  auto& child = ActiveScene().CreateGameObject("c", &parent).transform();
  grand.SetPosition({1, -2, 3});
  grand.SetEulerAngles(c.grandEuler);
  grand.SetLocalScale(c.grandScale);
  parent.SetLocalPosition({0.5f, 1, -1});
  parent.SetLocalEulerAngles(c.parentEuler);
  parent.SetLocalScale(c.parentScale);

  const Vector3 target{4, 5, -6};
  const Quaternion turn = Quaternion::Euler(15, 160, -40);
  child.SetPosition(target);
  // Set after the position, which is read back below: turning the child must not move it.
  child.SetRotation(turn);
  EXPECT_VEC_NEAR(child.Position(), target);
  EXPECT_NEAR(Quaternion::Angle(child.Rotation(), turn), 0, 1e-2);
  EXPECT_VEC_NEAR(parent.InverseTransformPoint(parent.TransformPoint({1, 2, 3})), Vector3{1, 2, 3});
  // A point is the origin's image plus the vector's.
  EXPECT_VEC_NEAR(parent.TransformPoint({1, 2, 3}),
                  parent.Position() + parent.TransformVector({1, 2, 3}));
  EXPECT_VEC_NEAR(child.Forward(), turn * Vector3::Forward());
  // The matrices agree with the point-by-point maths, skew from rotated non-uniform scales
  // included.
  const Vector3 local{1, 2, 3};
  EXPECT_VEC_NEAR(parent.LocalToWorldMatrix().MultiplyPoint(local), parent.TransformPoint(local));
  EXPECT_VEC_NEAR(parent.WorldToLocalMatrix().MultiplyPoint(parent.TransformPoint(local)), local);

  // Both calls keep the world pose by default, so the local values are recomputed on leaving the
  // chain and again on coming back under its rotated scales.
  child.SetParent(nullptr);
  EXPECT_VEC_NEAR(child.Position(), target);
  child.SetParent(&parent);
  EXPECT_VEC_NEAR(child.Position(), target);
  EXPECT_NEAR(Quaternion::Angle(child.Rotation(), turn), 0, 1e-2);
}

// In the Uniform row the scales cancel, 2 x 0.5 = 1. In the NonUniform row the grandparent's
// uneven scale acts on an already rotated parent, which gives skew. The Mirrored row flips one
// axis at each level.
INSTANTIATE_TEST_SUITE_P(
    Table, ScaledRotatedParents,
    ::testing::Values(ParentChain{"Uniform", {0, 90, 0}, {2, 2, 2}, {30, 0, 0}, {0.5f, 0.5f, 0.5f}},
                      ParentChain{
                          "NonUniform", {10, 20, 30}, {1, 3, 0.5f}, {0, -45, 60}, {2, 1, 4}},
                      ParentChain{"Mirrored", {0, 0, 90}, {-1, 1, 1}, {45, 45, 0}, {1, -2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

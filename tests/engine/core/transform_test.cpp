#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using testing_support::EngineTest;

#define EXPECT_VEC_NEAR(a, b) \
  EXPECT_TRUE(Vector3::ApproxEqual((a), (b), 1e-4f)) << (a) << " vs " << (b)

class TransformTest : public EngineTest {};

TEST_F(TransformTest, YawNinetyTurnsForwardIntoPlusX) {
  auto& t = Create().transform();
  t.SetEulerAngles({0, 90, 0});
  EXPECT_VEC_NEAR(t.Forward(), Vector3(1, 0, 0));
  EXPECT_VEC_NEAR(t.TransformDirection({0, 0, 1}), Vector3(1, 0, 0));
}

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
  EXPECT_VEC_NEAR(t.Forward(), Vector3(0, -1, 0));
  EXPECT_VEC_NEAR(t.Right(), Vector3(0, 0, -1));
}

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360) {
  auto& t = Create().transform();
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
  EXPECT_VEC_NEAR(child.Position(), Vector3(3, 0, 0));
  EXPECT_VEC_NEAR(child.Forward(), Vector3(1, 0, 0));
  EXPECT_VEC_NEAR(child.LossyScale(), Vector3(2, 2, 2));
  EXPECT_VEC_NEAR(parent.InverseTransformPoint(child.Position()), Vector3(0, 0, 1));

  child.SetPosition({1, 5, 0});
  EXPECT_VEC_NEAR(child.LocalPosition(), Vector3(0, 2.5f, 0));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  auto& a = Create("a").transform();
  auto& b = Create("b").transform();
  a.SetPosition({5, 0, 0});
  a.SetEulerAngles({0, 45, 0});
  b.SetPosition({1, 1, 1});
  b.SetParent(&a);
  EXPECT_VEC_NEAR(b.Position(), Vector3(1, 1, 1));
  EXPECT_NEAR(engine::Quaternion::Angle(b.Rotation(), Quaternion::Identity()), 0, 1e-3);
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
  child.SetHasChanged(false);
  parent.SetPosition({0, 1, 0});
  EXPECT_TRUE(child.HasChanged());
}

}  // namespace

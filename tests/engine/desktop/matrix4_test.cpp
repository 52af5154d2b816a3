#include "engine/desktop/matrix4.h"

#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::Vector3;
using engine::desktop::Matrix4;

struct ProjectionCase {
  const char* what;
  Vector3 cameraPosition;
  Vector3 cameraEuler;
  Vector3 world;
  float ndcX, ndcY;  // expected signs (or 0 for the centre)
};

class CameraProjection : public ::testing::TestWithParam<ProjectionCase> {};

// The room is left-handed (+Z forward, +X right, +Y up): what lies right of and above the view
// direction must land right of and above the screen centre.
TEST_P(CameraProjection, PutsThingsWhereTheCameraSeesThem) {
  const ProjectionCase& c = GetParam();
  const Matrix4 vp = Matrix4::Perspective(60, 16.0f / 9.0f, 0.1f, 100.0f) *
                     Matrix4::View(c.cameraPosition, Quaternion::Euler(c.cameraEuler));
  float w = 0;
  const Vector3 ndc = vp.Project(c.world, &w);
  EXPECT_GT(w, 0.0f) << c.what << ": in front of the camera";
  auto sign = [](float v) { return std::abs(v) < 1e-4f ? 0.0f : (v > 0 ? 1.0f : -1.0f); };
  EXPECT_EQ(sign(ndc.x), c.ndcX) << c.what;
  EXPECT_EQ(sign(ndc.y), c.ndcY) << c.what;
  EXPECT_GT(ndc.z, -1.0f);
  EXPECT_LT(ndc.z, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CameraProjection,
    ::testing::Values(ProjectionCase{"ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 5}, 0, 0},
                      ProjectionCase{"right", {0, 0, 0}, {0, 0, 0}, {1, 0, 5}, 1, 0},
                      ProjectionCase{"above", {0, 0, 0}, {0, 0, 0}, {0, 1, 5}, 0, 1},
                      // Yaw 90 turns the view to +X: +Z is then on the left.
                      ProjectionCase{"yawed", {0, 0, 0}, {0, 90, 0}, {5, 0, 1}, -1, 0},
                      // Positive pitch looks down: a point ahead at eye height is above centre.
                      ProjectionCase{"pitched", {0, 2, 0}, {20, 0, 0}, {0, 2, 5}, 0, 1},
                      ProjectionCase{"moved", {3, 1, -2}, {0, 0, 0}, {3, 1, 4}, 0, 0}));

TEST(Matrix4, DepthSpansNearToFar) {
  const Matrix4 p = Matrix4::Perspective(60, 1, 0.5f, 50);
  EXPECT_NEAR(p.Project({0, 0, 0.5f}).z, -1.0f, 1e-5f);
  EXPECT_NEAR(p.Project({0, 0, 50}).z, 1.0f, 1e-5f);
}

TEST(Matrix4, TrsAgreesWithTheTransformMaths) {
  const Quaternion q = Quaternion::Euler(10, 40, -25);
  const Vector3 t{1, 2, 3}, s{2, 0.5f, 3}, p{0.3f, -1, 2};
  const Vector3 expected = t + q * Vector3::Scale(s, p);
  EXPECT_TRUE(Vector3::ApproxEqual(Matrix4::TRS(t, q, s).MultiplyPoint(p), expected, 1e-5f));
  // The view undoes the camera's pose.
  const Matrix4 view = Matrix4::View(t, q);
  EXPECT_TRUE(Vector3::ApproxEqual(view.MultiplyPoint(t + q * p), p, 1e-5f));
}

TEST(Matrix4, PixelsMapToClipSpaceWithYDown) {
  const Matrix4 o = Matrix4::OrthographicPixels(200, 100);
  EXPECT_TRUE(Vector3::ApproxEqual(o.MultiplyPoint({0, 0, 0}), {-1, 1, 0}));
  EXPECT_TRUE(Vector3::ApproxEqual(o.MultiplyPoint({200, 100, 0}), {1, -1, 0}));
}

}  // namespace

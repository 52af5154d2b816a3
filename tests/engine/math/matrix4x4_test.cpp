/*
 * Checks the 4x4 matrices by sending known points through them and comparing where they land,
 * rather than by comparing elements; only the storage order test looks at raw data. Projection and
 * view are tested together against expected screen directions, TRS against the same transform done
 * with quaternion and vector operations, and the affine inverse by round trips. Two of the tests
 * run over tables of named cases.
 */
#include "engine/math/matrix4x4.h"

#include <gtest/gtest.h>

#include <string>

#include "math_test_helpers.h"
#include "tests/support/case_name.h"

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::test::Vec3Near;

// The name labels failures and also feeds the generated test name, so it must differ between rows.
// Angles are in degrees.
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
  // The matrix on the right acts first: the view brings the world point into camera space, then
  // the projection maps it to clip space.
  const Matrix4x4 vp = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.1f, 100.0f) *
                       Matrix4x4::View(c.cameraPosition, Quaternion::Euler(c.cameraEuler));
  float w = 0;
  const Vector3 ndc = vp.Project(c.world, &w);
  // A negative w would flip the signs of x and y in the perspective divide, and the direction
  // checks below could then pass or fail for the wrong reason.
  EXPECT_GT(w, 0.0f) << c.what << ": in front of the camera";
  // Trigonometric rounding leaves tiny values where zero is meant, so anything under 1e-4 counts
  // as centred.
  auto sign = [](float v) { return std::abs(v) < 1e-4f ? 0.0f : (v > 0 ? 1.0f : -1.0f); };
  EXPECT_EQ(sign(ndc.x), c.ndcX) << c.what;
  EXPECT_EQ(sign(ndc.y), c.ndcY) << c.what;
  EXPECT_GT(ndc.z, -1.0f);
  EXPECT_LT(ndc.z, 1.0f);
}

// In the yawed row the point ends up 5 ahead and 1 to the left. In the pitched row it lies about 5
// * sin(20) = 1.7 above the view axis. In the moved row, subtracting the camera position leaves
// (0, 0, 6), straight ahead.
INSTANTIATE_TEST_SUITE_P(
    Table, CameraProjection,
    ::testing::Values(ProjectionCase{"ahead", {0, 0, 0}, {0, 0, 0}, {0, 0, 5}, 0, 0},
                      ProjectionCase{"right", {0, 0, 0}, {0, 0, 0}, {1, 0, 5}, 1, 0},
                      ProjectionCase{"above", {0, 0, 0}, {0, 0, 0}, {0, 1, 5}, 0, 1},
                      // Yaw 90 turns the view to +X: +Z is then on the left.
                      ProjectionCase{"yawed", {0, 0, 0}, {0, 90, 0}, {5, 0, 1}, -1, 0},
                      // Positive pitch looks down: a point ahead at eye height is above centre.
                      ProjectionCase{"pitched", {0, 2, 0}, {20, 0, 0}, {0, 2, 5}, 0, 1},
                      ProjectionCase{"moved", {3, 1, -2}, {0, 0, 0}, {3, 1, 4}, 0, 0}),
    [](const ::testing::TestParamInfo<ProjectionCase>& info) {
      return testing_support::CaseName(info.param.what);
    });

TEST(Matrix4x4, DepthSpansNearToFar) {
  // No view matrix is involved, so z is the distance from the camera. The near plane must map to
  // -1 and the far plane to 1, which is OpenGL's default depth range.
  const Matrix4x4 p = Matrix4x4::Perspective(60, 1, 0.5f, 50);
  EXPECT_NEAR(p.Project({0, 0, 0.5f}).z, -1.0f, 1e-5f);
  EXPECT_NEAR(p.Project({0, 0, 50}).z, 1.0f, 1e-5f);
}

TEST(Matrix4x4, TrsAgreesWithTheTransformMaths) {
  const Quaternion q = Quaternion::Euler(10, 40, -25);
  const Vector3 t{1, 2, 3}, s{2, 0.5f, 3}, p{0.3f, -1, 2};
  // The order is scale, then rotation, then translation. Here the scaled point is (0.6, -0.5, 6)
  // before it is turned by q and moved by t. With unequal scale factors, rotating first would give
  // a different point.
  const Vector3 expected = t + q * Vector3::Scale(s, p);
  EXPECT_TRUE(Vector3::ApproxEqual(Matrix4x4::TRS(t, q, s).MultiplyPoint(p), expected, 1e-5f));
  // The view undoes the camera's pose.
  const Matrix4x4 view = Matrix4x4::View(t, q);
  EXPECT_TRUE(Vector3::ApproxEqual(view.MultiplyPoint(t + q * p), p, 1e-5f));
}

TEST(Matrix4x4, PixelsMapToClipSpaceWithYDown) {
  // The origin is the top left corner. x maps to 2x / 200 - 1 and y to 1 - 2y / 100, so pixel
  // (100, 50) would land at the centre.
  const Matrix4x4 o = Matrix4x4::OrthographicPixels(200, 100);
  EXPECT_TRUE(Vector3::ApproxEqual(o.MultiplyPoint({0, 0, 0}), {-1, 1, 0}));
  EXPECT_TRUE(Vector3::ApproxEqual(o.MultiplyPoint({200, 100, 0}), {1, -1, 0}));
}

// OpenGL takes the matrix as sixteen floats, column after column.
TEST(Matrix4x4, DataIsColumnMajor) {
  Matrix4x4 a;
  a(1, 3) = 7;
  a(3, 1) = 9;
  // Element (row, column) sits at column * 4 + row, so (1, 3) is at 13 and (3, 1) at 7. Two
  // different values in mirrored places expose a transposed layout.
  EXPECT_EQ(a.Data()[3 * 4 + 1], 7);
  EXPECT_EQ(a.Data()[1 * 4 + 3], 9);
  // Index 12 is the top of the last column, where the x translation belongs.
  EXPECT_EQ(Matrix4x4::Translation({4, 5, 6}).Data()[12], 4);
}

// The name is used unchanged as the test name suffix, so it must be unique and may contain only
// characters GoogleTest accepts there, which excludes spaces.
struct AffineCase {
  const char* name;
  Vector3 position, euler, scale;
};

class AffineInverse : public ::testing::TestWithParam<AffineCase> {};

TEST_P(AffineInverse, UndoesTheMatrixAndComposesLikeItsParts) {
  const AffineCase& c = GetParam();
  const Quaternion q = Quaternion::Euler(c.euler);
  const Matrix4x4 m = Matrix4x4::TRS(c.position, q, c.scale);
  // Read from right to left, this is the order in which TRS is expected to apply its parts.
  const Matrix4x4 parts =
      Matrix4x4::Translation(c.position) * Matrix4x4::Rotation(q) * Matrix4x4::Scale(c.scale);
  const Matrix4x4 inverse = m.InverseAffine();
  const Matrix4x4 product = m * inverse;
  // The origin isolates the translation, while the other two probes also bring in rotation and
  // scale.
  for (const Vector3 p : {Vector3{0, 0, 0}, Vector3{1, -2, 3}, Vector3{-4, 0.5f, 2}}) {
    EXPECT_TRUE(Vec3Near(parts.MultiplyPoint(p), m.MultiplyPoint(p), 1e-4f)) << c.name;
    EXPECT_TRUE(Vec3Near(inverse.MultiplyPoint(m.MultiplyPoint(p)), p, 1e-4f)) << c.name;
    EXPECT_TRUE(Vec3Near(product.MultiplyPoint(p), p, 1e-4f)) << c.name;
    // Directions have their own multiply function, so the round trip is repeated for it.
    EXPECT_TRUE(Vec3Near(inverse.MultiplyVector(m.MultiplyVector(p)), p, 1e-4f)) << c.name;
  }
}

// Unequal scale means the inverse cannot be had by transposing the rotation part. The mirrored row
// has a scale product of -2, so a negative determinant must be inverted like any other and not be
// taken for singular.
INSTANTIATE_TEST_SUITE_P(
    Table, AffineInverse,
    ::testing::Values(AffineCase{"Identity", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                      AffineCase{"Rigid", {1, 2, 3}, {30, -60, 15}, {1, 1, 1}},
                      AffineCase{"NonUniform", {-5, 0, 2}, {10, 200, 45}, {2, 0.5f, 3}},
                      AffineCase{"Mirrored", {0, 1, 0}, {0, 90, 0}, {-1, 2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Matrix4x4, SingularMatrixInvertsToTheIdentity) {
  // Zero y scale flattens space onto a plane and makes the determinant zero, so no inverse exists.
  // The expected fallback is the full identity: the probe comes back unmoved, without even the
  // translation being undone.
  const Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 45, 0), {1, 0, 1});
  const Matrix4x4 inverse = flat.InverseAffine();
  EXPECT_TRUE(Vec3Near(inverse.MultiplyPoint({3, -1, 2}), {3, -1, 2}));
}

}  // namespace

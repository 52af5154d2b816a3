/*
 * Checks the arithmetic, geometry and motion helpers of the two vector types, partly while
 * compiling and partly in gtest cases. Exact comparison is used where the inputs and results are
 * meant to come out bit for bit, and a tolerance where roots, angles or repeated steps bring in
 * rounding. Tables of cases hold inputs beside expected results, often placed on either side of a
 * threshold. The damping tests run a loop in which each call receives the position and velocity
 * left by the previous one, so both variables must survive from frame to frame.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "math_test_helpers.h"

namespace engine {
namespace {

using test::Vec3Near;

// These compile only while construction, the operators and Cross can be evaluated as constant
// expressions, so losing constexpr on one of them breaks the build instead of failing a test.
static_assert(Vector3{1, 2, 3} + Vector3{1, 1, 1} == Vector3{2, 3, 4});
static_assert(Vector3::Cross(Vector3::Right(), Vector3::Up()) == Vector3::Forward());
static_assert(Vector2{1, 2} * 2.0f == Vector2{2, 4});

TEST(Vector2Test, Arithmetic) {
  const Vector2 a{1.0f, 2.0f};
  const Vector2 b{3.0f, -4.0f};
  EXPECT_EQ(a + b, (Vector2{4.0f, -2.0f}));
  EXPECT_EQ(a - b, (Vector2{-2.0f, 6.0f}));
  EXPECT_EQ(a * 2.0f, (Vector2{2.0f, 4.0f}));
  EXPECT_EQ(2.0f * a, (Vector2{2.0f, 4.0f}));
  EXPECT_EQ(b / 2.0f, (Vector2{1.5f, -2.0f}));
  EXPECT_EQ(-a, (Vector2{-1.0f, -2.0f}));
  // The compound operators run in sequence: (1, 2) + (3, -4) = (4, -2), less (1, 1) is (3, -3),
  // doubled is (6, -6), and divided by 4 is (1.5, -1.5). Each value is exact in binary, so no
  // tolerance is needed.
  Vector2 c = a;
  c += b;
  c -= Vector2{1.0f, 1.0f};
  c *= 2.0f;
  c /= 4.0f;
  EXPECT_EQ(c, (Vector2{1.5f, -1.5f}));
  EXPECT_NE(a, b);
  EXPECT_EQ(Vector2::Dot(a, b), -5.0f);
  EXPECT_EQ(b.Magnitude(), 5.0f);
  EXPECT_EQ(b.SqrMagnitude(), 25.0f);
  // The difference is (-2, 6), so the squared distance is 4 + 36 = 40. Its root is not exact,
  // which is why the expected value comes from Mathf::Sqrt and not from a decimal literal.
  EXPECT_EQ(Vector2::Distance(a, b), Mathf::Sqrt(40.0f));
  EXPECT_EQ(Vector2::Scale(a, b), (Vector2{3.0f, -8.0f}));
}

// The default tolerance is bracketed from both sides: offsets of 5e-6 on both axes lie about
// 7.1e-6 apart and pass, while a single offset of 2e-5 fails. The last check passes its own
// tolerance, 0.2 against a distance of 0.1.
TEST(Vector2Test, ApproxEqualUsesDistance) {
  EXPECT_TRUE(Vector2::ApproxEqual({1.0f, 1.0f}, {1.0f + 5e-6f, 1.0f - 5e-6f}));
  EXPECT_FALSE(Vector2::ApproxEqual({1.0f, 1.0f}, {1.0f + 2e-5f, 1.0f}));
  EXPECT_TRUE(Vector2::ApproxEqual({1.0f, 1.0f}, {1.1f, 1.0f}, 0.2f));
}

TEST(Vector2Test, AngleIsUnsignedDegrees) {
  struct Case {
    Vector2 from, to;
    float degrees;
  };
  // Swapping the arguments keeps the angle at +90, and lengths do not count, as (2, 0) and (5, 0)
  // show. A zero vector has no direction, and the expected answer is 0 and not the NaN that a
  // division by its length would give.
  const std::vector<Case> cases = {
      {Vector2::Right(), Vector2::Up(), 90.0f},
      {Vector2::Up(), Vector2::Right(), 90.0f},
      {Vector2::Right(), Vector2::Left(), 180.0f},
      {{1, 1}, {1, 0}, 45.0f},
      {{2, 0}, {5, 0}, 0.0f},
      {Vector2::Zero(), Vector2::Up(), 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Vector2::Angle(c.from, c.to), c.degrees, 1e-4f) << c.from << " " << c.to;
  }
}

// Lerp holds its factor at 1, so 2.0 yields the end point, while LerpUnclamped runs on to (20,
// 40). MoveTowards lands exactly on the target once the step reaches the distance: 5 is just
// enough for (3, 4), and 50 must not overshoot. Min and Max choose per component, so a result can
// mix both inputs.
TEST(Vector2Test, LerpClampMoveTowards) {
  EXPECT_EQ(Vector2::Lerp({0, 0}, {10, 20}, 0.5f), (Vector2{5, 10}));
  EXPECT_EQ(Vector2::Lerp({0, 0}, {10, 20}, 2.0f), (Vector2{10, 20}));
  EXPECT_EQ(Vector2::LerpUnclamped({0, 0}, {10, 20}, 2.0f), (Vector2{20, 40}));
  EXPECT_TRUE(Vector2::ApproxEqual(Vector2::ClampMagnitude({3, 4}, 1.0f), {0.6f, 0.8f}));
  EXPECT_EQ(Vector2::ClampMagnitude({3, 4}, 10.0f), (Vector2{3, 4}));
  EXPECT_TRUE(Vector2::ApproxEqual(Vector2::MoveTowards({0, 0}, {3, 4}, 1.0f), {0.6f, 0.8f}));
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 5.0f), (Vector2{3, 4}));
  EXPECT_EQ(Vector2::MoveTowards({0, 0}, {3, 4}, 50.0f), (Vector2{3, 4}));
  EXPECT_EQ(Vector2::Min({1, 5}, {3, 2}), (Vector2{1, 2}));
  EXPECT_EQ(Vector2::Max({1, 5}, {3, 2}), (Vector2{3, 5}));
}

// The target is 50 units away, so at 20 units per second the trip takes at least 2.5 s, or 150
// frames. The 3000 frames leave ample time to settle.
TEST(Vector2Test, SmoothDampReachesTargetWithinMaxSpeed) {
  Vector2 v{0, 0};
  Vector2 velocity{};
  const Vector2 target{30, 40};
  const float dt = 1.0f / 60.0f;
  float previousDistance = Vector2::Distance(v, target);
  for (int i = 0; i < 3000; ++i) {
    const Vector2 next = Vector2::SmoothDamp(v, target, velocity, 0.2f, dt, 20.0f);
    // The speed is measured from the actual movement, not from the velocity variable. The 0.1%
    // margin absorbs rounding, and ASSERT ends the test at the first bad frame instead of
    // reporting thousands.
    ASSERT_LE(Vector2::Distance(next, v) / dt, 20.0f * 1.001f);
    const float d = Vector2::Distance(next, target);
    ASSERT_LE(d, previousDistance);
    previousDistance = d;
    v = next;
  }
  EXPECT_TRUE(Vector2::ApproxEqual(v, target, 1e-3f)) << v;
}

struct NormalizeCase {
  Vector3 input;
  Vector3 expected;
};

TEST(VectorTest, NormalizedIsZeroBelowThreshold) {
  // The cases surround a length of 1e-5, at or below which a vector normalizes to zero. The length
  // decides and not a single component: three components of 5e-6 still make only 8.7e-6.
  const std::vector<NormalizeCase> cases = {
      {{0, 0, 0}, {0, 0, 0}},
      {{1e-6f, 0, 0}, {0, 0, 0}},
      {{5e-6f, 5e-6f, 5e-6f}, {0, 0, 0}},  // length 8.7e-6
      {{0, -9e-6f, 0}, {0, 0, 0}},
      {{2e-5f, 0, 0}, {1, 0, 0}},
      {{0, 0, -3}, {0, 0, -1}},
      {{3, 4, 0}, {0.6f, 0.8f, 0}},
  };
  for (const NormalizeCase& c : cases) {
    EXPECT_TRUE(Vec3Near(c.input.Normalized(), c.expected));
    // The in-place form must agree exactly with the copying form, hence no tolerance.
    Vector3 in_place = c.input;
    in_place.Normalize();
    EXPECT_EQ(in_place, c.input.Normalized());
    const Vector2 v2 = c.input.XY();
    const Vector2 n2 = v2.Normalized();
    // Dropping z can move a case to the other side of the threshold: (0, 0, -3) normalizes in
    // three dimensions but leaves (0, 0) here. The expectation is therefore chosen from the 2D
    // length and not from the table.
    if (v2.Magnitude() <= 1e-5f) {
      EXPECT_EQ(n2, Vector2::Zero()) << v2;
    } else {
      EXPECT_NEAR(n2.Magnitude(), 1.0f, 1e-6f) << v2;
    }
  }
}

TEST(Vector3Test, ArithmeticAndIndexing) {
  Vector3 a{1, 2, 3};
  const Vector3 b{-2, 0.5f, 4};
  EXPECT_EQ(a + b, (Vector3{-1, 2.5f, 7}));
  EXPECT_EQ(a - b, (Vector3{3, 1.5f, -1}));
  EXPECT_EQ(a * 2.0f, (Vector3{2, 4, 6}));
  EXPECT_EQ(2.0f * a, (Vector3{2, 4, 6}));
  EXPECT_EQ(a / 2.0f, (Vector3{0.5f, 1, 1.5f}));
  EXPECT_EQ(-a, (Vector3{-1, -2, -3}));
  EXPECT_EQ(Vector3::Dot(a, b), 11.0f);
  EXPECT_EQ(a[0], 1.0f);
  EXPECT_EQ(a[1], 2.0f);
  EXPECT_EQ(a[2], 3.0f);
  // Writing through the index must reach the named field, so y reads 7 afterwards. The sums below
  // start from (1, 7, 3): adding b gives (-1, 7.5, 7), subtracting ones gives (-2, 6.5, 6), and
  // the doubling and halving cancel out.
  a[1] = 7.0f;
  EXPECT_EQ(a.y, 7.0f);
  a += b;
  a -= Vector3{1, 1, 1};
  a *= 2.0f;
  a /= 2.0f;
  EXPECT_EQ(a, (Vector3{-2, 6.5f, 6}));
  EXPECT_EQ(Vector3::Scale({1, 2, 3}, {4, 5, 6}), (Vector3{4, 10, 18}));
  EXPECT_EQ(Vector3::Min({1, 5, -1}, {3, 2, 0}), (Vector3{1, 2, -1}));
  EXPECT_EQ(Vector3::Max({1, 5, -1}, {3, 2, 0}), (Vector3{3, 5, 0}));
  EXPECT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5.0f);
}

TEST(Vector3Test, Vector2Conversions) {
  EXPECT_EQ(Vector3::FromVector2({1, 2}), (Vector3{1, 2, 0}));
  EXPECT_EQ(Vector3::FromVector2({1, 2}, 5.0f), (Vector3{1, 2, 5}));
  EXPECT_EQ((Vector3{1, 2, 3}.XY()), (Vector2{1, 2}));
}

// Each product of two axes in cyclic order gives the third, and swapping the operands flips the
// sign, so Up with Right gives Back.
TEST(Vector3Test, CrossFollowsLeftHandedAxes) {
  EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
  EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right());
  EXPECT_EQ(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up());
  EXPECT_EQ(Vector3::Cross(Vector3::Up(), Vector3::Right()), Vector3::Back());
  const Vector3 a{1, 2, 3};
  const Vector3 b{-4, 0.5f, 2};
  // The product is (2.5, -14, 8.5). Against a that sums to 2.5 - 28 + 25.5 = 0, so it stands at
  // right angles to its inputs.
  const Vector3 c = Vector3::Cross(a, b);
  EXPECT_NEAR(Vector3::Dot(c, a), 0.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Dot(c, b), 0.0f, 1e-5f);
}

TEST(Vector3Test, AngleAndSignedAngle) {
  struct Case {
    Vector3 from, to;
    float unsignedDegrees;
    float signedAboutUp;
  };
  // The sign is taken about Up: turning from Forward to Right is positive, to Left negative. For
  // opposite vectors the cross product vanishes and offers no sign, and the expected result is
  // +180.
  const std::vector<Case> cases = {
      {Vector3::Forward(), Vector3::Right(), 90.0f, 90.0f},
      {Vector3::Forward(), Vector3::Left(), 90.0f, -90.0f},
      {Vector3::Forward(), {1, 0, 1}, 45.0f, 45.0f},
      {Vector3::Forward(), Vector3::Back(), 180.0f, 180.0f},
      {{0, 0, 2}, {0, 0, 7}, 0.0f, 0.0f},
      {Vector3::Zero(), Vector3::Up(), 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.unsignedDegrees, 1e-4f) << c.from << c.to;
    EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, Vector3::Up()), c.signedAboutUp, 1e-4f)
        << c.from << c.to;
  }
  // Precision for nearly parallel vectors, where acos(dot) would read 0.
  EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1e-4f, 0}), 1e-4f * Mathf::Rad2Deg, 1e-7f);
}

TEST(Vector3Test, ProjectProjectOnPlaneReflect) {
  const Vector3 v{3, 4, 5};
  // The axis need not have unit length: the dot product 8 over the squared length 4 gives 2, and
  // twice (0, 2, 0) is (0, 4, 0). A zero axis gives a zero projection instead of a division by
  // zero.
  EXPECT_EQ(Vector3::Project(v, {0, 2, 0}), (Vector3{0, 4, 0}));
  EXPECT_EQ(Vector3::Project(v, Vector3::Zero()), Vector3::Zero());
  EXPECT_EQ(Vector3::ProjectOnPlane(v, {0, 2, 0}), (Vector3{3, 0, 5}));
  const Vector3 n{1, 1, 0};
  EXPECT_TRUE(Vec3Near(Vector3::Project(v, n), {3.5f, 3.5f, 0}));
  // The two parts must add up to the input: (3.5, 3.5, 0) + (-0.5, 0.5, 5) = (3, 4, 5).
  EXPECT_TRUE(Vec3Near(Vector3::Project(v, n) + Vector3::ProjectOnPlane(v, n), v));
  EXPECT_NEAR(Vector3::Dot(Vector3::ProjectOnPlane(v, n), n), 0.0f, 1e-5f);
  EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::Up()), (Vector3{1, 1, 0}));
  EXPECT_EQ(Vector3::Reflect({0, 0, 2}, Vector3::Back()), (Vector3{0, 0, -2}));
}

TEST(Vector3Test, LerpClampMagnitudeMoveTowards) {
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), (Vector3{1, 2, 3}));
  EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, -1.0f), (Vector3{0, 0, 0}));
  EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, -1.0f), (Vector3{-2, -4, -6}));
  EXPECT_TRUE(Vec3Near(Vector3::ClampMagnitude({0, 3, 4}, 2.5f), {0, 1.5f, 2}));
  EXPECT_EQ(Vector3::ClampMagnitude({0, 3, 4}, 5.0f), (Vector3{0, 3, 4}));

  struct Case {
    Vector3 current, target;
    float maxDelta;
    Vector3 expected;
  };
  // A step below, equal to and above the distance is covered, and also a start that already sits
  // on its target, where the direction has zero length.
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 0, 10}, 3.0f, {0, 0, 3}},   {{0, 0, 0}, {0, 0, 10}, 10.0f, {0, 0, 10}},
      {{0, 0, 0}, {0, 0, 10}, 11.0f, {0, 0, 10}}, {{1, 1, 1}, {1, 1, 1}, 1.0f, {1, 1, 1}},
      {{0, 0, 0}, {0, 3, 4}, 2.5f, {0, 1.5f, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Vec3Near(Vector3::MoveTowards(c.current, c.target, c.maxDelta), c.expected));
  }
  Vector3 p{};
  // The distance is 5, so three steps of 1.5 leave 0.5. The fourth stops on the target and the
  // fifth must stay there, which is why exact equality is expected.
  for (int i = 0; i < 5; ++i) p = Vector3::MoveTowards(p, {0, 3, 4}, 1.5f);
  EXPECT_EQ(p, (Vector3{0, 3, 4}));
}

// With motion along one axis the vector version must follow the scalar one step by step. Each
// keeps its own velocity, and comparing both position and velocity shows a drift before it builds
// up.
TEST(Vector3Test, SmoothDampMatchesScalarSpringAlongAnAxis) {
  Vector3 v{};
  Vector3 velocity{};
  float s = 0.0f;
  float scalarVelocity = 0.0f;
  for (int i = 0; i < 50; ++i) {
    v = Vector3::SmoothDamp(v, {0, 0, 10}, velocity, 1.0f, 0.1f);
    s = Mathf::SmoothDamp(s, 10.0f, scalarVelocity, 1.0f, 0.1f);
    ASSERT_TRUE(Vec3Near(v, {0, 0, s}, 1e-5f)) << "step " << i;
    ASSERT_NEAR(velocity.z, scalarVelocity, 1e-5f);
  }
}

// The target is 13 units away, at least 3.25 s at the speed limit, and the loop covers 20 s. The
// lower bound on the fastest frame proves that the limit really came into play; without it a
// sluggish spring would pass too.
TEST(Vector3Test, SmoothDampConvergesWithoutOvershootAndRespectsMaxSpeed) {
  const Vector3 target{3, -4, 12};
  const float dt = 1.0f / 60.0f;
  const float maxSpeed = 4.0f;
  Vector3 v{};
  Vector3 velocity{};
  float previousDistance = Vector3::Distance(v, target);
  float fastest = 0.0f;
  for (int i = 0; i < 1200; ++i) {
    const Vector3 next = Vector3::SmoothDamp(v, target, velocity, 0.3f, dt, maxSpeed);
    fastest = Mathf::Max(fastest, Vector3::Distance(next, v) / dt);
    const float d = Vector3::Distance(next, target);
    ASSERT_LE(d, previousDistance) << "step " << i;
    // Past the target would mean the offset changed direction.
    ASSERT_GE(Vector3::Dot(target - next, target), 0.0f) << "step " << i;
    previousDistance = d;
    v = next;
  }
  EXPECT_LE(fastest, maxSpeed * 1.001f);
  EXPECT_GT(fastest, maxSpeed * 0.9f);
  EXPECT_TRUE(Vec3Near(v, target, 1e-3f));
}

TEST(Vector3Test, SmoothDampStopsAtTargetDespiteIncomingVelocity) {
  const Vector3 target{0, 0, 1};
  Vector3 velocity{0, 0, 60};  // the spring alone would carry it well past the target
  Vector3 v{};
  for (int i = 0; i < 600; ++i) {
    v = Vector3::SmoothDamp(v, target, velocity, 0.3f, 1.0f / 60.0f);
    ASSERT_LE(v.z, 1.0f) << "step " << i;
  }
  // Exact equality is meant: on arrival the position becomes the target itself and the velocity is
  // cleared, so nothing creeps on in later frames.
  EXPECT_EQ(v, target);
  EXPECT_EQ(velocity, Vector3::Zero());
}

// A step of zero or less must return the current position and leave the caller's velocity as it
// was, in both vector types.
TEST(VectorTest, SmoothDampIgnoresNonPositiveDeltaTime) {
  Vector3 velocity3{1, 2, 3};
  EXPECT_EQ(Vector3::SmoothDamp({1, 1, 1}, {5, 5, 5}, velocity3, 0.3f, 0.0f), (Vector3{1, 1, 1}));
  EXPECT_EQ(velocity3, (Vector3{1, 2, 3}));
  Vector2 velocity2{1, 2};
  EXPECT_EQ(Vector2::SmoothDamp({1, 1}, {5, 5}, velocity2, 0.3f, -1.0f), (Vector2{1, 1}));
  EXPECT_EQ(velocity2, (Vector2{1, 2}));
}

TEST(VectorTest, StreamFormat) {
  std::ostringstream s;
  // Vectors print with two fixed decimals even on a stream set to scientific. The plain 1.5 at the
  // end shows that their operators put the stream's format and precision back.
  s << std::scientific << Vector3{1, 2, 3} << ' ' << Vector2{-0.5f, 10} << ' ' << 1.5f;
  EXPECT_EQ(s.str(), "(1.00, 2.00, 3.00) (-0.50, 10.00) 1.500000e+00");
}

}  // namespace
}  // namespace engine

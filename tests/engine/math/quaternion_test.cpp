/*
 * Fixes the conventions and the edge behaviour of quaternion rotations: axis directions, Euler
 * order, composition, readback, look rotations and interpolation. Most checks rotate known vectors
 * or compare rotations by angle, because a quaternion and its negation describe the same rotation
 * and components alone would mislead. The early tests settle the sign and order of yaw, pitch and
 * roll, and later ones use Quaternion::Euler to state their expected results, so a failure there
 * can make many others fail with it. The tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "engine/math/quaternion.h"
#include "math_test_helpers.h"

namespace engine {
namespace {

using test::IsUnit;
using test::SameAngle;
using test::SameRotation;
using test::Vec3Near;

// Together these fix the sign of yaw: turning by +90 takes Forward to Right and Right to Back. The
// last line reads the direction through the Forward() member, which must agree with multiplying
// the vector.
TEST(QuaternionTest, YawNinetyTurnsForwardToRight) {
  EXPECT_TRUE(Vec3Near(Quaternion::Euler(0, 90, 0) * Vector3::Forward(), Vector3::Right()));
  EXPECT_TRUE(Vec3Near(Quaternion::Euler(0, 90, 0) * Vector3::Right(), Vector3::Back()));
  EXPECT_TRUE(Vec3Near(Quaternion::Euler(0, -90, 0).Forward(), Vector3::Left()));
}

TEST(QuaternionTest, PositivePitchLooksDown) {
  EXPECT_TRUE(Vec3Near(Quaternion::Euler(90, 0, 0) * Vector3::Forward(), Vector3::Down()));
  // When the view tips down by a quarter turn, the top of the head points where the view was
  // looking before.
  EXPECT_TRUE(Vec3Near(Quaternion::Euler(90, 0, 0).Up(), Vector3::Forward()));
  EXPECT_TRUE(Vec3Near(Quaternion::Euler(-90, 0, 0).Forward(), Vector3::Up()));
}

TEST(QuaternionTest, PositiveRollTurnsRightToUp) {
  EXPECT_TRUE(Vec3Near(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up()));
  // Roll turns about the forward axis, so that axis must stay put.
  EXPECT_TRUE(Vec3Near(Quaternion::Euler(0, 0, 90).Forward(), Vector3::Forward()));
}

TEST(QuaternionTest, EulerAppliesRollThenPitchThenYaw) {
  // Each probe gives a different answer for every other application order.
  // Up: pitch 90 -> Forward, then yaw 90 -> Right.
  EXPECT_TRUE(Vec3Near(Quaternion::Euler(90, 90, 0) * Vector3::Up(), Vector3::Right()));
  // Right: roll 90 -> Up, pitch 90 -> Forward, yaw 90 -> Right.
  EXPECT_TRUE(Vec3Near(Quaternion::Euler(90, 90, 90) * Vector3::Right(), Vector3::Right()));
  // Forward: roll keeps it, pitch 90 -> Down, yaw keeps Down.
  EXPECT_TRUE(Vec3Near(Quaternion::Euler(90, 90, 90) * Vector3::Forward(), Vector3::Down()));
  // Up: roll 90 -> Left, pitch keeps Left, yaw 90 -> Forward.
  EXPECT_TRUE(Vec3Near(Quaternion::Euler(90, 90, 90) * Vector3::Up(), Vector3::Forward()));
}

TEST(QuaternionTest, EulerEqualsComposedAngleAxis) {
  const std::vector<Vector3> angles = {
      {0, 0, 0}, {30, 0, 0}, {0, 30, 0}, {0, 0, 30}, {10, 20, 30}, {-45, 135, 60}, {89, 200, -170},
  };
  for (const Vector3& e : angles) {
    // The product lists yaw, pitch, roll, but the rightmost factor acts first, so roll is applied
    // first and yaw last.
    const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                                Quaternion::AngleAxis(e.x, Vector3::Right()) *
                                Quaternion::AngleAxis(e.z, Vector3::Forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed)) << e;
    EXPECT_TRUE(IsUnit(Quaternion::Euler(e)));
    // Applying the three in sequence to a vector gives the same result.
    const Vector3 probe{0.3f, -0.5f, 0.8f};
    const Vector3 stepwise = Quaternion::AngleAxis(e.y, Vector3::Up()) *
                             (Quaternion::AngleAxis(e.x, Vector3::Right()) *
                              (Quaternion::AngleAxis(e.z, Vector3::Forward()) * probe));
    EXPECT_TRUE(Vec3Near(Quaternion::Euler(e) * probe, stepwise)) << e;
  }
}

// Ties each Euler component to its axis: x to Right, y to Up, z to Forward, with the same sign of
// turn.
TEST(QuaternionTest, AngleAxisMatchesSingleAxisEuler) {
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(30, Vector3::Up()), Quaternion::Euler(0, 30, 0)));
  EXPECT_TRUE(
      SameRotation(Quaternion::AngleAxis(30, Vector3::Right()), Quaternion::Euler(30, 0, 0)));
  EXPECT_TRUE(
      SameRotation(Quaternion::AngleAxis(30, Vector3::Forward()), Quaternion::Euler(0, 0, 30)));
  // The axis is normalised internally.
  EXPECT_TRUE(SameRotation(Quaternion::AngleAxis(30, {0, 5, 0}), Quaternion::Euler(0, 30, 0)));
  EXPECT_TRUE(IsUnit(Quaternion::AngleAxis(77, {1, 2, 3})));
  // A zero axis cannot define a rotation.
  EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::Zero()), Quaternion::Identity());
}

// The two triples describe the same rotation but need not be equal, since reading back picks one
// canonical form.
struct EulerCase {
  Vector3 input;
  Vector3 expectedReadBack;
};

TEST(QuaternionTest, EulerAnglesReadBackCanonically) {
  // Components come back in 0..360, so -30 reads as 330 and 725 as 5. At pitch 90, yaw and roll
  // turn about the same line and only their difference survives: 30 - 20 = 10. At -90 it is their
  // sum, 45 + 10 = 55. In both cases roll is reported as 0.
  const std::vector<EulerCase> cases = {
      {{0, 0, 0}, {0, 0, 0}},
      {{10, 20, 30}, {10, 20, 30}},
      {{0, 90, 0}, {0, 90, 0}},
      {{-30, -40, -50}, {330, 320, 310}},
      {{370, 725, -360}, {10, 5, 0}},
      {{45, 180, 90}, {45, 180, 90}},
      {{89.5f, 10, 20}, {89.5f, 10, 20}},
      {{180, 0, 0}, {0, 180, 180}},  // pitch past the pole flips yaw and roll
      {{90, 30, 0}, {90, 30, 0}},
      {{90, 30, 20}, {90, 10, 0}},    // at the pole roll folds into yaw
      {{-90, 45, 10}, {270, 55, 0}},  // ... with the opposite sign at the other pole
      {{270, 0, 0}, {270, 0, 0}},
  };
  for (const EulerCase& c : cases) {
    const Vector3 e = Quaternion::Euler(c.input).EulerAngles();
    for (int i = 0; i < 3; ++i) {
      // Compares modulo 360 because an expected 0 may come back just under 360. The tolerance is
      // twice the helper's default to leave room for rounding in the conversion both ways.
      EXPECT_TRUE(SameAngle(e[i], c.expectedReadBack[i], 2e-3f))
          << "input " << c.input << " read " << test::Precise(e) << " axis " << i;
    }
  }
}

TEST(QuaternionTest, EulerRoundTripPreservesRotationAndRange) {
  std::vector<Vector3> inputs;
  // A coarse grid with awkward steps covers every quadrant without hand-picking.
  for (float x = -180.0f; x <= 180.0f; x += 37.0f) {
    for (float y = -360.0f; y <= 360.0f; y += 53.0f) {
      for (float z = -180.0f; z <= 180.0f; z += 41.0f) inputs.push_back({x, y, z});
    }
  }
  // Near and at the pitch poles, where yaw and roll become entangled.
  for (float pitch : {89.0f, 89.9f, 89.99f, 89.999f, 89.9999f, 89.99999f, 90.0f, 90.001f, -89.99f,
                      -89.9999f, -90.0f, 270.0f}) {
    for (float yaw : {0.0f, 33.0f, -120.0f}) {
      for (float roll : {0.0f, 15.0f, -70.0f, 180.0f}) inputs.push_back({pitch, yaw, roll});
    }
  }
  for (const Vector3& in : inputs) {
    const Quaternion q = Quaternion::Euler(in);
    const Vector3 e = q.EulerAngles();
    for (int i = 0; i < 3; ++i) {
      // The range is half open, so a tiny negative angle must not be wrapped up to exactly 360.
      ASSERT_GE(e[i], 0.0f) << in;
      ASSERT_LT(e[i], 360.0f) << in;
    }
    // The rotations are compared, not the triples: past or at a pole, different angles are a
    // correct answer.
    ASSERT_TRUE(SameRotation(Quaternion::Euler(e), q, 1e-3f)) << "input " << in;
    // Reading back is idempotent.
    ASSERT_TRUE(SameRotation(Quaternion::Euler(Quaternion::Euler(e).EulerAngles()), q, 1e-3f));
  }
}

TEST(QuaternionTest, AccumulatedWholeTurnReadsBackAsExactZero) {
  // Rounding noise from many small steps must not surface as 359.99997 or -0.
  for (float step : {10.0f, 15.0f, 24.0f, 45.0f}) {
    for (const Vector3& axis : {Vector3::Right(), Vector3::Up(), Vector3::Forward()}) {
      const Quaternion s = Quaternion::AngleAxis(step, axis);
      Quaternion q = Quaternion::Identity();
      // Adding one half before the cast keeps the step count right should the division land just
      // below a whole number; 360 / 24 gives 15 steps. Since a quaternion holds half angles, a
      // full turn ends near (0, 0, 0, -1), the negated identity, and that must read as zero too.
      for (int i = 0; i < static_cast<int>(360.0f / step + 0.5f); ++i) q = q * s;
      const Vector3 e = q.EulerAngles();
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(e[i], 0.0f) << "step " << step << " axis " << axis << " component " << i;
        // Negative zero passes the equality check above, so its sign bit has to be tested
        // separately.
        EXPECT_FALSE(std::signbit(e[i])) << "step " << step << " axis " << axis;
      }
    }
  }
}

TEST(QuaternionTest, SetEulerAngles) {
  Quaternion q;
  q.SetEulerAngles({10, 20, 30});
  EXPECT_TRUE(SameRotation(q, Quaternion::Euler(10, 20, 30)));
}

// Negating all four components leaves the rotation unchanged, so equality, inequality and Angle
// must see no difference.
TEST(QuaternionTest, EqualityTreatsNegatedQuaternionAsSameRotation) {
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  const Quaternion neg{-q.x, -q.y, -q.z, -q.w};
  EXPECT_TRUE(q == neg);
  EXPECT_FALSE(q != neg);
  EXPECT_EQ(Quaternion::Angle(q, neg), 0.0f);
  EXPECT_TRUE(q == Quaternion::Euler(10, 20, 30.05f));  // within the built-in tolerance
  EXPECT_TRUE(q != Quaternion::Euler(10, 20, 31));
  // The two rotations are 0.05 degrees apart, which fails a limit of 0.01 and passes one of 0.1.
  // This shows that the third argument is in degrees.
  EXPECT_FALSE(Quaternion::ApproxEqual(q, Quaternion::Euler(10, 20, 30.05f), 0.01f));
  EXPECT_TRUE(Quaternion::ApproxEqual(q, Quaternion::Euler(10, 20, 30.05f), 0.1f));
}

TEST(QuaternionTest, RotatingTwiceByHalfTurnIsIdentity) {
  const std::vector<Vector3> axes = {
      Vector3::Up(), Vector3::Right(), Vector3::Forward(), {1, 2, 3}};
  for (const Vector3& axis : axes) {
    const Quaternion half = Quaternion::AngleAxis(180, axis);
    // The product of two half turns is (0, 0, 0, -1), so this passes only because equality accepts
    // the negated identity.
    EXPECT_EQ(half * half, Quaternion::Identity()) << axis;
    const Vector3 probe{0.2f, 0.7f, -0.4f};
    EXPECT_TRUE(Vec3Near(half * (half * probe), probe)) << axis;
    // Makes sure the half turn really moves the probe; otherwise an identity result would satisfy
    // the checks above.
    EXPECT_FALSE(Vec3Near(half * probe, probe)) << axis;
  }
}

TEST(QuaternionTest, CompositionAppliesRightOperandFirst) {
  const Quaternion yaw = Quaternion::Euler(0, 90, 0);
  const Quaternion pitch = Quaternion::Euler(90, 0, 0);
  // pitch first: Forward -> Down, yaw keeps Down.
  EXPECT_TRUE(Vec3Near((yaw * pitch) * Vector3::Forward(), Vector3::Down()));
  // yaw first: Forward -> Right, pitch keeps Right.
  EXPECT_TRUE(Vec3Near((pitch * yaw) * Vector3::Forward(), Vector3::Right()));
  Quaternion q = yaw;
  // The compound form multiplies on the right, so the newly added pitch acts before the yaw
  // already stored.
  q *= pitch;
  EXPECT_TRUE(SameRotation(q, yaw * pitch));
}

TEST(QuaternionTest, InverseUndoesRotation) {
  // The last entry has length 2.83 and stands for a yaw of 90. Its inverse must still have unit
  // length: the plain conjugate would keep length 2.83, and the conjugate divided by the squared
  // length would have 0.35.
  const std::vector<Quaternion> rotations = {
      Quaternion::Identity(), Quaternion::Euler(10, 20, 30), Quaternion::AngleAxis(170, {1, -1, 2}),
      Quaternion{0, 2, 0, 2},  // not unit length
  };
  const Vector3 probe{1, 2, 3};
  for (const Quaternion& q : rotations) {
    // The inverse is tested against the normalised rotation, because multiplying by the raw
    // quaternion would bring its length into the product.
    const Quaternion n = q.Normalized();
    EXPECT_TRUE(SameRotation(n * Quaternion::Inverse(q), Quaternion::Identity())) << q;
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * n, Quaternion::Identity())) << q;
    EXPECT_TRUE(Vec3Near(Quaternion::Inverse(q) * (n * probe), probe, 1e-5f)) << q;
    EXPECT_TRUE(IsUnit(Quaternion::Inverse(q)));
  }
  EXPECT_TRUE(
      SameRotation(Quaternion::Inverse(Quaternion::Euler(0, 90, 0)), Quaternion::Euler(0, -90, 0)));
}

TEST(QuaternionTest, NormalizedHandlesDegenerateInput) {
  // The extra parentheses keep the commas inside the braces from being read as separate macro
  // arguments.
  EXPECT_EQ((Quaternion{0, 0, 0, 0}.Normalized()), Quaternion::Identity());
  // The length is 5, so the parts become 3 / 5 and 4 / 5.
  const Quaternion n = Quaternion{0, 3, 0, 4}.Normalized();
  EXPECT_FLOAT_EQ(n.y, 0.6f);
  EXPECT_FLOAT_EQ(n.w, 0.8f);
}

TEST(QuaternionTest, ToAngleAxisRecoversAngleAndAxis) {
  struct Case {
    float angle;
    Vector3 axis;
  };
  // The angles stay below 180, where the axis is unambiguous: at a half turn an axis and its
  // opposite give the same rotation. The 0.01 row checks that a tiny turn still yields a usable
  // axis.
  const std::vector<Case> cases = {
      {90, Vector3::Up()}, {30, {1, 1, 0}}, {179, Vector3::Forward()}, {0.01f, Vector3::Right()}};
  for (const Case& c : cases) {
    // Starting from an impossible angle shows that the call really writes its output.
    float angle = -1.0f;
    Vector3 axis;
    Quaternion::AngleAxis(c.angle, c.axis).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, c.angle, 1e-3f);
    EXPECT_TRUE(Vec3Near(axis, c.axis.Normalized(), 1e-4f));
  }
  float angle = -1.0f;
  Vector3 axis;
  Quaternion::Identity().ToAngleAxis(angle, axis);
  EXPECT_EQ(angle, 0.0f);
  // Without any turn there is no axis to recover, so a fixed unit vector is returned and callers
  // need not handle a zero one.
  EXPECT_EQ(axis, Vector3::Right());
}

TEST(QuaternionTest, AngleBetweenRotations) {
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-4f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f,
              1e-3f);
  // The angle is that of the shorter way round, so a yaw of 270 counts as 90.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 270, 0)), 90.0f,
              1e-3f);
  // Small angles are not swallowed by float rounding.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0.01f, 0, 0)), 0.01f,
              1e-5f);
}

// Neither vector has to be of unit length, and up need not be perpendicular to forward.
struct LookCase {
  Vector3 forward;
  Vector3 up;
};

TEST(QuaternionTest, LookRotationAlignsForwardAndKeepsUpClose) {
  // The rows include up vectors tilted against the view, a view straight back, and an up vector
  // along Forward with length 5.
  const std::vector<LookCase> cases = {
      {Vector3::Forward(), Vector3::Up()}, {Vector3::Right(), Vector3::Up()},
      {{1, 1, 1}, Vector3::Up()},          {{0, -0.5f, 2}, Vector3::Up()},
      {Vector3::Back(), {1, 1, 0}},        {{3, -1, -2}, {0, 0, 5}},
  };
  for (const LookCase& c : cases) {
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    const Vector3 f = c.forward.Normalized();
    EXPECT_TRUE(IsUnit(q));
    // Forward has priority and must be met exactly; up gives way and is matched only as far as the
    // right angle between them allows.
    EXPECT_TRUE(Vec3Near(q.Forward(), f, 1e-5f)) << c.forward;
    // Up is the normalised component of c.up perpendicular to forward.
    const Vector3 expectedUp = Vector3::ProjectOnPlane(c.up, f).Normalized();
    EXPECT_TRUE(Vec3Near(q.Up(), expectedUp, 1e-5f)) << c.forward << c.up;
  }
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Forward()), Quaternion::Identity()));
  EXPECT_TRUE(
      SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0)));
  // The direction points 45 degrees below the horizon, and positive pitch looks down.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation({0, -1, 1}), Quaternion::Euler(45, 0, 0)));
}

TEST(QuaternionTest, LookRotationDegenerateInputsStayValid) {
  // A zero direction gives nothing to look at, so the result is the identity whatever up is.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
  EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero(), Vector3::Right()), Quaternion::Identity());
  // Here up is zero, parallel or opposite to forward, so its part perpendicular to forward
  // vanishes and cannot fix the roll.
  const std::vector<LookCase> cases = {
      {Vector3::Up(), Vector3::Up()},
      {Vector3::Down(), Vector3::Up()},
      {{0, 3, 0}, {0, -2, 0}},
      {{1, 2, 3}, Vector3::Zero()},
      {{1, 2, 3}, {2, 4, 6}},
      {Vector3::Back(), Vector3::Back()},  // the one direction a naive basis fallback breaks on
      {Vector3::Back(), Vector3::Zero()},
  };
  for (const LookCase& c : cases) {
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_TRUE(IsUnit(q)) << c.forward << c.up;
    EXPECT_TRUE(Vec3Near(q.Forward(), c.forward.Normalized(), 1e-5f)) << c.forward << c.up;
    // No particular up is expected in these rows; it just has to be perpendicular to forward.
    EXPECT_NEAR(Vector3::Dot(q.Up(), q.Forward()), 0.0f, 1e-5f);
  }
}

// When up lies along the view, the roll is settled by taking the smallest rotation that carries
// Forward to the requested direction.
TEST(QuaternionTest, LookRotationAlongUpUsesShortestTurnFromForward) {
  // Looking straight up or down pitches the default view, as a first-person camera would.
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Up(), Vector3::Up()),
                           Quaternion::Euler(-90, 0, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Down(), Vector3::Up()),
                           Quaternion::Euler(90, 0, 0)));
  // Pitching up by a quarter turn swings the old up direction to the back.
  EXPECT_TRUE(Vec3Near(Quaternion::LookRotation(Vector3::Up()).Up(), Vector3::Back()));
  EXPECT_TRUE(
      SameRotation(Quaternion::LookRotation({2, 0, 0}, {5, 0, 0}), Quaternion::Euler(0, 90, 0)));
}

TEST(QuaternionTest, FromToRotationTurnsFromIntoTo) {
  struct Case {
    Vector3 from, to;
  };
  // For opposite vectors the cross product is zero and supplies no axis, yet a half turn is still
  // required. Several axes would do, so the loop checks where the vector lands and not which axis
  // was chosen. The (0, 0, 2) to (0, 0, 5) row shows that length does not matter.
  const std::vector<Case> cases = {
      {Vector3::Forward(), Vector3::Right()},
      {{1, 2, 3}, {-3, 0.5f, 2}},
      {{0, 0, 2}, {0, 0, 5}},
      {Vector3::Right(), Vector3::Left()},
      {Vector3::Up(), Vector3::Down()},
      {{1, 2, 3}, {-1, -2, -3}},
  };
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_TRUE(IsUnit(q));
    EXPECT_TRUE(Vec3Near(q * c.from.Normalized(), c.to.Normalized(), 1e-5f)) << c.from << c.to;
    // The rotation must be no larger than the angle between the vectors, which rules out an added
    // twist about the target direction.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), Vector3::Angle(c.from, c.to), 1e-3f);
  }
  EXPECT_EQ(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()), Quaternion::Identity());
}

TEST(QuaternionTest, SlerpEndpointsMidpointAndClamping) {
  const Quaternion a = Quaternion::Euler(0, 0, 0);
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.0f), a));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 1.0f), b));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
  // Twice the 90 degree arc is 180. The clamped form above stops at b for the same t.
  EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));

  const Quaternion c = Quaternion::Euler(10, 20, 30);
  const Quaternion d = Quaternion::Euler(-40, 100, 5);
  // The two rotations differ on several axes, so the expected positions are given as shares of the
  // total angle between them.
  const float total = Quaternion::Angle(c, d);
  for (float t : {0.1f, 0.5f, 0.9f}) {
    const Quaternion m = Quaternion::Slerp(c, d, t);
    EXPECT_TRUE(IsUnit(m));
    EXPECT_NEAR(Quaternion::Angle(c, m), t * total, 1e-3f);  // constant angular speed
    // The distances to both ends must add up to the total, which puts m on the direct arc and not
    // merely at the right distance from c.
    EXPECT_NEAR(Quaternion::Angle(m, d), (1.0f - t) * total, 1e-3f);
  }
}

TEST(QuaternionTest, SlerpTakesShortestPath) {
  const Quaternion a = Quaternion::Identity();
  const Quaternion b = Quaternion::Euler(0, 270, 0);  // the short way is -90
  // Interpolating the angles themselves would give 135; the short way goes backwards to -45.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, -45, 0)));
  const Quaternion c = Quaternion::Euler(0, 60, 0);
  // The dot product of this quaternion with a is negative. Unless one of them is flipped, the
  // halfway point would be -150 degrees instead of 30.
  const Quaternion negC{-c.x, -c.y, -c.z, -c.w};
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negC, 0.5f), Quaternion::Euler(0, 30, 0)));
}

TEST(QuaternionTest, SlerpOfNearlyEqualRotationsStaysValid) {
  const Quaternion a = Quaternion::Euler(10, 20, 30);
  // The roll differs by only 0.0001 degrees. The slerp weights divide by the sine of the angle
  // between the inputs, which is close to zero here and could produce NaN or a wrong length. The
  // gap is below the tolerance, so any t must match a.
  const Quaternion b = Quaternion::Euler(10, 20, 30.0001f);
  for (float t : {0.0f, 0.3f, 1.0f}) {
    const Quaternion m = Quaternion::Slerp(a, b, t);
    EXPECT_TRUE(IsUnit(m));
    EXPECT_TRUE(SameRotation(m, a, 1e-3f));
  }
  // With identical inputs that sine would be exactly zero.
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, a, 0.5f), a));
}

TEST(QuaternionTest, LerpIsNormalisedShortestAndClamped) {
  const Quaternion a = Quaternion::Identity();
  const Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.0f), a));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 1.0f), b));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 3.0f), b));
  // By symmetry the halfway point matches Slerp exactly.
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
  const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
  // The negated end point is the same rotation and must give the same midpoint.
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0)));
  // A normalised linear blend lags before the middle and leads after it: at t = 0.2 it reaches
  // about 17.1 degrees where constant speed would give 18.
  for (float t : {0.2f, 0.7f}) {
    const Quaternion m = Quaternion::Lerp(a, b, t);
    EXPECT_TRUE(IsUnit(m));
    // Not constant speed, but close for a quarter turn and on the right side of the midpoint.
    EXPECT_NEAR(Quaternion::Angle(a, m), t * 90.0f, 3.0f);
  }
}

TEST(QuaternionTest, RotateTowardsStepsWithoutOvershoot) {
  const Quaternion from = Quaternion::Identity();
  const Quaternion to = Quaternion::Euler(0, 90, 0);
  const Quaternion step = Quaternion::RotateTowards(from, to, 10.0f);
  // The limit is in degrees. The two distances, 10 and 80, add up to the full 90, so the step went
  // straight towards the target.
  EXPECT_NEAR(Quaternion::Angle(from, step), 10.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(step, to), 80.0f, 1e-3f);
  EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 500.0f), to));
  Quaternion q = from;
  // Twelve steps cover 84 degrees and the thirteenth has only 6 left, so it must stop at the
  // target. The seven that follow check that it stays there.
  for (int i = 0; i < 20; ++i) q = Quaternion::RotateTowards(q, to, 7.0f);
  EXPECT_TRUE(SameRotation(q, to));
}

TEST(QuaternionTest, StreamFormat) {
  std::ostringstream s;
  s << Quaternion::Identity();
  // The order is x, y, z, w with five fixed decimals, so changing the precision of the stream
  // operator breaks this test.
  EXPECT_EQ(s.str(), "(0.00000, 0.00000, 0.00000, 1.00000)");
}

}  // namespace
}  // namespace engine

/*
 * Pins down the scalar maths functions with small tables of inputs and expected results: clamping,
 * interpolation, rounding, wrapping, angle arithmetic and damped motion. Exact comparison is used
 * where a result must be a bound, a target or a whole number, and a tolerance where rounding is
 * expected. The SmoothDamp tests are the stateful ones: they pass the same velocity variable to
 * successive calls, so their steps depend on order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// EXPECT_FLOAT_EQ allows four units in the last place, which is needed because the two conversion
// factors are rounded separately and their product need not be exactly 1.
TEST(MathfTest, ConstantsAreConsistent) {
  EXPECT_FLOAT_EQ(Mathf::PI, 3.14159265f);
  EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
  EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
  EXPECT_FLOAT_EQ(Mathf::Deg2Rad * Mathf::Rad2Deg, 1.0f);
}

TEST(MathfTest, ClampFamily) {
  EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 1.0f), 1.0f);
  EXPECT_EQ(Mathf::Clamp(-5.0f, 0.0f, 1.0f), 0.0f);
  EXPECT_EQ(Mathf::Clamp(0.25f, 0.0f, 1.0f), 0.25f);
  EXPECT_EQ(Mathf::Clamp(7, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp(-7, 0, 3), 0);
  EXPECT_EQ(Mathf::Clamp(2, 0, 3), 2);
  EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
}

// With t = 2, the clamped form stops at the end value 20, while the unclamped one continues along
// the line: 10 + 2 * 10 = 30. With t = -1 they give 10 and 0.
TEST(MathfTest, LerpClampsTButLerpUnclampedExtrapolates) {
  EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 0.5f), 15.0f);
  EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, 2.0f), 20.0f);
  EXPECT_EQ(Mathf::Lerp(10.0f, 20.0f, -1.0f), 10.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, 2.0f), 30.0f);
  EXPECT_EQ(Mathf::LerpUnclamped(10.0f, 20.0f, -1.0f), 0.0f);
}

TEST(MathfTest, InverseLerp) {
  EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 15.0f), 0.5f);
  // A descending range works too: (15 - 20) / (10 - 20) = 0.5. The two rows after it would give 2
  // and -1 without clamping.
  EXPECT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 15.0f), 0.5f);
  EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
  EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 0.0f), 0.0f);
  EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);  // empty range does not divide by zero
}

TEST(MathfTest, SignTreatsZeroAsPositive) {
  EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
  EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
}

struct RoundCase {
  float value;
  float rounded;
};

TEST(MathfTest, RoundHalvesGoToEven) {
  // 0.49999997 is the largest float below one half. Rounding by adding 0.5 and taking the floor
  // would fail on it, since the float sum comes out as exactly 1. 16777216 is 2^24, where floats
  // have no fraction left, so it must pass through unchanged.
  const std::vector<RoundCase> cases = {
      {0.5f, 0.0f},
      {1.5f, 2.0f},
      {2.5f, 2.0f},
      {3.5f, 4.0f},
      {-0.5f, -0.0f},
      {-1.5f, -2.0f},
      {-2.5f, -2.0f},
      {2.4f, 2.0f},
      {2.6f, 3.0f},
      {-2.6f, -3.0f},
      {7.0f, 7.0f},
      {0.49999997f, 0.0f},
      {16777216.0f, 16777216.0f},
  };
  for (const RoundCase& c : cases) {
    // Negative zero compares equal to zero, so the sign of the -0.5 result is not checked here.
    EXPECT_EQ(Mathf::Round(c.value), c.rounded) << "value " << c.value;
    EXPECT_EQ(Mathf::RoundToInt(c.value), static_cast<int>(c.rounded)) << "value " << c.value;
  }
}

// The negative inputs tell these functions from a plain cast: truncation would turn -2.2 into -2,
// but the floor is -3. In the same way, 2.2 must go up to 3 and not down to 2.
TEST(MathfTest, FloorAndCeilToInt) {
  EXPECT_EQ(Mathf::FloorToInt(2.7f), 2);
  EXPECT_EQ(Mathf::FloorToInt(-2.2f), -3);
  EXPECT_EQ(Mathf::CeilToInt(2.2f), 3);
  EXPECT_EQ(Mathf::CeilToInt(-2.7f), -2);
}

// The absolute floor is about 9.5e-7, so next to zero 5e-7 passes and 2e-6 does not. Without it, a
// purely relative tolerance would shrink to almost nothing there.
TEST(MathfTest, ApproximatelyUsesRelativeAndAbsoluteTolerance) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 5e-7f));  // absolute floor of 8 * FLT_EPSILON
  EXPECT_FALSE(Mathf::Approximately(0.0f, 2e-6f));
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));  // relative: 1e-6 * 1e6 = 1
  EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

TEST(MathfTest, RepeatStaysInHalfOpenRange) {
  struct Case {
    float t, length, expected;
  };
  // Negative input wraps upwards, so -0.5 with length 2 becomes 1.5, and exact multiples give 0,
  // not the length. The -1e-9 row guards the upper end: adding 360 to it rounds to exactly 360 in
  // float, which lies outside the range, so 0 is expected.
  const std::vector<Case> cases = {
      {5.5f, 2.0f, 1.5f}, {-0.5f, 2.0f, 1.5f}, {4.0f, 2.0f, 0.0f},
      {0.0f, 2.0f, 0.0f}, {-4.0f, 2.0f, 0.0f}, {-1e-9f, 360.0f, 0.0f},
  };
  for (const Case& c : cases) {
    const float r = Mathf::Repeat(c.t, c.length);
    EXPECT_FLOAT_EQ(r, c.expected) << "t " << c.t;
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, c.length);
  }
}

TEST(MathfTest, PingPongBouncesBetweenZeroAndLength) {
  // With length 2 the pattern repeats every 4 units: 3 is on the way back and gives 1, and 5 is on
  // the next way up and gives 1 again. Negative t mirrors around zero.
  const std::vector<std::pair<float, float>> cases = {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 2.0f},
                                                      {3.0f, 1.0f}, {4.0f, 0.0f}, {5.0f, 1.0f},
                                                      {-1.0f, 1.0f}};
  for (const auto& [t, expected] : cases) {
    EXPECT_FLOAT_EQ(Mathf::PingPong(t, 2.0f), expected) << "t " << t;
  }
}

struct DeltaAngleCase {
  float current;
  float target;
  float expected;
};

TEST(MathfTest, DeltaAngleIsShortestSignedDifference) {
  // Whole turns drop out first: from -725 to 725 is 1450 degrees, and removing four turns leaves
  // 10. What remains is folded to the shorter side, so 340 becomes -20. An exact half turn has no
  // shorter side and is reported as +180 in both directions.
  const std::vector<DeltaAngleCase> cases = {
      {0.0f, 90.0f, 90.0f},    {90.0f, 0.0f, -90.0f},  {10.0f, 350.0f, -20.0f},
      {350.0f, 10.0f, 20.0f},  {0.0f, 270.0f, -90.0f}, {0.0f, 179.0f, 179.0f},
      {0.0f, 181.0f, -179.0f}, {0.0f, 180.0f, 180.0f}, {180.0f, 0.0f, 180.0f},
      {0.0f, -180.0f, 180.0f}, {0.0f, 540.0f, 180.0f}, {720.0f, 0.0f, 0.0f},
      {-10.0f, 10.0f, 20.0f},  {45.0f, 45.0f, 0.0f},   {-725.0f, 725.0f, 10.0f},
  };
  for (const DeltaAngleCase& c : cases) {
    const float d = Mathf::DeltaAngle(c.current, c.target);
    EXPECT_NEAR(d, c.expected, 1e-4f) << c.current << " -> " << c.target;
    // The lower bound is strict and the upper one is not, so a half turn has a single
    // representation.
    EXPECT_GT(d, -180.0f);
    EXPECT_LE(d, 180.0f);
  }
}

TEST(MathfTest, LerpAngleTakesShortWayAround) {
  // The result is not wrapped back into 0..360: halfway along the 20 degree path from 350 is 360,
  // not 0.
  EXPECT_NEAR(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(10.0f, 350.0f, 0.5f), 0.0f, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(0.0f, 90.0f, 0.5f), 45.0f, 1e-4f);
  EXPECT_NEAR(Mathf::LerpAngle(0.0f, 90.0f, 3.0f), 90.0f, 1e-4f);  // t clamped
}

TEST(MathfTest, MoveTowardsStepsWithoutOvershoot) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  // A negative maxDelta moves away from the target, as the last row shows: 0 heading for 10 by -2
  // gives -2.
  const std::vector<Case> cases = {
      {0.0f, 10.0f, 3.0f, 3.0f},  {0.0f, 10.0f, 30.0f, 10.0f}, {10.0f, 0.0f, 3.0f, 7.0f},
      {10.0f, 0.0f, 10.0f, 0.0f}, {5.0f, 5.0f, 1.0f, 5.0f},    {0.0f, 10.0f, -2.0f, -2.0f},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
        << c.current << " -> " << c.target << " by " << c.maxDelta;
  }
  // Repeated steps land exactly on the target and stay there.
  float v = 0.0f;
  // The fourth step has only about 0.1 left to go, less than 0.3, so it must return the target
  // itself. Adding up rounded steps could miss the exact 1 checked below.
  for (int i = 0; i < 10; ++i) {
    v = Mathf::MoveTowards(v, 1.0f, 0.3f);
    EXPECT_LE(v, 1.0f);
  }
  EXPECT_EQ(v, 1.0f);
}

TEST(MathfTest, MoveTowardsAngleWrapsAndStops) {
  EXPECT_NEAR(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f, 1e-4f);
  EXPECT_NEAR(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f, 1e-4f);
  // Only 20 degrees remain and 30 are allowed, so the target comes back as given, 10 and not the
  // equivalent 370. Callers can therefore compare for arrival exactly.
  EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(MathfTest, SmoothDampMatchesKnownValuesForFixedSteps) {
  // Reference values computed by hand in double precision from the spring's update equations
  // (omega = 2, x = 0.2 for smoothTime 1 and dt 0.1).
  float velocity = 0.0f;
  float v = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 0.1f);
  EXPECT_NEAR(v, 0.17263406f, 1e-5f);
  EXPECT_NEAR(velocity, 3.27578865f, 1e-5f);
  // Feeds back both the position and the velocity written by the first call. Restarting from zero
  // velocity would give a different second pair.
  v = Mathf::SmoothDamp(v, 10.0f, velocity, 1.0f, 0.1f);
  EXPECT_NEAR(v, 0.61055765f, 1e-5f);
  EXPECT_NEAR(velocity, 5.36539563f, 1e-5f);
}

// Rows that list four values start at rest, because initialVelocity defaults to zero.
struct SmoothDampCase {
  float start;
  float target;
  float smoothTime;
  float dt;
  float initialVelocity = 0.0f;
};

TEST(MathfTest, SmoothDampConvergesMonotonicallyWithoutOvershoot) {
  const std::vector<SmoothDampCase> cases = {
      {0.0f, 10.0f, 0.3f, 1.0f / 60.0f},
      {10.0f, -5.0f, 0.3f, 1.0f / 60.0f},
      {0.0f, 1.0f, 0.05f, 0.5f},  // step much larger than smoothTime
      {0.0f, 100.0f, 2.0f, 1.0f / 30.0f},
      {0.0f, 1.0f, 0.0f, 1.0f / 60.0f},  // clamped smoothTime
      // Already moving fast towards the target: the spring alone would overshoot.
      {0.0f, 1.0f, 0.3f, 1.0f / 60.0f, 50.0f},
      {5.0f, -5.0f, 0.5f, 0.1f, -200.0f},
  };
  for (const SmoothDampCase& c : cases) {
    // Multiplying by the direction lets one pair of checks serve rising and falling cases. From 10
    // to -5 the sign is -1, so a step from 10 to 9 counts as +1 of progress. No row has equal
    // start and target.
    const float dir = Mathf::Sign(c.target - c.start);
    float v = c.start;
    float velocity = c.initialVelocity;
    for (int i = 0; i < 2000; ++i) {
      const float next = Mathf::SmoothDamp(v, c.target, velocity, c.smoothTime, c.dt);
      // ASSERT stops at the first bad step, since later steps build on its position and velocity.
      ASSERT_GE((next - v) * dir, 0.0f) << "moved backwards at step " << i;
      ASSERT_LE((next - c.target) * dir, 0.0f) << "overshot at step " << i;
      v = next;
    }
    // The tolerance scales with the distance travelled: 0.1 for the run to 100, 0.001 for the run
    // to 1.
    EXPECT_NEAR(v, c.target, 1e-3f * Mathf::Abs(c.target - c.start))
        << c.start << " -> " << c.target;
  }
}

TEST(MathfTest, SmoothDampRespectsMaxSpeed) {
  const float maxSpeed = 5.0f;
  const float dt = 1.0f / 60.0f;
  float v = 0.0f;
  float velocity = 0.0f;
  float fastest = 0.0f;
  // 600 steps of 1/60 second make ten seconds, so at 5 units per second v covers at most about 50
  // of the 100 units. The target stays far away and the speed limit stays in force for the whole
  // run.
  for (int i = 0; i < 600; ++i) {
    const float next = Mathf::SmoothDamp(v, 100.0f, velocity, 0.5f, dt, maxSpeed);
    fastest = Mathf::Max(fastest, (next - v) / dt);
    v = next;
  }
  // The small margin absorbs rounding from dividing a position difference by dt.
  EXPECT_LE(fastest, maxSpeed * 1.001f);
  EXPECT_GT(fastest, maxSpeed * 0.9f);  // the limit is what binds, not the spring
  EXPECT_LT(v, 100.0f);
}

TEST(MathfTest, SmoothDampIgnoresNonPositiveDeltaTime) {
  float velocity = 2.0f;
  // A zero time step must return the current value and leave the velocity as it was, so a paused
  // frame does not disturb the motion.
  EXPECT_EQ(Mathf::SmoothDamp(1.0f, 10.0f, velocity, 0.3f, 0.0f), 1.0f);
  EXPECT_EQ(velocity, 2.0f);
}

}  // namespace
}  // namespace engine

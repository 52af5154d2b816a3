/*
 * Wraps approximate comparisons of vectors, quaternions and angles as GoogleTest assertion
 * results, so a failed EXPECT_TRUE can say by how much the values differ. The checks test their
 * tolerance first and build a message only on failure, using Precise where a vector or quaternion
 * is printed. They hold no state and can be called in any order.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/math/math.h"

namespace engine::test {

// Failure messages print full precision: the types' own operator<< rounds to two decimals, which
// hides exactly the differences a failing tolerance check is about.
inline std::string Precise(Vector3 v) {
  // Nine significant digits are enough to tell any two different floats apart.
  char buf[128];
  std::snprintf(buf, sizeof buf, "(%.9g, %.9g, %.9g)", v.x, v.y, v.z);
  return buf;
}
inline std::string Precise(Quaternion q) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "(%.9g, %.9g, %.9g, %.9g)", q.x, q.y, q.z, q.w);
  return buf;
}

inline ::testing::AssertionResult Vec3Near(Vector3 actual, Vector3 expected, float eps = 1e-5f) {
  if (Vector3::ApproxEqual(actual, expected, eps)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << Precise(actual) << " is not within " << eps << " of " << Precise(expected);
}

inline ::testing::AssertionResult SameRotation(Quaternion actual, Quaternion expected,
                                               float maxDegrees = 1e-3f) {
  // The limit is an angle in degrees, not a difference between components.
  if (Quaternion::ApproxEqual(actual, expected, maxDegrees)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << Precise(actual) << " differs from " << Precise(expected) << " by "
         << Quaternion::Angle(actual, expected) << " degrees (limit " << maxDegrees << ")";
}

inline ::testing::AssertionResult IsUnit(Quaternion q, float eps = 1e-5f) {
  const float n = Mathf::Sqrt(Quaternion::Dot(q, q));
  // A NaN length fails here as well, because any comparison with NaN is false.
  if (Mathf::Abs(n - 1.0f) <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Precise(q) << " has length " << n;
}

// Angle difference modulo 360, for values that may legitimately read as 0 or 359.99.
inline ::testing::AssertionResult SameAngle(float actual, float expected, float eps = 1e-3f) {
  // 359.9995 against 0 gives a delta of 0.0005 and passes, where plain subtraction would report
  // almost a full turn.
  if (Mathf::Abs(Mathf::DeltaAngle(actual, expected)) <= eps) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << actual << " is not within " << eps << " degrees of " << expected;
}

}  // namespace engine::test

/*
 * Checks the decision whether a box can be seen, given a camera's combined matrix. A helper builds
 * that matrix, and the tests hand it to InView with boxes inside, partly inside and outside the
 * view, then with the camera turned.
 */
#include "engine/desktop/view_culling.h"

#include <gtest/gtest.h>

#include "engine/math/quaternion.h"

namespace engine::desktop {
namespace {

// A camera at the origin looking along +Z, 60 degrees high, 16:9, from 0.1 to 50.
Matrix4x4 CullingCamera(Quaternion rotation = Quaternion::Identity()) {
  return Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.1f, 50.0f) *
         Matrix4x4::View(Vector3::Zero(), rotation);
}

struct CullingCase {
  const char* what;
  Vector3 centre;
  Vector3 extents;
  bool seen;
};

// At distance z the view reaches about 0.577z up and down and 1.026z to each side. At z = 5 the
// side edge is near 5.13, so a box centred on -5 straddles it. A floor at y = -1.6 comes into view
// from about z = 2.8, which the one under the feet never reaches.
TEST(ViewCulling, KeepsWhatCanBeSeenAndLeavesOutTheRest) {
  const CullingCase cases[] = {
      {"ahead", {0, 0, 5}, {0.5f, 0.5f, 0.5f}, true},
      {"behind", {0, 0, -5}, {0.5f, 0.5f, 0.5f}, false},
      {"far off to the side", {20, 0, 5}, {0.5f, 0.5f, 0.5f}, false},
      {"straddling the left edge", {-5, 0, 5}, {2.5f, 0.5f, 0.5f}, true},
      {"beyond the far plane", {0, 0, 60}, {1, 1, 1}, false},
      {"around the camera", {0, 0, 0}, {1, 1, 1}, true},
      {"a flat floor below, reaching into view", {0, -1.6f, 10}, {2, 0, 10}, true},
      {"a flat floor under the camera's feet only", {0, -1.6f, 0}, {1, 0, 1}, false},
  };
  for (const CullingCase& c : cases) {
    EXPECT_EQ(InView(CullingCamera(), {c.centre, c.extents}), c.seen) << c.what;
  }
}

TEST(ViewCulling, FollowsTheCameraTurningRound) {
  const Bounds behind{{0, 0, -5}, {0.5f, 0.5f, 0.5f}};
  EXPECT_FALSE(InView(CullingCamera(), behind));
  // Half a turn about y points the camera along -Z, so the box that was behind is now ahead.
  EXPECT_TRUE(InView(CullingCamera(Quaternion::Euler(0, 180, 0)), behind));
}

}  // namespace
}  // namespace engine::desktop

/*
 * Checks CameraRays by casting through chosen screen points and comparing origin and direction
 * with geometry worked out from the camera's transform, field of view and near distance. The
 * fixture sets the screen size and builds one tagged camera. A CameraRays given a camera stays
 * with it, while one built without looks up the current main camera, so the last test can swap
 * cameras under it.
 */
#include "engine/systems/camera_rays.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/media/camera.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kFieldOfView = 60.0f;
constexpr float kNear = 0.5f;

// Each axis may differ by 1e-4, which leaves room for float rounding in the rotations.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A main camera at (1, 2, 3) turned 30 degrees right and 10 down, on a 1600 x 900 screen.
class CameraRaysTest : public testing_support::SceneTest {
 protected:
  CameraRaysTest() {
    engine::Screen::SetSize(1600, 900);
    engine::GameObject& object = Create("Main Camera");
    object.SetTag(engine::Camera::kMainCameraTag);
    object.transform().SetPosition({1, 2, 3});
    object.transform().SetEulerAngles({10, 30, 0});
    camera = &object.AddComponent<engine::Camera>();
    camera->SetFieldOfView(kFieldOfView);
    camera->SetNearClipPlane(kNear);
  }
  // Points into the scene, which owns the component.
  engine::Camera* camera = nullptr;
};

TEST_F(CameraRaysTest, TheRayThroughTheScreenCentreIsTheCamerasForward) {
  const engine::CameraRays rays(camera);
  Vector3 origin;
  Vector3 direction;
  ASSERT_TRUE(rays.ScreenPointToRay({800, 450}, origin, direction));
  const engine::Transform& t = camera->transform();
  ExpectNear(direction, t.Forward(), "direction");
  ExpectNear(origin, t.Position() + t.Forward() * kNear, "origin on the near plane");
}

// Each corner's ray meets the plane 10 units ahead at the corner of the view there: half the
// height is 10 tan(30 degrees), half the width that times the 16:9 aspect.
TEST_F(CameraRaysTest, CornerRaysSpanTheFieldOfViewAndAspect) {
  const engine::CameraRays rays(camera);
  // 10 tan(30 degrees) is about 5.77, and 16:9 makes half the width about 10.26.
  const float halfHeight = 10 * std::tan(kFieldOfView * 0.5f * engine::Mathf::Deg2Rad);
  const float halfWidth = halfHeight * 16.0f / 9.0f;
  struct Corner {
    Vector2 screen;
    float right, up;  // -1 or 1
  };
  // Screen y grows upwards: (0, 0) is the bottom left corner, so both its signs are -1.
  for (const Corner& c : {Corner{{0, 0}, -1, -1}, Corner{{1600, 0}, 1, -1}, Corner{{0, 900}, -1, 1},
                          Corner{{1600, 900}, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << "corner " << c.screen);
    Vector3 origin;
    Vector3 direction;
    ASSERT_TRUE(rays.ScreenPointToRay(c.screen, origin, direction));
    EXPECT_NEAR(direction.Magnitude(), 1, 1e-5f);
    const engine::Transform& t = camera->transform();
    // In the camera's own space the view is not rotated, so the plane ahead is simply z = 10.
    const Vector3 localOrigin = t.InverseTransformPoint(origin);
    const Vector3 localDirection = t.InverseTransformDirection(direction);
    EXPECT_NEAR(localOrigin.z, kNear, 1e-4f);
    // The ray starts at z = 0.5 and has 9.5 left to cover. At a corner its direction has z of
    // about 0.647, so it travels about 14.7 units.
    const Vector3 atTen = localOrigin + localDirection * ((10 - localOrigin.z) / localDirection.z);
    ExpectNear(atTen, {c.right * halfWidth, c.up * halfHeight, 10}, "corner of the view");
  }
}

TEST_F(CameraRaysTest, FollowingTheMainCameraOrAGivenOneUntilItGoes) {
  const engine::CameraRays main;
  const engine::CameraRays given(camera);
  Vector3 origin;
  Vector3 direction;
  EXPECT_EQ(main.Target(), camera);
  EXPECT_TRUE(main.ScreenPointToRay({800, 450}, origin, direction));

  // A screen without height has no aspect ratio, so no ray can be formed and the call must report
  // false.
  engine::Screen::SetSize(0, 0);
  EXPECT_FALSE(given.ScreenPointToRay({0, 0}, origin, direction));
  engine::Screen::SetSize(1600, 900);

  camera->SetEnabled(false);
  EXPECT_FALSE(main.ScreenPointToRay({800, 450}, origin, direction));
  EXPECT_FALSE(given.ScreenPointToRay({800, 450}, origin, direction));
  camera->SetEnabled(true);

  engine::Destroy(camera->gameObject());
  Tick();
  // The given rays report null instead of a destroyed camera, and they do not move on to another
  // one.
  EXPECT_EQ(given.Target(), nullptr);
  EXPECT_FALSE(given.ScreenPointToRay({800, 450}, origin, direction));
  EXPECT_EQ(main.Target(), nullptr);

  // The main-camera rays pick up the next scene's camera by themselves.
  engine::GameObject& next = Create("Next Camera");
  next.SetTag(engine::Camera::kMainCameraTag);
  auto& nextCamera = next.AddComponent<engine::Camera>();
  EXPECT_EQ(main.Target(), &nextCamera);
  ASSERT_TRUE(main.ScreenPointToRay({800, 450}, origin, direction));
  // The new camera was never moved or turned, so it looks along the world's forward axis.
  ExpectNear(direction, Vector3::Forward(), "the new camera's forward");
}

}  // namespace

// Mouse look through the input feed: the body turns, the camera tilts within its range.
#include <cmath>

#include "engine/math/quaternion.h"
#include "tests/controller/support/controller_test.h"

namespace controller_test {
namespace {

using engine::Vector3;

class LookTest : public ControllerTest {};

float BodyYaw(const ControllerScene& room) {
  return room.playerObject->transform().Rotation().EulerAngles().y;
}

// Degrees above the horizon the camera looks.
float CameraElevation(const ControllerScene& room) {
  const Vector3 forward = room.cameraObject->transform().Forward();
  return std::asin(engine::Mathf::Clamp(forward.y, -1.0f, 1.0f)) * 57.29578f;
}

TEST_F(LookTest, MouseMotionTurnsTheBodyAndEasesItToTheTarget) {
  Load();
  Tick(5);
  // 10 pixels x 0.1 ("Mouse X") x sensitivity 6 = 6 degrees.
  Feed().MoveMouseBy({10, 0});
  Tick();
  Tick();
  EXPECT_FLOAT_EQ(room.player->playerRotation->GetRotation(), 6.0f);
  // Smoothing 10 at 60 frames per second covers a sixth of the rest each frame.
  EXPECT_GT(BodyYaw(room), 0.5f);
  EXPECT_LT(BodyYaw(room), 2.0f);
  Advance(1.0f);
  EXPECT_NEAR(BodyYaw(room), 6.0f, 0.01f);
  // The camera only pitches: its local yaw stays 0, it turns with the body.
  EXPECT_NEAR(room.cameraObject->transform().LocalRotation().EulerAngles().y, 0.0f, 0.01f);
  EXPECT_NEAR(room.cameraObject->transform().EulerAngles().y, 6.0f, 0.01f);
}

TEST_F(LookTest, MouseMotionTiltsTheCameraAndUpLooksUp) {
  Load();
  Tick(5);
  Feed().MoveMouseBy({0, 10});  // up: the pitch target falls by 6
  Advance(1.0f);
  EXPECT_FLOAT_EQ(room.cameraRotation->GetRotation(), -6.0f);
  EXPECT_NEAR(CameraElevation(room), 6.0f, 0.05f);
  EXPECT_NEAR(BodyYaw(room), 0.0f, 1e-3f);
}

struct RangeCase {
  engine::Vector2 range;
  float mouseY;
  float target;
};

class PitchRangeTest : public ControllerTest, public testing::WithParamInterface<RangeCase> {};

TEST_P(PitchRangeTest, ThePitchStopsAtTheLimitOfTheRange) {
  Load();
  room.cameraRotation->rangeCameraRotation = GetParam().range;
  Tick(5);
  for (int i = 0; i < 5; ++i) {
    Feed().MoveMouseBy({0, GetParam().mouseY});
    Tick();
  }
  Advance(2.0f);
  EXPECT_FLOAT_EQ(room.cameraRotation->GetRotation(), GetParam().target);
  EXPECT_NEAR(CameraElevation(room), -GetParam().target, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Ranges, PitchRangeTest,
                         testing::Values(RangeCase{{-90, 90}, 100, -90},
                                         RangeCase{{-90, 90}, -100, 90},
                                         // The web player's range.
                                         RangeCase{{-20, 20}, 100, -20},
                                         RangeCase{{-20, 20}, -100, 20}));

struct SmoothingCase {
  float speed;
  float dt;
  // Fraction of the turn done in the frame the input reaches the body.
  float fraction;
};

class SmoothingTest : public ControllerTest, public testing::WithParamInterface<SmoothingCase> {};

TEST_P(SmoothingTest, OneFrameCoversTheFrameTimeTimesTheSpeed) {
  Load();
  room.tuner->SensitiveData().SetRotateSpeedSmoothHorizontal(GetParam().speed);
  room.tuner->SensitiveData().SetRotateSpeedSmoothVertical(GetParam().speed);
  Tick(5, GetParam().dt);
  Feed().MoveMouseBy({5, -5});  // 3 degrees right, 3 degrees down
  Tick(1, GetParam().dt);       // the keyboard handler reads it after the player's step
  Tick(1, GetParam().dt);
  EXPECT_NEAR(BodyYaw(room), 3.0f * GetParam().fraction, 0.01f);
  EXPECT_NEAR(-CameraElevation(room), 3.0f * GetParam().fraction, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SmoothingTest,
                         testing::Values(SmoothingCase{0.0f, 1 / 60.0f, 1.0f},   // snaps
                                         SmoothingCase{30.0f, 1 / 30.0f, 1.0f},  // factor 1
                                         SmoothingCase{10.0f, 1 / 30.0f, 1 / 3.0f}));

TEST_F(LookTest, SetRotationClampsToTheRangeAndLogsTheRequest) {
  Load();
  room.cameraRotation->SetRotation(120.0f);
  EXPECT_FLOAT_EQ(room.cameraRotation->GetRotation(), 90.0f);
  EXPECT_TRUE(Logged(engine::LogType::kLog, "OrvikCameraRotation SetRotation: 120"));
}

TEST_F(LookTest, KeyboardLookDoesNotDependOnTheFrameRate) {
  for (const float dt : {1 / 30.0f, 1 / 120.0f}) {
    Load();
    Tick(3, dt);
    Feed().MoveMouseBy({10, 0});
    Tick(3, dt);
    EXPECT_FLOAT_EQ(room.player->playerRotation->GetRotation(), 6.0f) << dt;
  }
}

}  // namespace
}  // namespace controller_test

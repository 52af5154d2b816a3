// The touch controls on the test room's canvas, driven by fingers through the input feed and
// the UI event system: the same player walks, runs, looks and jumps.
#include "engine/core/platform.h"
#include "engine/math/quaternion.h"
#include "tests/controller/support/controller_test.h"

namespace controller_test {
namespace {

using engine::Vector2;

constexpr int kStick = 0;
constexpr int kRun = 1;
constexpr int kLook = 2;
constexpr int kJump = 3;
// Inside the stick's area (bottom left, 420 x 420), the run field (above it) and the look area
// (right half); the jump button's centre (bottom right).
constexpr Vector2 kStickPress{200, 200};
constexpr Vector2 kRunPress{200, 520};
constexpr Vector2 kLookPress{1000, 400};
constexpr Vector2 kJumpPress{1130, 150};

class TouchTest : public ControllerTest {
 protected:
  ControllerScene& LoadTouch() {
    ControllerSceneOptions options;
    options.inputType = InputType::Mobile;
    return Load(options);
  }
  void Down(int finger, Vector2 at) {
    Feed().TouchDown(finger, at);
    Tick();
  }
  void DragTo(int finger, Vector2 at) {
    Feed().Drag(finger, at);
    Tick();
  }
  void Up(int finger, Vector2 at) {
    Feed().TouchUp(finger, at);
    Tick();
  }
  // The stick pushed forward by `deflection` of its radius (the base is 200 wide).
  void PushStick(float deflection) {
    Down(kStick, kStickPress);
    DragTo(kStick, kStickPress + Vector2{0, 100 * deflection});
  }
};

TEST_F(TouchTest, TouchInputShowsTheControlsAndFreesTheCursorKeyboardHidesAndLocks) {
  LoadTouch();
  EXPECT_TRUE(room.touchCanvas->gameObject().ActiveInHierarchy());
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::kNone);
  EXPECT_EQ(room.tuner->Proxy()->CurrentHandler(), room.mobileInput);
  Load();
  EXPECT_FALSE(room.touchCanvas->gameObject().ActiveInHierarchy());
  EXPECT_EQ(engine::Cursor::LockState(), engine::CursorLockMode::kLocked);
  EXPECT_NE(room.tuner->Proxy()->CurrentHandler(), nullptr);
  EXPECT_NE(room.tuner->Proxy()->CurrentHandler(), room.mobileInput);
}

class StickDeflectionTest : public TouchTest, public testing::WithParamInterface<float> {};

TEST_P(StickDeflectionTest, AnyDeflectionShortOfSprintWalksAtTheFullWalkingSpeed) {
  LoadTouch();
  Tick(5);
  PushStick(GetParam());
  EXPECT_NEAR(room.joystick->InputV.y, GetParam(), 1e-4f);
  EXPECT_NEAR(HorizontalDistanceOver(1.0f), 2.5f, 0.02f);
  EXPECT_EQ(room.player->CurrentMoveCondition(), MoveConditions::Walk);
}

INSTANTIATE_TEST_SUITE_P(Deflections, StickDeflectionTest, testing::Values(0.3f, 0.5f, 0.89f));

TEST_F(TouchTest, StickPushedToTheEdgeRunsAndReleasingItStops) {
  LoadTouch();
  Tick(5);
  PushStick(1.5f);  // past the edge: length 1
  EXPECT_NEAR(room.joystick->InputV.Magnitude(), 1.0f, 1e-5f);
  Tick(2);
  EXPECT_EQ(room.player->CurrentMoveCondition(), MoveConditions::Run);
  EXPECT_NEAR(HorizontalDistanceOver(1.0f), 4.5f, 0.02f);
  Up(kStick, kStickPress + Vector2{0, 150});
  Tick(2);
  EXPECT_EQ(room.player->CurrentMoveCondition(), MoveConditions::Idle);
  EXPECT_NEAR(HorizontalDistanceOver(0.5f), 0.0f, 1e-4f);
}

TEST_F(TouchTest, AFingerInTheRunFieldRunsWithAHalfDeflectedStick) {
  LoadTouch();
  Tick(5);
  PushStick(0.5f);
  Down(kRun, kRunPress);
  EXPECT_TRUE(room.runField->InRunField());
  Tick(2);
  EXPECT_EQ(room.player->CurrentMoveCondition(), MoveConditions::Run);
  EXPECT_NEAR(HorizontalDistanceOver(1.0f), 4.5f, 0.02f);
  Up(kRun, kRunPress);
  Tick(2);
  EXPECT_EQ(room.player->CurrentMoveCondition(), MoveConditions::Walk);
  EXPECT_NEAR(HorizontalDistanceOver(1.0f), 2.5f, 0.02f);
}

TEST_F(TouchTest, TheLookAreaTurnsTheBodyByThePixelsTimesTheFrameTime) {
  LoadTouch();
  Tick(5);
  Down(kLook, kLookPress);
  // 60 pixels in one frame: 60 x sensitivity 6 x 1/60 s = 6 degrees.
  DragTo(kLook, kLookPress + Vector2{60, 0});
  Tick(3);
  EXPECT_NEAR(room.player->playerRotation->GetRotation(), 6.0f, 1e-4f);
  // Up the screen tilts the camera up.
  DragTo(kLook, kLookPress + Vector2{60, 30});
  Tick(3);
  EXPECT_NEAR(room.cameraRotation->GetRotation(), -3.0f, 1e-4f);
  Up(kLook, kLookPress + Vector2{60, 30});
  Advance(1.0f);
  EXPECT_NEAR(room.playerObject->transform().Rotation().EulerAngles().y, 6.0f, 0.01f);
}

TEST_F(TouchTest, TheLookAreaFollowsItsFingerWhenAnEarlierFingerLifts) {
  LoadTouch();
  Tick(5);
  Down(kStick, kStickPress);  // the first finger in the list of touches
  Down(kLook, kLookPress);
  DragTo(kLook, kLookPress + Vector2{30, 0});
  Tick(2);
  const float yaw = room.player->playerRotation->GetRotation();
  EXPECT_NEAR(yaw, 3.0f, 1e-4f);
  // The look finger becomes the first in the list; it still reads itself (not the mouse, far
  // away at the origin), so the target does not jump.
  Up(kStick, kStickPress);
  Tick(3);
  EXPECT_NEAR(room.player->playerRotation->GetRotation(), yaw, 1e-4f);
  DragTo(kLook, kLookPress + Vector2{60, 0});
  Tick(2);
  EXPECT_NEAR(room.player->playerRotation->GetRotation(), 6.0f, 1e-4f);
}

TEST_F(TouchTest, TheJumpButtonJumps) {
  LoadTouch();
  Tick(5);
  Down(kJump, kJumpPress);
  Up(kJump, kJumpPress);
  Tick(10);
  EXPECT_GT(Feet().y, 0.3f);
  EXPECT_NE(std::find(conditions.begin(), conditions.end(), MoveConditions::Jump),
            conditions.end());
}

TEST_F(TouchTest, UnderKeyboardInputTheJumpButtonIsGoneAndSpaceStillJumps) {
  Load();
  Tick(5);
  EXPECT_EQ(room.jumpButton->OnClick().ListenerCount(), 0u);
  Tap(engine::KeyCode::kSpace);
  Tick(10);
  EXPECT_GT(Feet().y, 0.3f);
}

}  // namespace
}  // namespace controller_test

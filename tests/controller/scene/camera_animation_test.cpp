// The camera's animator driven by the player's move condition, and the footstep event of its
// head bob.
#include <string>

#include "engine/core/transform.h"
#include "tests/controller/support/controller_test.h"

namespace controller_test {
namespace {

using engine::KeyCode;

class CameraAnimationTest : public ControllerTest {
 protected:
  ControllerScene& LoadCounting() {
    Load();
    room.cameraAnimation->OnStep.Subscribe([this] { ++steps; });
    return room;
  }
  int StepsOver(float seconds) {
    const int before = steps;
    Advance(seconds);
    return steps - before;
  }
  int steps = 0;
};

struct FallCase {
  float seconds;
  bool landingDip;
};

class FallTimeTest : public CameraAnimationTest, public testing::WithParamInterface<FallCase> {};

TEST_P(FallTimeTest, OnlyALongEnoughFallLandsWithTheLandingState) {
  Load();
  Tick(5);
  room.cameraAnimation->OnMoveCondition(MoveConditions::Fall);
  Advance(GetParam().seconds);
  room.cameraAnimation->OnMoveCondition(MoveConditions::Fell);
  EXPECT_EQ(room.cameraAnimator->IsInState("Fell"), GetParam().landingDip);
  EXPECT_EQ(room.cameraAnimation->FallTime(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Falls, FallTimeTest,
                         testing::Values(FallCase{0.5f, false}, FallCase{0.7f, true}));

struct LedgeCase {
  const char* name;
  engine::Vector3 top;
  bool landingDip;
};

class LedgeLandingTest : public CameraAnimationTest,
                         public testing::WithParamInterface<LedgeCase> {};

TEST_P(LedgeLandingTest, WalkingOffALedgeDipsTheCameraOnlyAfterALongDrop) {
  Load();
  Place(GetParam().top);
  Hold(KeyCode::kW);
  bool dipped = false;
  for (int i = 0; i < 120; ++i) {
    Tick();
    dipped |= room.cameraAnimator->IsInState("Fell");
  }
  EXPECT_EQ(dipped, GetParam().landingDip);
  EXPECT_NEAR(Feet().y, 0.0f, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Ledges, LedgeLandingTest,
    testing::Values(LedgeCase{"High", Layout::kLedgeTop, true},      // about 0.77 s in the air
                    LedgeCase{"Low", Layout::kLowLedgeTop, false}),  // about 0.32 s
    [](const testing::TestParamInfo<LedgeCase>& info) { return info.param.name; });

TEST_F(CameraAnimationTest, TheMoveBlendEasesFromWalkTowardsRunAtTheChangeSpeed) {
  Load();
  Tick(5);
  Hold(KeyCode::kW);
  Advance(3.0f);
  EXPECT_NEAR(room.cameraAnimator->GetFloat("Move"), 0.5f, 1e-3f);
  Hold(KeyCode::kLeftShift);
  while (room.cameraAnimation->BlendAnimation() != 1.0f) Tick();
  float previous = room.cameraAnimation->CurrentBlendAnimation();
  for (int i = 0; i < 10; ++i) {
    Tick();
    const float now = room.cameraAnimator->GetFloat("Move");
    // Each frame covers clamp(dt x 3) = 5 % of what is left.
    EXPECT_NEAR(1.0f - now, (1.0f - previous) * 0.95f, 1e-4f);
    previous = now;
  }
}

TEST_F(CameraAnimationTest, AJumpTriggersTheJumpDipWithoutChangingTheBlend) {
  Load();
  Tick(5);
  Hold(KeyCode::kW);
  Advance(1.0f);
  Tap(KeyCode::kSpace);
  EXPECT_TRUE(room.cameraAnimator->IsInState("Jump"));
  EXPECT_EQ(room.cameraAnimation->BlendAnimation(), 0.5f);
  // The dip goes below the eye point and comes back once the clip ends.
  float lowest = Layout::kEyeHeight;
  for (int i = 0; i < 20; ++i) {
    Tick();
    lowest = std::min(lowest, room.cameraObject->transform().LocalPosition().y);
  }
  EXPECT_LT(lowest, Layout::kEyeHeight - 0.03f);
  // After the landing (and its dip, when the fall lasted long enough) back to the bob.
  Advance(1.0f);
  EXPECT_TRUE(room.cameraAnimator->IsInState("Move"));
}

TEST_F(CameraAnimationTest, TheHeadBobMovesTheCameraOnlyWhileMoving) {
  Load();
  Advance(1.0f);
  EXPECT_NEAR(room.cameraObject->transform().LocalPosition().y, Layout::kEyeHeight, 1e-4f);
  Hold(KeyCode::kW);
  Advance(2.0f);
  float lowest = Layout::kEyeHeight;
  for (int i = 0; i < 60; ++i) {
    Tick();
    lowest = std::min(lowest, room.cameraObject->transform().LocalPosition().y);
  }
  EXPECT_NEAR(lowest, Layout::kEyeHeight - 0.03f, 0.005f);  // the walk's amplitude
}

TEST_F(CameraAnimationTest, StepsComeTwiceASecondWalkingTwiceAsFastRunningAndNeverStanding) {
  LoadCounting();
  Tick(5);
  EXPECT_EQ(StepsOver(2.0f), 0);
  Hold(KeyCode::kW);
  Advance(2.0f);  // the blend settles on the walk
  const int walking = StepsOver(2.0f);
  EXPECT_GE(walking, 3);
  EXPECT_LE(walking, 5);
  Hold(KeyCode::kLeftShift);
  Advance(2.0f);
  const int running = StepsOver(2.0f);
  EXPECT_GE(running, 7);
  EXPECT_LE(running, 9);
  Let(KeyCode::kLeftShift);
  Let(KeyCode::kW);
  Tick(2);
  EXPECT_EQ(StepsOver(2.0f), 0);
}

TEST_F(CameraAnimationTest, NoStepsWhileAirborne) {
  LoadCounting();
  Place(Layout::kLedgeTop);
  Hold(KeyCode::kW);
  while (Feet().y > Layout::kLedgeHeight - 0.05f) Tick();
  int airborneSteps = 0;
  int airborneFrames = 0;
  while (!room.capsule->IsGrounded() && airborneFrames < 120) {
    const int before = steps;
    Tick();
    ++airborneFrames;
    airborneSteps += steps - before;
  }
  EXPECT_GT(airborneFrames, 30);  // long enough for a step or two at a walk
  EXPECT_EQ(airborneSteps, 0);
  EXPECT_GT(StepsOver(2.0f), 0);  // and walking on after the landing
}

}  // namespace
}  // namespace controller_test

// The test room driven only through the simulated devices: walking, running, jumping, the
// capsule against the room's step, slopes and ceiling.
#include <algorithm>
#include <vector>

#include "controller/move/orvik_jump.h"
#include "controller/move/orvik_movement.h"
#include "controller/move/orvik_run.h"
#include "engine/core/game_object.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "tests/controller/support/controller_test.h"

namespace controller_test {
namespace {

using engine::KeyCode;
using engine::Vector3;

class WalkingTest : public ControllerTest {};

bool InOrder(const std::vector<MoveConditions>& seen, const std::vector<MoveConditions>& wanted) {
  auto at = seen.begin();
  for (MoveConditions c : wanted) {
    at = std::find(at, seen.end(), c);
    if (at == seen.end()) return false;
    ++at;
  }
  return true;
}

TEST_F(WalkingTest, WalkingForOneSecondCoversTheWalkingSpeed) {
  Load();
  Tick(10);
  const Vector3 start = Feet();
  Hold(KeyCode::kW);
  Advance(1.0f);
  Let(KeyCode::kW);
  Tick(5);
  const Vector3 moved = Feet() - start;
  EXPECT_NEAR(moved.z, 2.5f, 0.02f);
  EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
  EXPECT_NEAR(moved.y, 0.0f, 0.01f);
  EXPECT_TRUE(InOrder(conditions, {MoveConditions::Walk, MoveConditions::Idle}));
}

TEST_F(WalkingTest, StrafingFollowsTheBodysFacing) {
  Load();
  Place(Layout::kOpenFloor, 90.0f);  // facing +x: "right" is -z
  Hold(KeyCode::kD);
  const Vector3 start = Feet();
  Advance(1.0f);
  Let(KeyCode::kD);
  Tick(5);
  const Vector3 moved = Feet() - start;
  EXPECT_NEAR(moved.z, -2.5f, 0.03f);
  EXPECT_NEAR(moved.x, 0.0f, 0.03f);
}

TEST_F(WalkingTest, SprintRunsAndEndsWhenShiftIsReleased) {
  Load();
  Tick(10);
  Hold(KeyCode::kW);
  Hold(KeyCode::kLeftShift);
  Tick(5);
  EXPECT_EQ(&room.player->StateMachine().CurrentState(), room.player->StateMachine().RunState());
  EXPECT_EQ(room.player->CurrentMoveCondition(), MoveConditions::Run);
  EXPECT_NEAR(HorizontalDistanceOver(1.0f), 4.5f, 0.02f);
  Let(KeyCode::kLeftShift);
  // The keyboard handler, added at the wiring after the player, reads the keys after the
  // player's step: the player sees the release one frame later.
  Tick(3);
  EXPECT_EQ(&room.player->StateMachine().CurrentState(),
            &room.player->StateMachine().MovementState());
  EXPECT_EQ(room.player->CurrentMoveCondition(), MoveConditions::Walk);
  EXPECT_NEAR(HorizontalDistanceOver(1.0f), 2.5f, 0.02f);
}

TEST_F(WalkingTest, SprintWhileStandingStillFlipsEveryFrameStaysIdleAndStillJumps) {
  Load();
  Tick(10);
  Hold(KeyCode::kLeftShift);
  Tick(2);
  bool sawRun = false;
  bool sawWalk = false;
  for (int i = 0; i < 6; ++i) {
    Tick();
    PlayerState* current = &room.player->StateMachine().CurrentState();
    sawRun |= current == room.player->StateMachine().RunState();
    sawWalk |= current == &room.player->StateMachine().MovementState();
    EXPECT_EQ(room.player->CurrentMoveCondition(), MoveConditions::Idle);
  }
  EXPECT_TRUE(sawRun);
  EXPECT_TRUE(sawWalk);
  Tap(KeyCode::kSpace);
  Tick(5);
  EXPECT_GT(Feet().y, 0.2f);
}

TEST_F(WalkingTest, AJumpRisesByTheJumpHeightAndLandsWithFell) {
  Load();
  Tick(10);
  Tap(KeyCode::kSpace);
  float top = 0.0f;
  int airborneFrames = 0;
  for (int i = 0; i < 90; ++i) {
    Tick();
    top = std::max(top, Feet().y);
    airborneFrames += room.capsule->IsGrounded() ? 0 : 1;
  }
  // v^2 / 2g = 36 / 40, less the half-frame lost by stepping at 60 frames per second.
  EXPECT_NEAR(top, 0.9f, 0.08f);
  EXPECT_NEAR(airborneFrames / 60.0f, 0.6f, 0.05f);
  EXPECT_NEAR(Feet().y, 0.0f, 0.02f);
  EXPECT_TRUE(InOrder(conditions, {MoveConditions::Jump, MoveConditions::Fall, MoveConditions::Fell,
                                   MoveConditions::Idle}));
  EXPECT_EQ(&room.player->StateMachine().CurrentState(),
            &room.player->StateMachine().MovementState());
}

TEST_F(WalkingTest, UnderTheLowCeilingTheRiseStopsAndThePlayerComesDownAtOnce) {
  Load();
  Place(Layout::kUnderCeiling);
  Tap(KeyCode::kSpace);
  float top = 0.0f;
  int landedAfter = -1;
  for (int i = 0; i < 60; ++i) {
    Tick();
    top = std::max(top, Feet().y);
    if (landedAfter < 0 && i > 2 && room.capsule->IsGrounded()) landedAfter = i;
  }
  // The capsule's top stops at the ceiling (2.3 above the floor, the capsule is 2 tall).
  EXPECT_GT(top, 0.1f);
  EXPECT_LT(top, Layout::kCeilingHeight - 2.0f + 0.01f);
  // Back down well before a free jump would land (0.6 s): the upward speed was dropped.
  ASSERT_GE(landedAfter, 0);
  EXPECT_LT(landedAfter / 60.0f, 0.4f);
  EXPECT_EQ(&room.player->StateMachine().CurrentState(),
            &room.player->StateMachine().MovementState());
}

struct AirControlCase {
  bool airControl;
  // Travel along +x after turning right by 90 degrees in the air.
  bool travelsSideways;
};

class AirControlTest : public ControllerTest, public testing::WithParamInterface<AirControlCase> {};

TEST_P(AirControlTest, TurningInTheAirTurnsTheTravelOnlyWithAirControl) {
  auto data = TestPlayerData();
  data->SetAirControl(GetParam().airControl);
  ControllerSceneOptions options;
  options.playerData = data;
  Load(options);
  room.tuner->SensitiveData().SetRotateSpeedSmoothHorizontal(0.0f);  // the body turns at once
  Tick(10);
  Hold(KeyCode::kW);
  Tick(10);
  Hold(KeyCode::kSpace);
  Tick();
  Let(KeyCode::kSpace);
  Tick(3);
  ASSERT_FALSE(room.capsule->IsGrounded());
  // 150 pixels x 0.1 x sensitivity 6 = 90 degrees, in one frame.
  Feed().MoveMouseBy({150, 0});
  Tick();
  const Vector3 before = Feet();
  Tick(10);
  ASSERT_FALSE(room.capsule->IsGrounded());
  const Vector3 moved = Feet() - before;
  if (GetParam().travelsSideways) {
    EXPECT_NEAR(moved.x, 2.5f * 10 / 60.0f, 0.01f);
    EXPECT_NEAR(moved.z, 0.0f, 0.01f);
  } else {
    EXPECT_NEAR(moved.x, 0.0f, 0.01f);
    EXPECT_NEAR(moved.z, 2.5f * 10 / 60.0f, 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, AirControlTest,
                         testing::Values(AirControlCase{true, true}, AirControlCase{false, false}));

struct TerrainCase {
  const char* name;
  Vector3 start;
  float seconds;
  float minFeet;
  float maxFeet;
};

class TerrainTest : public ControllerTest, public testing::WithParamInterface<TerrainCase> {};

TEST_P(TerrainTest, WalkingForwardClimbsWhatTheCapsuleCan) {
  Load();
  Place(GetParam().start);
  Hold(KeyCode::kW);
  Advance(GetParam().seconds);
  EXPECT_GE(Feet().y, GetParam().minFeet);
  EXPECT_LE(Feet().y, GetParam().maxFeet);
}

INSTANTIATE_TEST_SUITE_P(Room, TerrainTest,
                         testing::Values(
                             // 5 m: onto the 0.25 step (its edge 2 m ahead) and along it.
                             TerrainCase{"Step", Layout::kStepLane, 2.0f,
                                         Layout::kStepHeight - 0.02f, Layout::kStepHeight + 0.02f},
                             // 7.5 m, 5.5 m of it up the 30 degree slope: about 3 m up.
                             TerrainCase{"Slope30", Layout::kSlope30Lane, 3.0f, 2.0f, 4.0f},
                             // The 60 degree slope stops the capsule at its foot.
                             TerrainCase{"Slope60", Layout::kSlope60Lane, 3.0f, -0.02f, 0.35f}),
                         [](const testing::TestParamInfo<TerrainCase>& info) {
                           return info.param.name;
                         });

TEST_F(WalkingTest, ADropOffALedgeFallsAndLandsWithFellThenWalkInTheSameFrame) {
  Load();
  Place(Layout::kLowLedgeTop);
  Hold(KeyCode::kW);
  std::vector<MoveConditions> landingFrame;
  float lowestAirborne = Layout::kLowLedgeHeight;
  // The last landing (going over the edge, the capsule may touch it once more).
  for (int i = 0; i < 90; ++i) {
    const std::size_t seen = conditions.size();
    Tick();
    if (!room.capsule->IsGrounded()) lowestAirborne = std::min(lowestAirborne, Feet().y);
    const std::vector<MoveConditions> frame(conditions.begin() + static_cast<std::ptrdiff_t>(seen),
                                            conditions.end());
    if (std::find(frame.begin(), frame.end(), MoveConditions::Fell) != frame.end()) {
      landingFrame = frame;
    }
  }
  EXPECT_LT(lowestAirborne, 0.5f);
  EXPECT_EQ(landingFrame,
            (std::vector<MoveConditions>{MoveConditions::Fell, MoveConditions::Walk}));
  EXPECT_TRUE(InOrder(conditions, {MoveConditions::Fall, MoveConditions::Fell}));
  Tick();
  EXPECT_NEAR(Feet().y, 0.0f, 0.02f);
}

TEST_F(WalkingTest, ReleasingSprintInTheAirReturnsToWalkingAndKeepsTheRunVelocity) {
  Load();
  Place(Layout::kLedgeTop, 0.0f);
  Hold(KeyCode::kW);
  Hold(KeyCode::kLeftShift);
  while (room.capsule->IsGrounded()) Tick();
  EXPECT_EQ(&room.player->StateMachine().CurrentState(), room.player->StateMachine().RunState());
  Let(KeyCode::kLeftShift);
  Tick(2);
  EXPECT_EQ(&room.player->StateMachine().CurrentState(),
            &room.player->StateMachine().MovementState());
  const Vector3 before = Feet();
  Tick(6);
  ASSERT_FALSE(room.capsule->IsGrounded());
  EXPECT_NEAR((Feet() - before).z, 4.5f * 6 / 60.0f, 0.01f);
}

TEST_F(WalkingTest, SprintHeldWhileWalkingInTheAirRunsOnlyOnceGrounded) {
  Load();
  Place(Layout::kLowLedgeTop);
  Hold(KeyCode::kW);
  // Well off the edge (the capsule may touch the edge once more as it goes over).
  while (Feet().y > Layout::kLowLedgeHeight - 0.05f) Tick();
  Hold(KeyCode::kLeftShift);
  Tick(3);
  ASSERT_FALSE(room.capsule->IsGrounded());
  EXPECT_EQ(&room.player->StateMachine().CurrentState(),
            &room.player->StateMachine().MovementState());
  Advance(0.6f);
  EXPECT_EQ(&room.player->StateMachine().CurrentState(), room.player->StateMachine().RunState());
}

TEST_F(WalkingTest, AJumpRefusedByTheGroundProbeGoesBackToWalkingAtOnce) {
  auto data = TestPlayerData();
  data->SetUnderRayDistance(0.0f);  // the probe never finds ground
  ControllerSceneOptions options;
  options.playerData = data;
  Load(options);
  Tick(10);
  Tap(KeyCode::kSpace);
  Tick(10);
  EXPECT_EQ(&room.player->StateMachine().CurrentState(),
            &room.player->StateMachine().MovementState());
  EXPECT_EQ(std::count(conditions.begin(), conditions.end(), MoveConditions::Jump), 0);
  EXPECT_NEAR(Feet().y, 0.0f, 0.02f);
  // Still walking, and still hearing the next press.
  EXPECT_NEAR(HorizontalDistanceOver(0.0f), 0.0f, 1e-4f);
  Hold(KeyCode::kW);
  EXPECT_NEAR(HorizontalDistanceOver(1.0f), 2.5f, 0.05f);
}

TEST_F(WalkingTest, WithTheDefaultPlayerDataSprintAndJumpDoNothing) {
  auto data = std::make_shared<PlayerData>();
  data->SetWalkSpeed(2.5f);
  data->SetGravity(20.0f);
  data->SetJumpForce(6.0f);
  ControllerSceneOptions options;
  options.playerData = data;
  Load(options);
  Tick(10);
  EXPECT_EQ(room.player->StateMachine().RunState(), nullptr);
  EXPECT_EQ(room.player->StateMachine().JumpState(), nullptr);
  Hold(KeyCode::kW);
  Hold(KeyCode::kLeftShift);
  Tap(KeyCode::kSpace);
  EXPECT_NEAR(HorizontalDistanceOver(1.0f), 2.5f, 0.02f);
  EXPECT_NEAR(Feet().y, 0.0f, 0.02f);
}

}  // namespace
}  // namespace controller_test

namespace controller_test {
namespace {

TEST_F(WalkingTest, APlayerPutRightOnTheFloorJumpsAtOnce) {
  Load();
  // Feet touching the floor, not yet lifted to the skin width by a move of its own.
  room.player->SetPosition({0, 1.0f, 0});
  Tick();
  engine::Vector3 start = Feet();
  Tap(engine::KeyCode::kSpace);
  Tick(8);
  EXPECT_GT(Feet().y - start.y, 0.3f);
}

}  // namespace
}  // namespace controller_test

namespace controller_test {
namespace {

TEST_F(WalkingTest, AJumpPlaysTheJumpSoundOnceAndARefusedOneDoesNot) {
  auto data = TestPlayerData();
  data->SetJumpSFX(std::make_shared<engine::AudioClip>(
      "Jump", 8000, std::vector<float>(8000, 0.0f)));  // a second of silence
  ControllerSceneOptions options;
  options.playerData = data;
  Load(options);
  Tick(5);
  auto* voice = room.playerObject->GetComponent<engine::AudioSource>();
  Tap(engine::KeyCode::kSpace);
  EXPECT_EQ(voice->PlayingOneShotCount(), 1);
  Tick(5);
  Tap(engine::KeyCode::kSpace);  // in the air: refused by the probe
  EXPECT_EQ(voice->PlayingOneShotCount(), 1);
  EXPECT_EQ(std::count(conditions.begin(), conditions.end(), MoveConditions::Jump), 1);
}

}  // namespace
}  // namespace controller_test

// The moves between laps: the shifts between the two corridors and the mirrored half-turns.
#include <gtest/gtest.h>

#include "controller/move/core/player.h"
#include "engine/math/quaternion.h"
#include "tests/game/run_flow/run_flow_test.h"

namespace run_flow_testing {
namespace {

class TeleportTest : public RunFlowTest {
 protected:
  void SetUp() override { Load(); }
  engine::Transform& PlayerTransform() { return S().player->transform(); }
  // The heading the controller keeps, which Place() does not set itself; tests therefore compare
  // it with a value read before the move, not with the yaw they placed.
  float BodyYaw() { return S().playerController->playerRotation->GetRotation(); }
  void Place(engine::Vector3 position, float yaw) {
    PlayerTransform().SetPositionAndRotation(position, engine::Quaternion::Euler(0, yaw, 0));
  }
};

void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TeleportTest, RotatingTwiceReturnsToTheStartingPositionAndFacing) {
  Place({0.7f, 1.0f, 3.2f}, 37.0f);
  const engine::Quaternion startRotation = PlayerTransform().Rotation();
  const float startYaw = BodyYaw();
  // Two half-turns about the same point cancel out: z 3.2 goes to 6.8 and back about the middle at
  // z 5, and x 0.7 goes to -0.7 and back.
  S().playerGameplay->Rotate();
  S().playerGameplay->Rotate();
  ExpectNear(PlayerTransform().Position(), {0.7f, 1.0f, 3.2f});
  EXPECT_TRUE(engine::Quaternion::ApproxEqual(PlayerTransform().Rotation(), startRotation, 1e-2f));
  EXPECT_FLOAT_EQ(BodyYaw(), startYaw + 360.0f);  // the target heading is never wrapped
  EXPECT_TRUE(LoggedLine("Player is rotating 180°"));
}

TEST_F(TeleportTest, TheTwoShiftsUndoEachOther) {
  Place({-0.8f, 1.0f, 23.9f}, 12.0f);
  const engine::Quaternion startRotation = PlayerTransform().Rotation();
  S().playerGameplay->TeleportToEntrance();
  // The shift is the distance between the two reference points, 25 - 5 = 20 m along z, so 23.9
  // becomes 3.9 while x, height and facing stay.
  ExpectNear(PlayerTransform().Position(), {-0.8f, 1.0f, 3.9f});
  EXPECT_TRUE(LoggedLine("Teleporting to entrance"));
  S().playerGameplay->TeleportToEnd();
  ExpectNear(PlayerTransform().Position(), {-0.8f, 1.0f, 23.9f});
  EXPECT_TRUE(LoggedLine("Teleporting to end"));
  EXPECT_TRUE(engine::Quaternion::ApproxEqual(PlayerTransform().Rotation(), startRotation, 1e-3f));
  EXPECT_TRUE(S().capsule->Enabled());
}

// Rotate about the entrance corridor's middle, Rotate2 about the far corridor's.
struct HalfTurnCase {
  const char* name;
  bool second;
  engine::Vector3 start;
  float yaw;
};

class HalfTurnTest : public TeleportTest, public ::testing::WithParamInterface<HalfTurnCase> {};

TEST_P(HalfTurnTest, IsAHalfTurnOfPositionAndHeadingAboutTheMirrorPoint) {
  const HalfTurnCase& c = GetParam();
  Place(c.start, c.yaw);
  // Must agree with the mirror points the scene builder places; only x and z matter, as the turn
  // is about the vertical axis.
  const engine::Vector3 mirror{0.0f, 0.0f,
                               c.second ? Layout::kNextFloorZ : Layout::kPreviousFloorZ};
  const engine::Vector3 forward = PlayerTransform().Forward();
  const float yaw = BodyYaw();
  if (c.second) {
    S().playerGameplay->Rotate2();
  } else {
    S().playerGameplay->Rotate();
  }
  const engine::Quaternion halfTurn = engine::Quaternion::AngleAxis(180.0f, engine::Vector3::Up());
  // The mirror point is raised to the player's height so the offset is purely horizontal and the
  // expected height stays unchanged. For EntranceFacingBack the offset is (0.4, 0, -3.4), turned
  // to (-0.4, 0, 3.4), which puts the player at (-0.4, 1, 8.4).
  const engine::Vector3 offset = c.start - engine::Vector3{mirror.x, c.start.y, mirror.z};
  ExpectNear(PlayerTransform().Position(),
             engine::Vector3{mirror.x, c.start.y, mirror.z} + halfTurn * offset);
  ExpectNear(PlayerTransform().Forward(), halfTurn * forward, 1e-4f);
  // Both moves give the same facing, but the kept heading is not wrapped, so the direction of the
  // turn shows: Rotate adds 180 and Rotate2 subtracts it.
  EXPECT_FLOAT_EQ(BodyYaw(), yaw + (c.second ? -180.0f : 180.0f));
}

INSTANTIATE_TEST_SUITE_P(
    Mirrors, HalfTurnTest,
    ::testing::Values(HalfTurnCase{"EntranceFacingBack", false, {0.4f, 1.0f, 1.6f}, 180.0f},
                      HalfTurnCase{"EntranceAskew", false, {-1.2f, 1.0f, 8.3f}, 63.0f},
                      HalfTurnCase{"FarCorridor", true, {0.9f, 1.0f, 21.5f}, 170.0f},
                      HalfTurnCase{"FarCorridorAskew", true, {-0.3f, 1.0f, 27.0f}, -45.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TeleportTest, EveryMoveEndsInARoomReset) {
  // Switched off by hand, as it is once the character has been started; finding it on again after
  // the move shows that the room reset ran.
  S().npcTrigger->SetEnabled(false);
  S().playerGameplay->TeleportToEntrance();
  EXPECT_TRUE(S().npcTrigger->Enabled());
  S().npcTrigger->SetEnabled(false);
  S().playerGameplay->Rotate();
  EXPECT_TRUE(S().npcTrigger->Enabled());
}

}  // namespace
}  // namespace run_flow_testing

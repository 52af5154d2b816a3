// The walking character's opening sequence, its walk, the private door and the room reset.
#include <gtest/gtest.h>

#include "tests/game/run_flow/run_flow_test.h"

namespace run_flow_testing {
namespace {

class NpcTest : public RunFlowTest {
 protected:
  void SetUp() override { Load(); }
  float DoorYaw() { return S().toiletDoor->transform().EulerAngles().y; }
  float PrivateDoorYaw() { return S().privateDoor->transform().LocalEulerAngles().y; }
  // Frames until the condition holds, at most `seconds` of real time; false if it never did.
  template <class F>
  bool TickUntil(F condition, float seconds) {
    for (int frame = 0; frame * kFrame < seconds; ++frame) {
      if (condition()) return true;
      Tick();
    }
    return condition();
  }
};

struct SequenceCase {
  const char* name;
  float timeScale;
};

class NpcSequenceTest : public NpcTest, public ::testing::WithParamInterface<SequenceCase> {};

// The delayed steps count real time; the cubicle door's swing counts game time.
TEST_P(NpcSequenceTest, FlushDoorWalkPeeAndMessageFollowEachOtherOnTime) {
  const float scale = GetParam().timeScale;
  engine::Time::SetTimeScale(scale);
  Gm().StartNPC();
  EXPECT_TRUE(S().toiletFlush->IsPlaying());
  EXPECT_TRUE(S().npcAnimator->Enabled());

  // The real time at which each step is first seen.
  float nudgeOver = -1, walking = -1, message = -1, pee = -1;
  auto seen = [](float& at, bool now) {
    if (now && at < 0) at = engine::Time::UnscaledNow();
  };
  for (int frame = 0; frame < 5 * 60; ++frame) {
    Tick();
    seen(walking, S().npc->IsWalking());
    seen(nudgeOver, walking < 0 && !S().npcAnimator->Enabled());
    seen(message, !S().tutorialMessage->Text().empty());
    seen(pee, S().normalPee->IsPlaying());
  }
  // Each step runs in the first frame that ends past its time.
  EXPECT_NEAR(nudgeOver, 0.1f, kFrame + 1e-4f);
  EXPECT_NEAR(walking, 0.8f / scale, kFrame + 1e-4f);
  EXPECT_NEAR(message, 1.0f, kFrame + 1e-4f);
  EXPECT_NEAR(pee, 4.0f, kFrame + 1e-4f);
  EXPECT_NEAR(DoorYaw(), 0.0f, 1e-2f);
  EXPECT_EQ(S().tutorialMessage->Text(),
            "No anomaly detected. Please proceed.\n<size=100><color=#E8D13F>↑</color></size>");
}

INSTANTIATE_TEST_SUITE_P(TimeScales, NpcSequenceTest,
                         ::testing::Values(SequenceCase{"RealTime", 1.0f},
                                           SequenceCase{"HalfSpeed", 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NpcTest, TheNoAnomalyMessageComesOnlyAtToiletZero) {
  Gm().SetToiletId(3);
  Gm().StartNPC();
  Advance(5.0f);
  EXPECT_EQ(S().tutorialMessage->Text(), "");
}

TEST_F(NpcTest, TheCharacterWalksItsPathOpeningThePrivateDoorOnTheWayAndStopsOnce) {
  Gm().StartNPC();
  ASSERT_TRUE(TickUntil([&] { return S().npc->CurrentWaypointIndex() == 1; }, 5.0f));
  // The door opens as soon as the tagged waypoint is the target.
  Tick();
  EXPECT_TRUE(S().privateDoor->IsOpen());
  const float openedAt = engine::Time::UnscaledNow();
  Advance(1.0f);
  EXPECT_NEAR(PrivateDoorYaw(), 260.0f, 0.5f);
  ASSERT_TRUE(TickUntil([&] { return !S().privateDoor->IsOpen(); }, 1.5f));
  EXPECT_NEAR(engine::Time::UnscaledNow() - openedAt, 2.0f, 2 * kFrame);
  ASSERT_TRUE(TickUntil([&] { return !S().npc->IsWalking(); }, 10.0f));
  const engine::Vector3 last = S().waypoints.back()->transform().Position();
  const engine::Vector3 at = S().npc->transform().Position();
  EXPECT_LT(engine::Vector3::Distance({at.x, 0, at.z}, {last.x, 0, last.z}), 0.3f);
  EXPECT_FALSE(S().npcAnimator->Enabled());
  Advance(2.0f);
  EXPECT_EQ(CountLines("NPC has reached the last waypoint, stopping walking."), 1);
  EXPECT_NEAR(PrivateDoorYaw(), 180.0f, 0.5f);
}

TEST_F(NpcTest, ARoomResetMidWalkPutsTheCharacterBackIdleWithBothDoorsClosed) {
  const engine::Vector3 start = S().npc->transform().Position();
  const engine::Quaternion startRotation = S().npc->transform().Rotation();
  Gm().StartNPC();
  ASSERT_TRUE(TickUntil([&] { return S().privateDoor->IsOpen(); }, 6.0f));
  Advance(0.3f);
  Gm().ResetToilet();
  EXPECT_FALSE(S().npc->IsWalking());
  EXPECT_EQ(S().npc->CurrentWaypointIndex(), 0);
  EXPECT_EQ(S().npc->transform().Position(), start);
  EXPECT_TRUE(engine::Quaternion::ApproxEqual(S().npc->transform().Rotation(), startRotation));
  EXPECT_FALSE(S().npcAnimator->Enabled());
  EXPECT_NEAR(DoorYaw(), 90.0f, 1e-3f);
  EXPECT_FALSE(S().privateDoor->IsOpen());
  EXPECT_TRUE(S().npcTrigger->Enabled());
  Advance(1.0f);
  EXPECT_NEAR(PrivateDoorYaw(), 180.0f, 0.5f);
  Advance(2.0f);
  EXPECT_EQ(S().npc->transform().Position(), start);  // still idle: the animator stays off
}

TEST_F(NpcTest, TheDoorsOwnCloseOutlivesARoomResetAndStillRuns) {
  S().privateDoor->Open();
  Advance(0.5f);
  Gm().ResetToilet();
  EXPECT_EQ(engine::Tween::ActiveCount(S().privateDoor), 1);  // its own 2 s close
  Advance(1.0f);
  S().privateDoor->Open();  // opens again; the first close still comes at 2 s
  Advance(0.55f);
  EXPECT_FALSE(S().privateDoor->IsOpen());
}

TEST_F(NpcTest, TheKazooPlaysOnlyWhileItsObjectIsActive) {
  Gm().StartNPC();
  ASSERT_TRUE(TickUntil([&] { return S().npc->IsWalking(); }, 1.0f));
  EXPECT_FALSE(S().kazoo->IsPlaying());
  for (const std::string& warning : log.Messages(engine::LogType::kWarning)) {
    EXPECT_EQ(warning.find("audio source"), std::string::npos) << warning;
  }

  Gm().ResetToilet();
  S().kazoo->gameObject().SetActive(true);  // what the SquidGame anomaly does
  Gm().StartNPC();
  ASSERT_TRUE(TickUntil([&] { return S().npc->IsWalking(); }, 1.0f));
  EXPECT_TRUE(S().kazoo->IsPlaying());
  ASSERT_TRUE(TickUntil([&] { return !S().npc->IsWalking(); }, 10.0f));
  EXPECT_FALSE(S().kazoo->IsPlaying());
}

TEST_F(NpcTest, WithoutWaypointsTheDoorSwingsButNobodyWalks) {
  S().npc->_waypoints.clear();
  const engine::Vector3 start = S().npc->transform().Position();
  Gm().StartNPC();
  Advance(0.5f);  // past the 0.1 s nudge of the animator
  const engine::Vector3 afterNudge = S().npc->transform().Position();
  EXPECT_LT(engine::Vector3::Distance(afterNudge, start), 0.3f);
  Advance(3.0f);
  EXPECT_NEAR(DoorYaw(), 0.0f, 1e-2f);
  EXPECT_FALSE(S().npc->IsWalking());
  EXPECT_EQ(S().npc->transform().Position(), afterNudge);
}

}  // namespace
}  // namespace run_flow_testing

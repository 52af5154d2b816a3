// The teleport trigger, the push component and the room's lifetime.
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/math/quaternion.h"
#include "tests/controller/support/controller_test.h"

namespace controller_test {
namespace {

using engine::KeyCode;
using engine::Vector3;

class TriggersTest : public ControllerTest {};

TEST_F(TriggersTest, WalkingIntoTheTeleportPadSendsThePlayerToItsPointAndTurnsIt) {
  Load();
  Place(Layout::kOpenFloor, 180.0f);  // facing -z, towards the pad at z = -8
  Hold(KeyCode::kW);
  Vector3 previous = Feet();
  bool jumped = false;
  // Walking covers about 0.04 m a frame (2.5 / 60), so a step of over 1 m can only be the
  // teleport. The 300-frame limit turns a pad that does not fire into a failed assertion instead
  // of an endless loop.
  for (int i = 0; i < 300 && !jumped; ++i) {
    Tick();
    jumped = (Feet() - previous).Magnitude() > 1.0f;
    previous = Feet();
  }
  ASSERT_TRUE(jumped);
  // Released before time runs on, or the player would walk away from the point while it turns.
  Let(KeyCode::kW);
  EXPECT_NEAR(room.playerObject->transform().Position().x, -24.0f, 0.1f);
  EXPECT_NEAR(room.playerObject->transform().Position().z, -20.0f, 0.1f);
  EXPECT_FLOAT_EQ(room.player->playerRotation->GetRotation(), 90.0f);
  // The body turns there at the smoothing speed, not at once.
  EXPECT_LT(std::abs(room.playerObject->transform().EulerAngles().y - 90.0f), 89.0f);
  // Each frame covers a sixth of the remaining angle, so after 90 frames hardly anything of the
  // turn is left.
  Advance(1.5f);
  EXPECT_NEAR(room.playerObject->transform().EulerAngles().y, 90.0f, 0.05f);
}

struct VisitorCase {
  const char* name;
  bool tagged;
};

class TeleportVisitorTest : public ControllerTest,
                            public testing::WithParamInterface<VisitorCase> {};

// Covers two ways a visitor can fall short: no tag, and the right tag without a Player component.
// Both must pass without an error, leaving the real player where it stands.
TEST_P(TeleportVisitorTest, OnlyAPlayerTaggedPlayerIsTeleported) {
  Load();
  engine::GameObject& visitor = ActiveScene().CreateGameObject("Visitor");
  if (GetParam().tagged) visitor.SetTag("Player");  // tagged, but no Player on it
  visitor.transform().SetPosition({0, Layout::kFeetToCentre, -5});
  auto& capsule = visitor.AddComponent<engine::CharacterController>();
  const Vector3 player = room.playerObject->transform().Position();
  for (int i = 0; i < 60; ++i) {
    // 60 moves of 0.1 m carry the visitor from z = -5 to about -11, across the pad at -8.
    capsule.Move({0, 0, -0.1f});
    Tick();
  }
  EXPECT_LT(visitor.transform().Position().z, -9.0f);  // walked through the pad
  // The teleport point lies at x = -24, so staying near 0 means the visitor was not sent there.
  EXPECT_GT(visitor.transform().Position().x, -1.0f);
  EXPECT_TRUE(Vector3::ApproxEqual(room.playerObject->transform().Position(), player, 1e-3f));
  EXPECT_EQ(log.Count(engine::LogType::kError), 0u);
}

INSTANTIATE_TEST_SUITE_P(Visitors, TeleportVisitorTest,
                         testing::Values(VisitorCase{"Untagged", false},
                                         VisitorCase{"TaggedWithoutPlayer", true}),
                         [](const testing::TestParamInfo<VisitorCase>& info) {
                           return info.param.name;
                         });

TEST_F(TriggersTest, SetPositionMovesTheCapsuleAtOnceAndKeepsTheFallSpeed) {
  Load();
  Place(Layout::kLedgeTop);
  Hold(KeyCode::kW);
  while (Feet().y > Layout::kLedgeHeight - 0.5f) Tick();
  Let(KeyCode::kW);
  const float fallingFrom = Feet().y;
  room.player->SetPosition({0, 10, 10});
  EXPECT_TRUE(Vector3::ApproxEqual(room.playerObject->transform().Position(), {0, 10, 10}));
  // Half a metre of fall at gravity 20 gives about 4.5 m/s, or 0.07 m in a frame; from rest a
  // frame covers under 0.01 m. The 0.04 limit lies between the two.
  Tick();
  // Still falling at the speed it had, not starting from rest.
  EXPECT_LT(room.playerObject->transform().Position().y, 10.0f - 0.04f);
  EXPECT_LT(fallingFrom, Layout::kLedgeHeight);
}

struct PushCase {
  const char* name;
  float laneX;
  bool moves;
};

class PushTest : public ControllerTest, public testing::WithParamInterface<PushCase> {};

TEST_P(PushTest, WalkingIntoACratePushesItUnlessItIsKinematic) {
  Load();
  Place({GetParam().laneX, 0, 3});
  // laneX and moves must agree: the lane decides which crate is walked into, the flag which one is
  // measured.
  engine::Rigidbody* crate = GetParam().moves ? room.crate : room.kinematicCrate;
  const Vector3 start = crate->transform().Position();
  Hold(KeyCode::kW);
  Advance(1.5f);
  Let(KeyCode::kW);
  Advance(0.5f);
  const float moved = crate->transform().Position().z - start.z;
  if (GetParam().moves) {
    EXPECT_GT(moved, 0.05f);
  } else {
    EXPECT_NEAR(moved, 0.0f, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Crates, PushTest,
                         testing::Values(PushCase{"Dynamic", 24.0f, true},
                                         PushCase{"Kinematic", 28.0f, false}),
                         [](const testing::TestParamInfo<PushCase>& info) {
                           return info.param.name;
                         });

TEST_F(TriggersTest, TheRoomBuildsAndUnloadsAHundredTimesWithFingersDownCleanly) {
  ControllerSceneOptions options;
  options.inputType = InputType::Mobile;
  Load(options);
  const int index = engine::SceneManager::BuildIndexOf(sceneName);
  for (int i = 0; i < 100; ++i) {
    Feed().TouchDown(0, {200, 200});
    Feed().TouchDown(1, {1000, 400});
    Tick();
    Feed().Drag(0, {200, 260});
    Feed().Drag(1, {1040, 400});
    Tick();
    // The scene is replaced while both fingers are still dragging, one on the stick and one on the
    // look area. The lifts that follow reach controls that did not see the presses, and end both
    // touches before the next pass.
    engine::SceneManager::LoadSceneNow(index);
    Feed().TouchUp(0, {200, 260});
    Feed().TouchUp(1, {1040, 400});
    Tick();
  }
  EXPECT_EQ(log.Count(engine::LogType::kError), 0u);
}

}  // namespace
}  // namespace controller_test

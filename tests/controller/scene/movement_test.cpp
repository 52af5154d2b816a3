// The capsule movement's velocities seen through the player's steps.
#include "controller/move/movement/character_controller_movement.h"
#include "tests/controller/support/controller_test.h"

namespace controller_test {
namespace {

using engine::KeyCode;
using engine::Vector2;

// LoadTouch picks mobile input so that a test can pass a move vector of an exact length through
// SetMoveInput; Movement reads the resulting velocities from the running player.
class MovementTest : public ControllerTest {
 protected:
  ControllerScene& LoadTouch() {
    ControllerSceneOptions options;
    options.inputType = InputType::Mobile;
    return Load(options);
  }
  const CharacterControllerMovement& Movement() const {
    return dynamic_cast<const CharacterControllerMovement&>(room.player->Movement());
  }
};

TEST_F(MovementTest, AnInputOfLengthFiveThousandthsStopsThePlayerAtOnceOnTheGround) {
  LoadTouch();
  Tick(5);
  room.mobileInput->SetMoveInput({0.0f, 1.0f});
  Tick(30);
  // Without real speed first, the zero checked below would prove nothing.
  ASSERT_GT(Movement().MoveDirection().Magnitude(), 2.0f);
  room.mobileInput->SetMoveInput({0.0f, 0.005f});
  Tick();
  EXPECT_EQ(Movement().MoveDirection(), engine::Vector3::Zero());
  EXPECT_NEAR(HorizontalDistanceOver(0.5f), 0.0f, 1e-4f);
}

TEST_F(MovementTest, AnInputOfLengthFiveThousandthsStopsThePlayerAtOnceInTheAir) {
  LoadTouch();
  Place(Layout::kLedgeTop);
  room.mobileInput->SetMoveInput({0.0f, 1.0f});
  while (Feet().y > Layout::kLedgeHeight - 0.3f) Tick();
  // The weak input points sideways, so any forward travel left over from before would show in the
  // distance below.
  room.mobileInput->SetMoveInput({0.005f, 0.0f});
  Tick();
  ASSERT_FALSE(room.capsule->IsGrounded());
  EXPECT_NEAR(HorizontalDistanceOver(0.2f), 0.0f, 1e-4f);
}

TEST_F(MovementTest, OffALedgeTheFallStartsFromTheGroundSpeedAndLosesGravityEachFrame) {
  Load();
  Place(Layout::kLedgeTop);
  Hold(KeyCode::kW);
  while (Feet().y > Layout::kLedgeHeight - 0.05f) Tick();
  const float v0 = Movement().VerticalDirection();
  const engine::Vector3 ground = Movement().MoveDirection();
  Tick();
  ASSERT_FALSE(room.capsule->IsGrounded());
  // At 60 frames per second gravity takes 20 / 60, about 0.33, off the vertical speed in one step.
  EXPECT_NEAR(Movement().VerticalDirection(), v0 - 20.0f * kFrame, 1e-4f);
  EXPECT_EQ(Movement().MoveDirection(), ground);  // the last ground velocity
  // Landing: the vertical speed is -0.01 in the first grounded frame, whatever the fall speed.
  float fastest = 0.0f;
  while (!room.capsule->IsGrounded()) {
    fastest = std::min(fastest, Movement().VerticalDirection());
    Tick();
  }
  // The loop ends as soon as the capsule reports ground; the speed is checked after a step that
  // starts grounded.
  Tick();
  EXPECT_LT(fastest, -10.0f);
  EXPECT_FLOAT_EQ(Movement().VerticalDirection(), -0.01f);
}

TEST_F(MovementTest, TheTargetYawIsNeverWrapped) {
  Load();
  Tick(5);
  for (int i = 0; i < 8; ++i) {
    Feed().MoveMouseBy({100, 0});  // 60 degrees a frame
    Tick();
  }
  // The last motion needs this extra frame, since the keyboard handler reads it after the player's
  // step. The sum is 8 x 60 = 480; a wrapped target would be 120.
  Tick();
  EXPECT_FLOAT_EQ(room.player->playerRotation->GetRotation(), 480.0f);
}

TEST_F(MovementTest, ChangeMoveConditionToTheCurrentValueRaisesNothing) {
  Load();
  Tick(5);
  conditions.clear();
  room.player->ChangeMoveCondition(room.player->CurrentMoveCondition());
  EXPECT_TRUE(conditions.empty());
  // A real change is recorded, so the empty list above was not a deaf listener.
  room.player->ChangeMoveCondition(MoveConditions::Lean);
  EXPECT_EQ(conditions, (std::vector<MoveConditions>{MoveConditions::Lean}));
}

}  // namespace
}  // namespace controller_test

// The stick, the run field and the look area on the test room's canvas, pressed and dragged
// through the input feed (fingers and the mouse) and the UI event system.
#include <vector>

#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "tests/controller/support/controller_test.h"

namespace controller_test {
namespace {

using engine::Vector2;

// Loads the room with touch input and records each value the stick sends, in order, so tests can
// check how many events were raised as well as what they held.
class TouchControlsTest : public ControllerTest {
 protected:
  void SetUp() override {
    ControllerSceneOptions options;
    options.inputType = InputType::Mobile;
    Load(options);
    room.joystick->OnJoystickDragged.Subscribe([this](Vector2 v) { sticks.push_back(v); });
  }
  engine::RectTransform& Base() const {
    return *room.joystick->joystick->GetComponent<engine::RectTransform>();
  }
  // The knob's offset from its resting place, which is zero when it is centred.
  Vector2 Knob() const {
    return room.joystick->handle->GetComponent<engine::RectTransform>()->AnchoredPosition();
  }
  // World position of the stick's base. It can be compared directly with the finger positions
  // given to the feed.
  Vector2 BaseXY() const {
    const engine::Vector3 p = Base().transform().Position();
    return {p.x, p.y};
  }
  std::vector<Vector2> sticks;
};

// The base jumps to the finger before the drag step runs, so the finger is at its centre and the
// first value sent is zero.
TEST_F(TouchControlsTest, AtRestTheFadingStickIsInvisibleAndAPressBringsItUnderTheFinger) {
  EXPECT_EQ(room.joystick->Alpha(), 0.0f);
  EXPECT_EQ(room.joystick->joystick->Color().a, 0.0f);
  Feed().TouchDown(0, {150, 120});
  Tick();
  EXPECT_EQ(room.joystick->Alpha(), 1.0f);
  EXPECT_TRUE(Vector2::ApproxEqual(BaseXY(), {150, 120}));
  ASSERT_EQ(sticks.size(), 1u);  // the press runs the drag step once
  EXPECT_EQ(sticks[0], Vector2::Zero());
}

// The finger ends 300 right and 300 up of the base, about 424 away, far beyond the radius of 100.
// The direction is kept and the length cut to one, which gives about 0.71 on each axis.
TEST_F(TouchControlsTest, DraggingPastTheEdgeKeepsTheStickAtLengthOneAndTheKnobOnTheEdge) {
  Feed().TouchDown(0, {200, 200});
  Tick();
  Feed().Drag(0, {200 + 300, 200 + 300});
  Tick();
  EXPECT_NEAR(room.joystick->InputV.Magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(room.joystick->InputV.x, room.joystick->InputV.y, 1e-5f);
  EXPECT_NEAR(Knob().Magnitude(), 100.0f, 1e-3f);  // half the 200-wide base
}

TEST_F(TouchControlsTest, APressAtTheCentreOfAFixedStickGivesZeroAndStillRaisesTheEvent) {
  // A fixed stick stays where it is instead of moving under the finger, so the press has to be
  // aimed at its centre to give zero.
  room.joystick->fixedJoystick = true;
  const Vector2 centre = BaseXY();
  Feed().TouchDown(0, centre);
  Tick();
  EXPECT_TRUE(Vector2::ApproxEqual(BaseXY(), centre));
  ASSERT_EQ(sticks.size(), 1u);
  EXPECT_TRUE(Vector2::ApproxEqual(sticks[0], Vector2::Zero()));
}

// The release resets the value and the knob at once, but the base stays put while it fades and
// returns to its resting place only when the alpha is down to 0.01.
TEST_F(TouchControlsTest, ReleaseSendsZeroOnceCentresTheKnobAndTheStickFadesBackToRest) {
  const Vector2 rest = room.joystick->StartJostick();
  Feed().TouchDown(0, {150, 150});
  Tick();
  Feed().Drag(0, {150, 220});
  Tick();
  // Drops the events of the press and the drag, so that only those from the release onwards are
  // counted.
  sticks.clear();
  Feed().TouchUp(0, {150, 220});
  Tick();
  EXPECT_EQ(sticks, (std::vector<Vector2>{Vector2::Zero()}));
  EXPECT_EQ(Knob(), Vector2::Zero());
  EXPECT_EQ(room.joystick->InputV, Vector2::Zero());
  const float justAfter = room.joystick->Alpha();
  Advance(0.25f);
  EXPECT_LT(room.joystick->Alpha(), justAfter);
  EXPECT_GT(room.joystick->Alpha(), 0.01f);  // still fading, still where it was
  EXPECT_FALSE(Vector2::ApproxEqual(
      {Base().transform().LocalPosition().x, Base().transform().LocalPosition().y}, rest));
  Advance(2.0f);
  EXPECT_LE(room.joystick->Alpha(), 0.01f);
  const engine::Vector3 local = Base().transform().LocalPosition();
  EXPECT_TRUE(Vector2::ApproxEqual({local.x, local.y}, rest));
  // Neither the fading nor the return to rest raises another event.
  EXPECT_EQ(sticks.size(), 1u);
}

// Does not build on the touch fixture, whose SetUp would already have loaded a room with the
// fading stick.
class NonFadingStickTest : public ControllerTest {};

// Without fading there is nothing to wait for: two frames after the release the base is back at
// rest, and the alpha is 1 before and after.
TEST_F(NonFadingStickTest, ANonFadingStickIsVisibleAtRestAndSnapsBackAtRelease) {
  ControllerSceneOptions options;
  options.inputType = InputType::Mobile;
  options.fadingJoystick = false;
  Load(options);
  EXPECT_EQ(room.joystick->Alpha(), 1.0f);
  const Vector2 rest = room.joystick->StartJostick();
  Feed().TouchDown(0, {120, 300});
  Tick();
  Feed().TouchUp(0, {120, 300});
  Tick();
  Tick();
  const engine::Vector3 local =
      room.joystick->joystick->GetComponent<engine::RectTransform>()->transform().LocalPosition();
  EXPECT_TRUE(Vector2::ApproxEqual({local.x, local.y}, rest));
  EXPECT_EQ(room.joystick->Alpha(), 1.0f);
}

// Being in the field depends on where the finger is, not only on the press. It ends when the
// finger slides out and starts again when it slides back in, with no new press. The outline
// follows the same state.
TEST_F(TouchControlsTest, DraggingOutOfTheRunFieldLeavesItWithoutARelease) {
  Feed().TouchDown(1, {200, 520});
  Tick();
  EXPECT_TRUE(room.runField->InRunField());
  auto* outline = room.runField->GetComponent<engine::Outline>();
  EXPECT_TRUE(outline->Shown());
  Feed().Drag(1, {200, 700});  // above the field (it ends at 620)
  Tick();
  EXPECT_FALSE(room.runField->InRunField());
  EXPECT_FALSE(outline->Shown());
  Feed().Drag(1, {220, 560});
  Tick();
  EXPECT_TRUE(room.runField->InRunField());
  EXPECT_TRUE(Logged(engine::LogType::kLog, "Dragging on RunField"));
  Feed().TouchUp(1, {220, 560});
  Tick();
  EXPECT_FALSE(room.runField->InRunField());
  EXPECT_FALSE(outline->Shown());
}

// The swipe is the movement of one frame, not a running total.
TEST_F(TouchControlsTest, TheLookAreaFollowsTheMouseWhilePressedAndInvertsTheVertical) {
  Feed().MoveMouse({900, 300});
  Tick();
  // Moves the mouse with no button down, to show that this alone gives no swipe.
  Feed().MoveMouse({950, 340});
  Tick();
  EXPECT_EQ(room.touchField->GetSwipeDirection(), Vector2::Zero());  // not pressed
  Feed().PressMouseButton(engine::MouseButton::kLeft);
  Tick();
  EXPECT_TRUE(room.touchField->IsPressed());
  EXPECT_EQ(room.touchField->PointerId(), engine::PointerEventData::kMousePointerId);
  Feed().MoveMouse({960, 360});
  Tick();
  // The mouse went from (950, 340) to (960, 360), which is 10 right and 20 up.
  EXPECT_EQ(room.touchField->GetSwipeDirection(), (Vector2{10, -20}));  // up gives negative y
  Tick();
  // No movement in this frame, so the previous swipe must not linger and keep turning the view.
  EXPECT_EQ(room.touchField->GetSwipeDirection(), Vector2::Zero());
  Feed().ReleaseMouseButton(engine::MouseButton::kLeft);
  Tick();
  EXPECT_FALSE(room.touchField->IsPressed());
}

}  // namespace
}  // namespace controller_test

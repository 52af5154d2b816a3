// Game controllers through the input feed: sticks, buttons and their edges, several pads read as
// one, hot-plugging, and which kind of device the player used last.

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "tests/support/engine_test.h"

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::InputDeviceKind;
using engine::KeyCode;

// Pad events go straight into InputSystem, with no device in between, and show in Input after the
// next Tick.
class GamepadTest : public testing_support::EngineTest {
 protected:
  GamepadTest() { runtime.AddSystem(input); }
  engine::InputSystem input;
};

TEST_F(GamepadTest, NothingConnectedReadsAsNothing) {
  input.MoveGamepadAxis(1, GamepadAxis::kLeftX, 1.0f);  // from a pad never connected
  input.PressGamepadButton(1, GamepadButton::kSouth);
  Tick();
  EXPECT_FALSE(Input::GamepadConnected());
  EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::kLeftX), 0.0f);
  EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::kSouth));
  EXPECT_EQ(Input::LastDevice(), InputDeviceKind::kKeyboardMouse);
}

TEST_F(GamepadTest, ButtonsHaveEdgesAndSticksHoldTheirValueClamped) {
  input.ConnectGamepad(3);
  // 1.7 lies outside the axis range and reads back as 1.0.
  input.MoveGamepadAxis(3, GamepadAxis::kRightY, 1.7f);
  input.PressGamepadButton(3, GamepadButton::kSouth);
  Tick();
  EXPECT_TRUE(Input::GamepadConnected());
  EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::kRightY), 1.0f);
  EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::kSouth));
  EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::kSouth));
  // Nothing is fed for this frame: the stick value and the held button stay, while the down edge
  // lasts for one frame and is gone.
  Tick();
  EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::kRightY), 1.0f);
  EXPECT_FALSE(Input::GetGamepadButtonDown(GamepadButton::kSouth));
  EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::kSouth));
  input.ReleaseGamepadButton(3, GamepadButton::kSouth);
  Tick();
  EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::kSouth));
  EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::kSouth));
}

TEST_F(GamepadTest, UnpluggingLetsGoOfItsButtonsAndCentresItsSticks) {
  input.ConnectGamepad(0);
  input.MoveGamepadAxis(0, GamepadAxis::kLeftY, 0.9f);
  input.PressGamepadButton(0, GamepadButton::kLeftShoulder);
  Tick();
  // The return to keyboard and mouse checked below means nothing unless the pad was the last
  // device before, so the test stops here if it was not.
  ASSERT_EQ(Input::LastDevice(), InputDeviceKind::kGamepad);
  // No release and no centring are fed. The disconnect alone has to give the up edge, zero the
  // stick and hand the last device back.
  input.DisconnectGamepad(0);
  Tick();
  EXPECT_FALSE(Input::GamepadConnected());
  EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::kLeftY), 0.0f);
  EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::kLeftShoulder));
  EXPECT_FALSE(Input::GetGamepadButton(GamepadButton::kLeftShoulder));
  EXPECT_EQ(Input::LastDevice(), InputDeviceKind::kKeyboardMouse);

  // Plugged in again, it starts centred.
  input.ConnectGamepad(0);
  Tick();
  EXPECT_TRUE(Input::GamepadConnected());
  EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::kLeftY), 0.0f);
}

// Sticks are read from one pad at a time and not added up: 0.8 on pad 1 wins over the drift on pad
// 2, then -0.6 on pad 2 replaces it whole. Buttons are combined instead and count as held while
// either pad holds them.
TEST_F(GamepadTest, TheSticksOfThePadPushedLastAreReadAndAButtonHeldOnEitherHolds) {
  input.ConnectGamepad(1);
  input.ConnectGamepad(2);
  input.MoveGamepadAxis(1, GamepadAxis::kLeftX, 0.8f);
  input.MoveGamepadAxis(2, GamepadAxis::kLeftX, -0.1f);  // drift: not a push
  Tick();
  EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::kLeftX), 0.8f);
  input.MoveGamepadAxis(2, GamepadAxis::kLeftX, -0.6f);
  Tick();
  EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::kLeftX), -0.6f);

  input.PressGamepadButton(1, GamepadButton::kStart);
  input.PressGamepadButton(2, GamepadButton::kStart);
  Tick();
  // Pad 2 still holds kStart, so letting go on pad 1 gives no up edge.
  input.ReleaseGamepadButton(1, GamepadButton::kStart);
  Tick();
  EXPECT_TRUE(Input::GetGamepadButton(GamepadButton::kStart));
  EXPECT_FALSE(Input::GetGamepadButtonUp(GamepadButton::kStart));
  // The pad read goes, the other one's sticks are read.
  input.DisconnectGamepad(2);
  Tick();
  // Pad 1 has sent no stick event since its 0.8, so its value was kept while pad 2 was being read.
  EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::kLeftX), 0.8f);
  // Pad 2 was the last one holding kStart, so its removal ends the press with an up edge.
  EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::kStart));
}

// One run of state from start to end: each step either changes the last device or must leave it
// alone, so the steps depend on their order.
TEST_F(GamepadTest, WhicheverDeviceMovedLastDrives) {
  input.ConnectGamepad(0);
  Tick();
  EXPECT_EQ(Input::LastDevice(), InputDeviceKind::kKeyboardMouse);  // plugging in is no use
  input.MoveGamepadAxis(0, GamepadAxis::kRightX, 0.2f);
  Tick();
  EXPECT_EQ(Input::LastDevice(), InputDeviceKind::kKeyboardMouse);  // inside the dead zone
  input.MoveGamepadAxis(0, GamepadAxis::kRightX, 0.9f);
  Tick();
  EXPECT_EQ(Input::LastDevice(), InputDeviceKind::kGamepad);
  input.MoveMouseBy({0, 0});
  Tick();
  EXPECT_EQ(Input::LastDevice(), InputDeviceKind::kGamepad);  // no motion
  // The stick still rests at 0.9 here, yet the mouse takes over: a stick that is merely held
  // counts as no new use.
  input.MoveMouseBy({4, 0});
  Tick();
  EXPECT_EQ(Input::LastDevice(), InputDeviceKind::kKeyboardMouse);
  input.PressGamepadButton(0, GamepadButton::kSouth);
  Tick();
  EXPECT_EQ(Input::LastDevice(), InputDeviceKind::kGamepad);
  // kSouth was not released, and again the newer key press wins over what is still held on the
  // pad.
  input.PressKey(KeyCode::kW);
  Tick();
  EXPECT_EQ(Input::LastDevice(), InputDeviceKind::kKeyboardMouse);
}

}  // namespace

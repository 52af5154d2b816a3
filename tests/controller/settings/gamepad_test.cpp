// A game controller driving the player and the settings panel, fed headless through the input
// feed: the left stick moves, the right stick looks at its own speed through its response curve,
// the buttons jump and open the panel, and whichever device moved last drives.

#include <gtest/gtest.h>

#include <cmath>

#include "controller/input/key_bindings.h"
#include "controller/input/player_input/old_player_input_handler.h"
#include "controller/move/orvik_camera_rotation.h"
#include "controller/settings/comfort_setup.h"
#include "engine/input/input.h"
#include "tests/controller/settings/panel_scene.h"

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::KeyCode;
using engine::Vector2;
using engine::Vector3;
using panel_test::PanelTest;

// The pad id under which the tests send their stick and button events. They connect the pad once
// the scene is loaded, set an axis or press a button, let time pass, and then read the player's
// position, the body's yaw and the camera's pitch. An axis keeps its value until another is sent,
// so letting go of a stick means sending 0. The last tests call the two curve functions directly,
// without a scene.
constexpr int kPad = 4;

class GamepadTest : public PanelTest {
 protected:
  // Both sets of values are static. Keys or a look speed left by an earlier test would change what
  // W, Escape and the right stick do here.
  GamepadTest() {
    ComfortSetup::ResetCurrent();
    KeyBindings::ResetCurrent();
  }

  void LoadWithPad() {
    Load();
    systems.Input().ConnectGamepad(kPad);
    Tick(5);  // on the floor
  }
  void Stick(GamepadAxis axis, float value) { systems.Input().MoveGamepadAxis(kPad, axis, value); }
  // The tick between press and release lets a frame see the button down. The tick after it lets
  // the release be seen, so pressing the same button again counts as a new press.
  void Press(GamepadButton button) {
    systems.Input().PressGamepadButton(kPad, button);
    Tick();
    systems.Input().ReleaseGamepadButton(kPad, button);
    Tick();
  }
  Vector3 Position() const { return built.controller.playerObject->transform().Position(); }
  // Looking is split in two: sideways turns the player's body, up and down tilts only the camera,
  // so yaw and pitch are read from different objects.
  float Yaw() const {
    return built.controller.playerObject->transform().Rotation().EulerAngles().y;
  }
  float Pitch() const { return built.controller.cameraRotation->GetRotation(); }
};

TEST_F(GamepadTest, TheLeftStickWalksAndLettingGoStops) {
  LoadWithPad();
  const Vector3 start = Position();
  Stick(GamepadAxis::kLeftY, 1.0f);
  Advance(0.5f);
  EXPECT_GT(Position().z - start.z, 0.5f);
  EXPECT_NEAR(Position().x, start.x, 0.01f);
  Stick(GamepadAxis::kLeftY, 0.0f);
  Advance(0.5f);
  // Taken half a second after letting go, so slowing down is allowed but drifting on afterwards is
  // not.
  const Vector3 stopped = Position();
  Advance(0.5f);
  EXPECT_NEAR((Position() - stopped).Magnitude(), 0.0f, 1e-3f);
}

TEST_F(GamepadTest, TheRightStickTurnsAtItsOwnSpeedThroughTheCurve) {
  LoadWithPad();
  // Half up: ((0.5 - 0.15) / 0.85)^2 of 150 degrees a second, for half a second, looks up.
  Stick(GamepadAxis::kRightY, 0.5f);
  Advance(0.5f);
  Stick(GamepadAxis::kRightY, 0.0f);
  Tick();
  // n is about 0.412 and its square about 0.170, so half a second at 150 degrees a second gives
  // about 12.7 degrees. Looking up is negative.
  const float n = (0.5f - 0.15f) / 0.85f;
  EXPECT_NEAR(Pitch(), -n * n * 150.0f * 0.5f, 0.6f);

  // The mouse sensitivity does not change the pad's speed.
  built.controller.tuner->SensitiveData().SetSensitivity(12.0f);
  Stick(GamepadAxis::kRightX, 1.0f);
  Advance(0.5f);
  Stick(GamepadAxis::kRightX, 0.0f);
  Advance(1.5f);  // the body eases to its target
  // A full push gives 1 on the curve, so 150 degrees a second for half a second makes 75, whatever
  // the mouse sensitivity.
  EXPECT_NEAR(Yaw(), 75.0f, 1.5f);
}

TEST_F(GamepadTest, InsideTheDeadZoneNothingTurnsAndTheSpeedSettingScalesTheTurn) {
  LoadWithPad();
  Stick(GamepadAxis::kRightX, 0.9f);  // takes over, then rests within the dead zone
  Tick();
  const float before = Pitch();
  Stick(GamepadAxis::kRightY, 0.1f);
  Advance(0.5f);
  // Only the pitch is compared: the right stick's x is still at 0.9 and goes on turning the body.
  EXPECT_EQ(Pitch(), before);
  Stick(GamepadAxis::kRightX, 0.0f);
  Stick(GamepadAxis::kRightY, 0.0f);
  Tick();

  PressKey(KeyCode::kEscape);
  Click(CenterOf(*built.panel.nextPageButton));
  Click(PointFor(*built.panel.gamepadLookSpeedSlider, 300.0f));
  EXPECT_NEAR(ComfortSetup::Current().gamepadLookSpeed, 300.0f, 1.0f);
  PressKey(KeyCode::kEscape);
  const float start = Pitch();
  Stick(GamepadAxis::kRightY, -1.0f);  // full down
  // At about 300 degrees a second, a tenth of a second tilts the camera by about 30 degrees.
  Advance(0.1f);
  Stick(GamepadAxis::kRightY, 0.0f);
  Tick();
  // Uses the speed really stored, since the click on the slider only has to land within 1 of 300.
  EXPECT_NEAR(Pitch() - start, ComfortSetup::Current().gamepadLookSpeed * 0.1f, 1.0f);
}

// The View button opens and closes it; Start, which otherwise pauses, closes it too.
TEST_F(GamepadTest, ViewOpensAndStartClosesThePanelAndTheOpenPanelHoldsThePlayer) {
  LoadWithPad();
  Press(GamepadButton::kBack);
  EXPECT_TRUE(PanelOpen());
  const Vector3 start = Position();
  Stick(GamepadAxis::kLeftY, 1.0f);
  Advance(0.5f);
  EXPECT_NEAR((Position() - start).Magnitude(), 0.0f, 1e-3f);
  Stick(GamepadAxis::kLeftY, 0.0f);
  Press(GamepadButton::kStart);
  EXPECT_FALSE(PanelOpen());
}

TEST_F(GamepadTest, TheShouldersTurnThePagesOfTheOpenPanelAndTheRightButtonClosesIt) {
  LoadWithPad();
  Press(GamepadButton::kRightShoulder);  // closed: nothing to turn
  EXPECT_EQ(built.panel.title->Text(), "<b>Settings</b>");
  Press(GamepadButton::kBack);
  Press(GamepadButton::kRightShoulder);
  EXPECT_EQ(built.panel.title->Text(), "<b>Comfort</b>");
  Press(GamepadButton::kLeftShoulder);
  Press(GamepadButton::kLeftShoulder);
  EXPECT_EQ(built.panel.title->Text(), "<b>Keys</b>");
  Press(GamepadButton::kEast);
  EXPECT_FALSE(PanelOpen());
  Press(GamepadButton::kEast);  // closed: the back button does not open it
  EXPECT_FALSE(PanelOpen());
}

TEST_F(GamepadTest, TheBottomButtonJumpsAndTheShoulderSprints) {
  LoadWithPad();
  const float ground = Position().y;
  Press(GamepadButton::kSouth);
  Tick(5);
  // Press() runs two ticks itself, so the height is read seven ticks after the button went down,
  // while the player is still in the air.
  EXPECT_GT(Position().y - ground, 0.2f);
  Advance(1.5f);  // landed

  // Returns the distance covered in one second of full stick. It is measured before the half
  // second of rest, which lets the player stop so that the next run starts from standing. With the
  // panel closed the left shoulder sprints and turns no pages.
  const auto walked = [this](bool sprint) {
    if (sprint) systems.Input().PressGamepadButton(kPad, GamepadButton::kLeftShoulder);
    const Vector3 start = Position();
    Stick(GamepadAxis::kLeftY, 1.0f);
    Advance(1.0f);
    Stick(GamepadAxis::kLeftY, 0.0f);
    if (sprint) systems.Input().ReleaseGamepadButton(kPad, GamepadButton::kLeftShoulder);
    const float distance = (Position() - start).Magnitude();
    Advance(0.5f);
    return distance;
  };
  const float walking = walked(false);
  const float sprinting = walked(true);
  EXPECT_GT(sprinting, walking * 1.3f);
}

TEST_F(GamepadTest, WhicheverDeviceMovedLastDrivesTheMove) {
  LoadWithPad();
  Stick(GamepadAxis::kLeftX, -1.0f);  // held full left
  Advance(0.3f);
  const Vector3 afterPad = Position();
  EXPECT_LT(afterPad.x, -0.2f);

  // A key takes over although the stick is still held: the player walks forward only.
  systems.Input().PressKey(KeyCode::kW);
  Advance(0.5f);
  const Vector3 afterKey = Position();
  EXPECT_GT(afterKey.z - afterPad.z, 0.5f);
  // The stick is still held full left, so an unchanged x shows that the two devices are not added
  // together.
  EXPECT_NEAR(afterKey.x, afterPad.x, 0.05f);
  systems.Input().ReleaseKey(KeyCode::kW);

  // The stick pushed again: the pad drives once more.
  Stick(GamepadAxis::kLeftX, 0.0f);
  // The stick passes through 0 first, so this push is a real movement and not the value the axis
  // already had.
  Stick(GamepadAxis::kLeftX, -1.0f);
  Advance(0.5f);
  EXPECT_LT(Position().x, afterKey.x - 0.2f);
}

TEST_F(GamepadTest, UnpluggingWhileWalkingStopsThePlayerAndTheKeyboardDrivesAgain) {
  LoadWithPad();
  Stick(GamepadAxis::kLeftY, 1.0f);
  Advance(0.3f);
  // No 0 is sent for the stick, so the last push of 1 must be dropped with the pad or the player
  // would walk on.
  systems.Input().DisconnectGamepad(kPad);
  Advance(0.5f);
  const Vector3 stopped = Position();
  Advance(0.5f);
  EXPECT_NEAR((Position() - stopped).Magnitude(), 0.0f, 1e-3f);
  systems.Input().PressKey(KeyCode::kW);
  Advance(0.5f);
  EXPECT_GT(Position().z - stopped.z, 0.5f);
}

struct CurveCase {
  float in;
  float out;
};

class GamepadCurveTest : public ::testing::TestWithParam<CurveCase> {};

// The sign has to be put back after squaring, or pushing the stick either way would turn the same
// way.
TEST_P(GamepadCurveTest, TheLookCurveIsZeroInTheDeadZoneThenSquaredAndKeepsTheSign) {
  EXPECT_NEAR(GamepadLookCurve(GetParam().in), GetParam().out, 1e-5f);
}

// For 0.575, (0.575 - 0.15) / 0.85 is 0.5, and its square is 0.25. The edge of 0.15 still gives 0,
// and 1.5 is held at 1.
INSTANTIATE_TEST_SUITE_P(Points, GamepadCurveTest,
                         ::testing::Values(CurveCase{0.0f, 0.0f}, CurveCase{0.15f, 0.0f},
                                           CurveCase{-0.1f, 0.0f}, CurveCase{0.575f, 0.25f},
                                           CurveCase{-0.575f, -0.25f}, CurveCase{1.0f, 1.0f},
                                           CurveCase{-1.0f, -1.0f}, CurveCase{1.5f, 1.0f}));

TEST(GamepadMoveCurveTest, ARadialDeadZoneThenFullLengthAtFullPush) {
  // The length of this push is about 0.14, inside the dead zone of 0.2, which is measured on both
  // axes together.
  EXPECT_EQ(GamepadMoveCurve({0.1f, 0.1f}), Vector2::Zero());
  const Vector2 full = GamepadMoveCurve({0.0f, 1.0f});
  EXPECT_NEAR(full.y, 1.0f, 1e-5f);
  const Vector2 diagonal = GamepadMoveCurve({0.6f, 0.6f});
  EXPECT_NEAR(diagonal.x, diagonal.y, 1e-6f);
  // The push is about 0.849 long, so the result is about 0.811. Unlike the look curve, this one is
  // not squared.
  EXPECT_NEAR(diagonal.Magnitude(), (0.6f * std::sqrt(2.0f) - 0.2f) / 0.8f, 1e-5f);
}

}  // namespace

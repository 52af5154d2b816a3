// The open settings panel's rows under a game controller, fed headless through the input feed:
// up and down move the focus over the page's controls and the close button, left and right
// change the focused value (saved as a pointer's change is), the bottom button presses it.

#include <gtest/gtest.h>

#include <string>

#include "controller/input/key_bindings.h"
#include "controller/settings/comfort_setup.h"
#include "controller/settings/key_bindings_setup.h"
#include "controller/settings/settings_hint.h"
#include "controller/settings/settings_navigation.h"
#include "engine/input/input.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/outline.h"
#include "tests/controller/settings/panel_scene.h"

namespace {

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::KeyCode;
using engine::PlayerPrefs;
using panel_test::PanelTest;

constexpr int kNavigationPad = 2;

class SettingsNavigationTest : public PanelTest {
 protected:
  SettingsNavigationTest() {
    ComfortSetup::ResetCurrent();
    KeyBindings::ResetCurrent();
  }
  ~SettingsNavigationTest() override { ComfortSetup::ResetCurrent(); }

  void LoadAndOpen() {
    Load();
    systems.Input().ConnectGamepad(kNavigationPad);
    Tick();
    Button(GamepadButton::kBack);
    ASSERT_TRUE(PanelOpen());
  }
  void Button(GamepadButton button) {
    systems.Input().PressGamepadButton(kNavigationPad, button);
    Tick();
    systems.Input().ReleaseGamepadButton(kNavigationPad, button);
    Tick();
  }
  engine::Selectable* Focused() const { return built.panel.settingsNavigation->Focused(); }
  static bool Ringed(const engine::Component& holder) {
    const auto* ring = holder.GetComponent<engine::Outline>();
    return ring && ring->IsActiveAndEnabled();
  }
};

TEST_F(SettingsNavigationTest, TheDPadWalksTheRowsAndTheSidesChangeTheFocusedSliderWhichIsSaved) {
  LoadAndOpen();
  EXPECT_EQ(Focused(), built.panel.sensivitySlider);
  Button(GamepadButton::kDPadDown);
  Button(GamepadButton::kDPadDown);
  ASSERT_EQ(Focused(), built.panel.cameraSpeedSmoothVerticalSlider);
  // The ring goes round the focused slider's handle, and only there.
  EXPECT_TRUE(Ringed(*built.panel.cameraSpeedSmoothVerticalSlider->HandleRect()));
  EXPECT_FALSE(Ringed(*built.panel.sensivitySlider->HandleRect()));

  // A twentieth of 0..30 a step: 10 goes to 11.5 and back down twice to 8.5, saved each time.
  Button(GamepadButton::kDPadRight);
  EXPECT_FLOAT_EQ(built.panel.cameraSpeedSmoothVerticalSlider->Value(), 11.5f);
  EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("cameraSpeedSmoothVerticalSliderSensivitySetup"), 11.5f);
  Button(GamepadButton::kDPadLeft);
  Button(GamepadButton::kDPadLeft);
  EXPECT_FLOAT_EQ(built.panel.cameraSpeedSmoothVerticalSlider->Value(), 8.5f);
  EXPECT_FLOAT_EQ(built.controller.tuner->SensitiveData().RotateSpeedSmoothVertical(), 8.5f);
  // The other rows kept their values.
  EXPECT_FLOAT_EQ(built.panel.sensivitySlider->Value(), 6.0f);
}

TEST_F(SettingsNavigationTest, UpFromTheFirstRowWrapsToCloseAndTheBottomButtonPressesIt) {
  LoadAndOpen();
  Button(GamepadButton::kDPadUp);
  EXPECT_EQ(Focused(), built.panel.closeButton);
  Button(GamepadButton::kDPadDown);
  EXPECT_EQ(Focused(), built.panel.sensivitySlider);
  Button(GamepadButton::kDPadUp);
  const float ground = built.controller.playerObject->transform().Position().y;
  Button(GamepadButton::kSouth);
  EXPECT_FALSE(PanelOpen());
  Tick(10);
  EXPECT_NEAR(built.controller.playerObject->transform().Position().y, ground, 0.05f)
      << "the press that closed the panel is not also a jump";
  EXPECT_EQ(Focused(), nullptr);
  EXPECT_FALSE(Ringed(*built.panel.closeButton));
}

TEST_F(SettingsNavigationTest, ATurnedPageStartsAtItsFirstRowAndAToggleFlipsEitherWay) {
  LoadAndOpen();
  Button(GamepadButton::kDPadDown);
  Button(GamepadButton::kRightShoulder);  // the comfort page
  EXPECT_EQ(Focused(), built.panel.headBobSlider);
  Button(GamepadButton::kDPadDown);
  Button(GamepadButton::kDPadDown);
  ASSERT_EQ(Focused(), built.panel.invertYToggle);
  Button(GamepadButton::kDPadRight);
  EXPECT_TRUE(ComfortSetup::Current().invertY);
  EXPECT_EQ(PlayerPrefs::GetInt("invertYComfortSetup"), 1);
  Button(GamepadButton::kSouth);
  EXPECT_FALSE(ComfortSetup::Current().invertY);
  EXPECT_TRUE(PanelOpen()) << "the bottom button on a toggle does not close the panel";

  // The row that names a missed anomaly, off and saved.
  EXPECT_TRUE(ComfortSetup::Current().showMissedAnomaly);
  for (int i = 0; i < 4; ++i) Button(GamepadButton::kDPadDown);
  ASSERT_EQ(Focused(), built.panel.showMissedAnomalyToggle);
  Button(GamepadButton::kDPadLeft);
  EXPECT_FALSE(ComfortSetup::Current().showMissedAnomaly);
  EXPECT_EQ(PlayerPrefs::GetInt("showMissedAnomalyComfortSetup", -1), 0);
}

TEST_F(SettingsNavigationTest, AHeldStickStepsOnceThenRepeatsAndTheInputTypeDropdownTakesTheSides) {
  LoadAndOpen();
  systems.Input().MoveGamepadAxis(kNavigationPad, GamepadAxis::kLeftY, -1.0f);
  Tick();
  EXPECT_EQ(Focused(), built.panel.cameraSpeedSmoothHorizontalSlider);
  Advance(0.3f);  // not yet repeating
  EXPECT_EQ(Focused(), built.panel.cameraSpeedSmoothHorizontalSlider);
  Advance(0.2f);  // past 0.4 s: the next row
  EXPECT_EQ(Focused(), built.panel.cameraSpeedSmoothVerticalSlider);
  Advance(0.12f);
  EXPECT_EQ(Focused(), built.panel.inputTypeDropdown);
  systems.Input().MoveGamepadAxis(kNavigationPad, GamepadAxis::kLeftY, 0.0f);
  Advance(0.5f);
  EXPECT_EQ(Focused(), built.panel.inputTypeDropdown);

  // Keyboard and mouse to touch: the dropdown's own change, so the tuners switch.
  ASSERT_EQ(built.panel.inputTypeDropdown->Value(), 1);
  Button(GamepadButton::kDPadLeft);
  EXPECT_EQ(built.panel.inputTypeDropdown->Value(), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("currentInputTypeInputTypeSetup", -1), 0);
}

TEST_F(SettingsNavigationTest, TheRingShowsOnlyWhileThePadIsWhatThePlayerUses) {
  LoadAndOpen();
  EXPECT_TRUE(Ringed(*built.panel.sensivitySlider->HandleRect()));
  PressKey(KeyCode::kLeftShift);  // the keyboard takes over
  EXPECT_FALSE(Ringed(*built.panel.sensivitySlider->HandleRect()));
  EXPECT_EQ(Focused(), built.panel.sensivitySlider) << "the focus stays for the pad's return";
}

// A player on the pad alone gives up waiting for a key with the back button or Start: the old
// key stays, unsaved, the page says so, and the same press does not close the panel.
class KeyWaitCancelTest : public SettingsNavigationTest,
                          public testing::WithParamInterface<GamepadButton> {};

TEST_P(KeyWaitCancelTest, StopsWaitingForAKeyAndKeepsTheOldOne) {
  const GamepadButton cancel = GetParam();
  LoadAndOpen();
  Button(GamepadButton::kLeftShoulder);  // wraps round to the key page
  ASSERT_EQ(Focused(), built.panel.keyButtons[static_cast<int>(KeyAction::MoveForward)]);
  Button(GamepadButton::kSouth);
  ASSERT_TRUE(KeyBindings::IsCapturing());
  EXPECT_EQ(built.panel.keyLabels[0]->Text(), KeyBindingsSetup::kWaitingText);

  Button(cancel);
  EXPECT_FALSE(KeyBindings::IsCapturing());
  EXPECT_TRUE(PanelOpen());
  EXPECT_EQ(built.panel.keyLabels[0]->Text(), "W");
  EXPECT_EQ(built.panel.keysMessage->Text(), "Forward keeps W.");
  EXPECT_EQ(KeyBindings::Key(KeyAction::MoveForward), KeyCode::kW);
  EXPECT_FALSE(PlayerPrefs::HasKey("moveForwardKeyBindings"));

  // The pad has the page again, and the next press closes the panel as always.
  Button(GamepadButton::kDPadDown);
  EXPECT_EQ(Focused(), built.panel.keyButtons[static_cast<int>(KeyAction::MoveBack)]);
  Button(cancel);
  EXPECT_FALSE(PanelOpen());
}

INSTANTIATE_TEST_SUITE_P(PadButtons, KeyWaitCancelTest,
                         testing::Values(GamepadButton::kEast, GamepadButton::kStart),
                         [](const testing::TestParamInfo<GamepadButton>& info) {
                           return std::string(info.param == GamepadButton::kEast ? "Back"
                                                                                 : "Start");
                         });

TEST_F(SettingsNavigationTest, TheHintNamesThePadsButtonsWhileThePadIsWhatThePlayerUses) {
  LoadAndOpen();
  EXPECT_EQ(built.panel.hint->Text(), SettingsHint::kGamepadHint);
  PressKey(KeyCode::kLeftShift);  // the keyboard takes over: today's hint for it
  EXPECT_EQ(built.panel.hint->Text(), SettingsHint::kKeyboardMouseHint);
  Button(GamepadButton::kDPadDown);
  EXPECT_EQ(built.panel.hint->Text(), SettingsHint::kGamepadHint);
}

}  // namespace

// The key page of the settings panel, driven through the input feed and the UI event system:
// a clicked action takes the next key unless another action has it, the keys are saved in their
// own section and restored, and the defaults come back on request.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "controller/input/key_bindings.h"
#include "controller/settings/comfort_setup.h"
#include "controller/settings/key_bindings_setup.h"
#include "engine/storage/player_prefs.h"
#include "tests/controller/settings/panel_scene.h"

namespace {

using engine::KeyCode;
using engine::LogType;
using engine::PlayerPrefs;
using engine::Vector3;
using panel_test::PanelTest;

class KeyBindingsTest : public PanelTest {
 protected:
  KeyBindingsTest() {
    KeyBindings::ResetCurrent();
    ComfortSetup::ResetCurrent();
  }
  ~KeyBindingsTest() override { KeyBindings::ResetCurrent(); }

  void OpenKeysPage() {
    if (!PanelOpen()) PressKey(KeyCode::kEscape);
    Click(CenterOf(*built.panel.previousPageButton));  // wraps round to the last page
    ASSERT_EQ(built.panel.title->Text(), "<b>Keys</b>");
  }
  void Rebind(KeyAction action, KeyCode key) {
    Click(CenterOf(*built.panel.keyButtons[static_cast<int>(action)]));
    EXPECT_EQ(KeyLabel(action), KeyBindingsSetup::kWaitingText);
    PressKey(key);
  }
  std::string KeyLabel(KeyAction action) const {
    return built.panel.keyLabels[static_cast<int>(action)]->Text();
  }
  // How far the player goes holding `key` for half a second (along the ground, whichever way
  // it faces: the clicks on the panel may have turned it).
  float WalkedHolding(KeyCode key) {
    const Vector3 before = built.controller.playerObject->transform().Position();
    systems.Input().PressKey(key);
    Advance(0.5f);
    systems.Input().ReleaseKey(key);
    Advance(0.5f);
    const Vector3 after = built.controller.playerObject->transform().Position();
    return Vector3{after.x - before.x, 0, after.z - before.z}.Magnitude();
  }
  int WarningsContaining(const std::string& part) const {
    return static_cast<int>(std::count_if(log.Entries().begin(), log.Entries().end(), [&](auto& e) {
      return e.type == LogType::kWarning && e.message.find(part) != std::string::npos;
    }));
  }
};

TEST_F(KeyBindingsTest, TheKeyPageShowsTheDefaults) {
  Load();
  OpenKeysPage();
  EXPECT_EQ(KeyLabel(KeyAction::MoveForward), "W");
  EXPECT_EQ(KeyLabel(KeyAction::Sprint), "Left Shift");
  EXPECT_EQ(KeyLabel(KeyAction::Jump), "Space");
  EXPECT_EQ(KeyLabel(KeyAction::Settings), "Escape");
  EXPECT_FALSE(PlayerPrefs::HasKey("moveForwardKeyBindings"));
}

TEST_F(KeyBindingsTest, AReboundMoveKeyWalksTheOldOneNoLongerDoesAndItIsSavedAndRestored) {
  Load();
  Tick(5);
  OpenKeysPage();
  Rebind(KeyAction::MoveForward, KeyCode::kI);
  EXPECT_EQ(KeyLabel(KeyAction::MoveForward), "I");
  EXPECT_EQ(built.panel.keysMessage->Text(), "Forward: I");
  EXPECT_TRUE(PanelOpen());
  EXPECT_EQ(PlayerPrefs::GetString("moveForwardKeyBindings", ""), "I");
  PressKey(KeyCode::kEscape);
  ASSERT_FALSE(PanelOpen());

  EXPECT_LT(WalkedHolding(KeyCode::kW), 0.01f);
  EXPECT_GT(WalkedHolding(KeyCode::kI), 0.5f);
  // The arrow keeps working whatever the letter.
  EXPECT_GT(WalkedHolding(KeyCode::kUpArrow), 0.5f);

  KeyBindings::ResetCurrent();
  Reload();
  EXPECT_EQ(KeyBindings::Key(KeyAction::MoveForward), KeyCode::kI);
  OpenKeysPage();
  EXPECT_EQ(KeyLabel(KeyAction::MoveForward), "I");
}

TEST_F(KeyBindingsTest, AKeyAnotherActionHasIsRefusedWithAMessage) {
  Load();
  OpenKeysPage();
  Rebind(KeyAction::MoveForward, KeyCode::kS);
  EXPECT_EQ(built.panel.keysMessage->Text(), "S is already used for Back.");
  EXPECT_EQ(KeyBindings::Key(KeyAction::MoveForward), KeyCode::kW);
  EXPECT_EQ(KeyLabel(KeyAction::MoveForward), "W");
  Rebind(KeyAction::Jump, KeyCode::kTab);
  EXPECT_EQ(built.panel.keysMessage->Text(), "Tab is already used for Settings.");
  EXPECT_EQ(KeyBindings::Key(KeyAction::Jump), KeyCode::kSpace);
  EXPECT_FALSE(PlayerPrefs::HasKey("moveForwardKeyBindings"));
  EXPECT_TRUE(PanelOpen());
}

TEST_F(KeyBindingsTest, TheSettingsKeyCanBeReboundWithoutTheCaptureClosingThePanel) {
  Load();
  OpenKeysPage();
  Rebind(KeyAction::Settings, KeyCode::kO);
  EXPECT_TRUE(PanelOpen());
  EXPECT_EQ(KeyLabel(KeyAction::Settings), "O");
  PressKey(KeyCode::kEscape);
  EXPECT_TRUE(PanelOpen());
  PressKey(KeyCode::kO);
  EXPECT_FALSE(PanelOpen());
  PressKey(KeyCode::kTab);
  EXPECT_TRUE(PanelOpen());

  // Escape is free now, so it can go to another action; the capture takes it, not the panel.
  Rebind(KeyAction::Jump, KeyCode::kEscape);
  EXPECT_TRUE(PanelOpen());
  EXPECT_EQ(KeyBindings::Key(KeyAction::Jump), KeyCode::kEscape);
}

TEST_F(KeyBindingsTest, DefaultsPutEveryKeyBackAndSaveThem) {
  Load();
  OpenKeysPage();
  Rebind(KeyAction::MoveLeft, KeyCode::kJ);
  Rebind(KeyAction::Sprint, KeyCode::kLeftControl);
  Click(CenterOf(*built.panel.resetKeysButton));
  EXPECT_EQ(KeyLabel(KeyAction::MoveLeft), "A");
  EXPECT_EQ(KeyLabel(KeyAction::Sprint), "Left Shift");
  EXPECT_EQ(PlayerPrefs::GetString("moveLeftKeyBindings", ""), "A");
  EXPECT_EQ(PlayerPrefs::GetString("sprintKeyBindings", ""), "Left Shift");
}

TEST_F(KeyBindingsTest, ClosingThePanelWhileWaitingEndsTheWaitAndTheKeysWorkAgain) {
  Load();
  Tick(5);
  OpenKeysPage();
  Click(CenterOf(*built.panel.keyButtons[static_cast<int>(KeyAction::MoveForward)]));
  ASSERT_TRUE(KeyBindings::IsCapturing());
  Click(CenterOf(*built.panel.closeButton));
  EXPECT_FALSE(PanelOpen());
  Tick();
  EXPECT_FALSE(KeyBindings::IsCapturing());
  EXPECT_EQ(KeyBindings::Key(KeyAction::MoveForward), KeyCode::kW);
  EXPECT_GT(WalkedHolding(KeyCode::kW), 0.5f);
}

TEST_F(KeyBindingsTest, ABadSavedKeyIsResetWithOneWarningAndTheOthersLoad) {
  PlayerPrefs::SetString("moveForwardKeyBindings", "Banana");
  PlayerPrefs::SetString("moveBackKeyBindings", "K");
  PlayerPrefs::SetString("jumpKeyBindings", "K");  // Back's already
  PlayerPrefs::SetInt("sprintKeyBindings", 7);     // not even text
  PlayerPrefs::SetFloat("sensivitySliderSensivitySetup", 12.0f);
  Load();
  EXPECT_EQ(KeyBindings::Key(KeyAction::MoveForward), KeyCode::kW);
  EXPECT_EQ(KeyBindings::Key(KeyAction::MoveBack), KeyCode::kK);
  EXPECT_EQ(KeyBindings::Key(KeyAction::Jump), KeyCode::kSpace);
  EXPECT_EQ(KeyBindings::Key(KeyAction::Sprint), KeyCode::kLeftShift);
  EXPECT_EQ(WarningsContaining("moveForwardKeyBindings"), 1);
  EXPECT_EQ(WarningsContaining("jumpKeyBindings"), 1);
  EXPECT_EQ(WarningsContaining("sprintKeyBindings"), 1);
  EXPECT_EQ(built.controller.tuner->SensitiveData().Sensitivity(), 12.0f);
  PressKey(KeyCode::kEscape);
  EXPECT_TRUE(PanelOpen());
}

// The pause key: P unless chosen; a saved one that is no key, or another action's, goes back to
// P with one warning.
TEST_F(KeyBindingsTest, ThePauseKeyIsPAndABadSavedOneGoesBackToItWithOneWarning) {
  PlayerPrefs::SetString("pauseKeyBindings", "Pineapple");
  Load();
  EXPECT_EQ(KeyBindings::Key(KeyAction::Pause), KeyCode::kP);
  EXPECT_EQ(WarningsContaining("pauseKeyBindings"), 1);
  EXPECT_EQ(KeyLabel(KeyAction::Pause), "P");

  PlayerPrefs::SetString("pauseKeyBindings", "Space");  // Jump's
  Reload();
  EXPECT_EQ(KeyBindings::Key(KeyAction::Pause), KeyCode::kP);
  EXPECT_EQ(KeyBindings::Key(KeyAction::Jump), KeyCode::kSpace);
  EXPECT_EQ(WarningsContaining("pauseKeyBindings"), 2);
}

TEST_F(KeyBindingsTest, ASavedNameInTheWarningIsEscaped) {
  PlayerPrefs::SetString("moveForwardKeyBindings", "\x1b]0;x\x07<b>");
  Load();
  EXPECT_EQ(KeyBindings::Key(KeyAction::MoveForward), KeyCode::kW);
  EXPECT_TRUE(
      Logged(engine::LogType::kWarning,
             "Saved \"moveForwardKeyBindings\" is \"\\x1b]0;x\\x07\\x3cb>\", not a key; reset "
             "to W."));
}

// Keys saved together load together, whichever action comes first.
TEST_F(KeyBindingsTest, ASwappedPairSavedTogetherLoadsAsSaved) {
  PlayerPrefs::SetString("moveForwardKeyBindings", "Space");
  PlayerPrefs::SetString("jumpKeyBindings", "W");
  Load();
  EXPECT_EQ(KeyBindings::Key(KeyAction::MoveForward), KeyCode::kSpace);
  EXPECT_EQ(KeyBindings::Key(KeyAction::Jump), KeyCode::kW);
  EXPECT_EQ(WarningsContaining("KeyBindings"), 0);
}

// A reset that makes the key collide with a later one: that one goes back as well.
TEST_F(KeyBindingsTest, AResetThatCollidesWithAnotherSavedKeyResetsThatOneToo) {
  PlayerPrefs::SetString("moveForwardKeyBindings", "Banana");  // back to W
  PlayerPrefs::SetString("jumpKeyBindings", "W");
  Load();
  EXPECT_EQ(KeyBindings::Key(KeyAction::MoveForward), KeyCode::kW);
  EXPECT_EQ(KeyBindings::Key(KeyAction::Jump), KeyCode::kSpace);
  EXPECT_EQ(WarningsContaining("moveForwardKeyBindings"), 1);
  EXPECT_EQ(WarningsContaining("jumpKeyBindings"), 1);
}

}  // namespace

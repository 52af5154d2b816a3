// The settings panel's opening input on its own: the keyboard handler, the on-screen button, the
// proxy in front of them and the tuner that picks one from the shared input type. The panel is
// stood in for by a listener that toggles a plain object, as the panel does.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "controller/input/input_type.h"
#include "controller/input/settings_input/mobile_settings_input_handler.h"
#include "controller/input/settings_input/old_settings_input_handler.h"
#include "controller/input/settings_input/proxy_settings_input_handler.h"
#include "controller/input/settings_input/settings_input_tuner.h"
#include "controller/utils/reactive_property.h"
#include "engine/core/platform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Cursor;
using engine::CursorLockMode;
using engine::GameObject;
using engine::KeyCode;
using engine::Vector2;

// An 800 x 600 screen; the settings button covers pixels 700..780 across and 500..580 up.
constexpr Vector2 kOnButton{740, 540};

// Holds a scene with the tuner, the on-screen button and a bare object in the panel's place. A
// test calls Initialize first, then sends input or changes `inputType`, and reads the outcome from
// `toggles`, the panel's active state and the cursor.
class SettingsInputTest : public testing_support::SceneTest {
 protected:
  SettingsInputTest() {
    engine::Screen::SetSize(800, 600);
    LoadScene("Settings input", [this](engine::Scene& scene) {
      panel = &scene.CreateGameObject("Settings Panel");
      // Inactive means closed, so the first toggle opens it.
      panel->SetActive(false);

      GameObject& canvas = scene.CreateGameObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      buttonObject = &scene.CreateGameObject("Settings Button", &canvas.transform());
      buttonObject->AddComponent<engine::RectTransform>().SetLayout({0, 0}, {0, 0}, {0, 0},
                                                                    {700, 500}, {80, 80});
      buttonObject->AddComponent<engine::Image>();
      buttonObject->AddComponent<engine::Button>();
      mobile = &buttonObject->AddComponent<MobileSettingsInputHandler>();
      // Hidden from the start, so a visible button shows that the tuner has turned it on.
      buttonObject->SetActive(false);

      GameObject& tunerObject = scene.CreateGameObject("Settings Input");
      tuner = &tunerObject.AddComponent<SettingsInputTuner>();
      tuner->mobileSettingsInputHandler = *mobile;
    });
  }

  // The scene goes first: its tuner lets go of the input type, which the fixture owns.
  ~SettingsInputTest() override { engine::SceneManager::Reset(); }

  // What the panel does with the event: toggle itself.
  void Initialize(InputType type) {
    // Set before the tuner is initialized, so that it starts with the handler for `type`; later
    // changes of the property reach it as switches.
    inputType.SetValue(type);
    tuner->Initialize(inputType, *panel);
    // The subscription is made on the proxy and not on a handler, so this single one keeps working
    // when the input type changes.
    tuner->CurrentSettingsInput().OnOpenSettings().Subscribe([this] {
      ++toggles;
      panel->SetActive(!panel->ActiveSelf());
    });
  }

  // The release gets a frame of its own, so that a second call counts as a new press.
  void PressKey(KeyCode key) {
    systems.Input().PressKey(key);
    Tick();
    systems.Input().ReleaseKey(key);
    Tick();
  }

  void TapButton() {
    systems.Input().TouchDown(0, kOnButton);
    Tick();
    systems.Input().TouchUp(0, kOnButton);
    Tick();
  }

  // Null until the tuner has first needed the keyboard handler, which it adds to its own object.
  OldSettingsInputHandler* Keyboard() const {
    return tuner->gameObject().GetComponent<OldSettingsInputHandler>();
  }

  ReactiveProperty<InputType> inputType{InputType::Mobile};
  GameObject* panel = nullptr;
  GameObject* buttonObject = nullptr;
  MobileSettingsInputHandler* mobile = nullptr;
  SettingsInputTuner* tuner = nullptr;
  // Counts events besides the panel's state, because two toggles in a row would leave the panel as
  // it was and go unnoticed.
  int toggles = 0;
};

class SettingsKeyTest : public SettingsInputTest, public ::testing::WithParamInterface<KeyCode> {};

TEST_P(SettingsKeyTest, KeyOpensThePanelAndFreesTheCursorThenClosesItAndLocksTheCursor) {
  Initialize(InputType::KeyboardMouse);
  Cursor::SetLockState(CursorLockMode::kLocked);  // as the player input tuner leaves it

  PressKey(GetParam());
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::kNone);

  // Under the keyboard handler the cursor follows the panel both ways: free when it opens, locked
  // when it closes. The button's handler differs on closing, as tested further down.
  PressKey(GetParam());
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::kLocked);
  EXPECT_EQ(toggles, 2);
}

TEST_P(SettingsKeyTest, UnderTouchInputTheKeyDoesNothing) {
  // The keyboard handler exists and keeps testing its keys after the switch to touch.
  Initialize(InputType::KeyboardMouse);
  inputType.SetValue(InputType::Mobile);
  ASSERT_NE(Keyboard(), nullptr);
  // Neither handler sets kConfined in these tests, so a write to the cursor would show. It is set
  // after the switch because a switch may itself change the cursor.
  Cursor::SetLockState(CursorLockMode::kConfined);

  PressKey(GetParam());
  EXPECT_EQ(toggles, 0);
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::kConfined);
}

INSTANTIATE_TEST_SUITE_P(Keys, SettingsKeyTest, ::testing::Values(KeyCode::kEscape, KeyCode::kTab),
                         [](const auto& info) {
                           return std::string(info.param == KeyCode::kEscape ? "Escape" : "Tab");
                         });

TEST_F(SettingsInputTest, EscapeAndTabInOneFrameToggleOnce) {
  Initialize(InputType::KeyboardMouse);
  systems.Input().PressKey(KeyCode::kEscape);
  systems.Input().PressKey(KeyCode::kTab);
  // Both keys go down before this one frame. Were each to toggle, the count would be 2 and the
  // panel closed again.
  Tick();
  EXPECT_EQ(toggles, 1);
  EXPECT_TRUE(panel->ActiveSelf());
}

TEST_F(SettingsInputTest, TheButtonOpensThePanelAndFreesTheCursorClosingLeavesTheCursor) {
  Initialize(InputType::Mobile);
  ASSERT_TRUE(buttonObject->ActiveSelf());
  Cursor::SetLockState(CursorLockMode::kLocked);

  TapButton();
  EXPECT_TRUE(panel->ActiveSelf());
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::kNone);

  // A value that differs from both kNone and kLocked, so the check after closing proves the cursor
  // was left alone and not set again.
  Cursor::SetLockState(CursorLockMode::kConfined);
  TapButton();
  EXPECT_FALSE(panel->ActiveSelf());
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::kConfined);
  EXPECT_EQ(toggles, 2);
}

TEST_F(SettingsInputTest, TheButtonIsShownOnlyUnderTouchAndTheKeyboardHandlerIsMadeOnce) {
  Initialize(InputType::Mobile);
  EXPECT_TRUE(buttonObject->ActiveSelf());
  EXPECT_EQ(Keyboard(), nullptr);  // made on first use only

  inputType.SetValue(InputType::KeyboardMouse);
  EXPECT_FALSE(buttonObject->ActiveSelf());
  // Kept to compare after switching away and back: the count shows that no second handler was
  // added, the pointer that the first was not replaced.
  OldSettingsInputHandler* keyboard = Keyboard();
  ASSERT_NE(keyboard, nullptr);

  inputType.SetValue(InputType::Mobile);
  EXPECT_TRUE(buttonObject->ActiveSelf());
  inputType.SetValue(InputType::KeyboardMouse);
  EXPECT_EQ(tuner->gameObject().GetComponents<OldSettingsInputHandler>().size(), 1u);
  EXPECT_EQ(Keyboard(), keyboard);

  // The hidden button no longer reaches the panel; the keys do.
  TapButton();
  EXPECT_EQ(toggles, 0);
  PressKey(KeyCode::kTab);
  EXPECT_EQ(toggles, 1);
}

TEST_F(SettingsInputTest, AnUnknownInputTypeKeepsTheCurrentHandlerButHidesTheButton) {
  Initialize(InputType::KeyboardMouse);
  // A value equal to neither of the two types used here. The keyboard handler stays current, so
  // Escape still toggles. The button was already hidden under the keyboard, so the last check is
  // that it does not appear.
  inputType.SetValue(static_cast<InputType>(7));
  PressKey(KeyCode::kEscape);
  EXPECT_EQ(toggles, 1);
  EXPECT_FALSE(buttonObject->ActiveSelf());
}

// One switch of input type: the panel's state and the cursor just before it, the type switched to,
// and the cursor expected right after.
struct SwitchCase {
  const char* name;
  bool panelOpen;
  InputType to;
  CursorLockMode before;
  CursorLockMode after;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
  *os << c.name;
}

class SettingsSwitchTest : public SettingsInputTest,
                           public ::testing::WithParamInterface<SwitchCase> {};

// A switch of input type puts the cursor where the newly chosen handler wants it at once.
TEST_P(SettingsSwitchTest, ASwitchAppliesTheNewHandlersCursorState) {
  const SwitchCase& c = GetParam();
  // Starts from the opposite type, so that setting `c.to` is a real change.
  Initialize(c.to == InputType::Mobile ? InputType::KeyboardMouse : InputType::Mobile);
  panel->SetActive(c.panelOpen);
  // Set after Initialize, so that nothing done to the cursor there can affect the result.
  Cursor::SetLockState(c.before);
  inputType.SetValue(c.to);
  EXPECT_EQ(Cursor::LockState(), c.after);
}

// The keyboard handler sets the cursor in both panel states, and both its cases start from the
// other value, so doing nothing would fail. The touch handler frees it for an open panel and
// leaves it alone for a closed one, which is why the last case expects kLocked before and after.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsSwitchTest,
    ::testing::Values(SwitchCase{"ToKeyboardWithThePanelOpen", true, InputType::KeyboardMouse,
                                 CursorLockMode::kLocked, CursorLockMode::kNone},
                      SwitchCase{"ToKeyboardWithThePanelClosed", false, InputType::KeyboardMouse,
                                 CursorLockMode::kNone, CursorLockMode::kLocked},
                      SwitchCase{"ToTouchWithThePanelOpen", true, InputType::Mobile,
                                 CursorLockMode::kLocked, CursorLockMode::kNone},
                      SwitchCase{"ToTouchWithThePanelClosed", false, InputType::Mobile,
                                 CursorLockMode::kLocked, CursorLockMode::kLocked}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsInputTest, ProxyIgnoresAMissingHandler) {
  Initialize(InputType::KeyboardMouse);
  // The cast holds because the tuner hands out its proxy and not the handler behind it.
  ProxySettingsInputHandler& proxy =
      static_cast<ProxySettingsInputHandler&>(tuner->CurrentSettingsInput());
  // A null handler does not clear the current one: the keyboard handler stays in place and Escape
  // still gets through.
  proxy.SetSettingsInputHandler(nullptr);
  EXPECT_EQ(proxy.CurrentSettingsInput(), Keyboard());
  PressKey(KeyCode::kEscape);
  EXPECT_EQ(toggles, 1);
}

TEST_F(SettingsInputTest, AHandlerDestroyedWhileCurrentIsLetGo) {
  Initialize(InputType::KeyboardMouse);
  ProxySettingsInputHandler& proxy =
      static_cast<ProxySettingsInputHandler&>(tuner->CurrentSettingsInput());
  engine::Destroy(*Keyboard());
  // The destruction is carried out during this frame; after it the proxy must hold null and not a
  // dangling pointer.
  Tick();
  EXPECT_EQ(proxy.CurrentSettingsInput(), nullptr);
  proxy.UpdateUIInput();  // nothing to forward to
  // The proxy takes up the touch handler after losing the other, and the listener subscribed in
  // Initialize still hears it.
  inputType.SetValue(InputType::Mobile);
  TapButton();
  EXPECT_EQ(toggles, 1);
}

TEST_F(SettingsInputTest, ADestroyedTunerLetsGoOfTheInputTypeAndOfTheButton) {
  Initialize(InputType::Mobile);
  ASSERT_EQ(mobile->OnOpenSettings().Count(), 1u);  // the proxy
  // Removes the tuner with its object. The touch handler sits on the button's object and lives on,
  // so its listener count can still be read.
  engine::Destroy(tuner->gameObject());
  Tick();
  EXPECT_EQ(mobile->OnOpenSettings().Count(), 0u);
  inputType.SetValue(InputType::KeyboardMouse);  // nobody left to hear it
  TapButton();
  EXPECT_EQ(toggles, 0);
  // Had the change to keyboard still reached a tuner, the button would be hidden now.
  EXPECT_TRUE(buttonObject->ActiveSelf());
}

}  // namespace

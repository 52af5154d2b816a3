// The settings panel in the controller test room, wired by the bootstrap and driven only through
// the input feed and the UI event system.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "controller/input/player_input/mobile_player_input_handler.h"
#include "controller/input/player_input/old_player_input_handler.h"
#include "controller/input/settings_input/mobile_settings_input_handler.h"
#include "controller/input/settings_input/old_settings_input_handler.h"
#include "controller/settings/settings_hint.h"
#include "controller/settings/settings_pages.h"
#include "engine/core/platform.h"
#include "engine/storage/player_prefs.h"
#include "tests/controller/settings/panel_scene.h"
#include "tests/engine/storage/temp_folder.h"

namespace {

using engine::Cursor;
using engine::CursorLockMode;
using engine::KeyCode;
using engine::LogType;
using engine::PlayerPrefs;
using engine::Vector2;
using engine::Vector3;
using panel_test::PanelSceneOptions;
using panel_test::PanelTest;
using ::testing::ElementsAre;

using panel_test::kSensitivityKey;
// The keys must match the saved ones letter for letter, "Sensivity" included. With a corrected
// spelling, the checks that a key is absent would pass without testing anything.
constexpr const char* kHorizontalKey = "cameraSpeedSmoothHorizontalSliderSensivitySetup";
constexpr const char* kVerticalKey = "cameraSpeedSmoothVerticalSliderSensivitySetup";
// Holds the type as an integer: 0 is touch, 1 is keyboard and mouse, the same numbers as the
// dropdown's rows.
constexpr const char* kInputTypeKey = "currentInputTypeInputTypeSetup";

// Default options with only the starting input type changed, so a test can adjust further fields
// before Load.
PanelSceneOptions Starting(InputType type) {
  PanelSceneOptions options;
  options.initialInputType = type;
  return options;
}

class SettingsPanelTest : public PanelTest {
 protected:
  // Goes through `built` on each call, so after Reload it reads the new scene's record. A
  // reference kept from before a reload must not be used.
  const SensitiveData& Record() const { return built.controller.tuner->SensitiveData(); }
  // The cast yields null, hence false, when the handler behind the proxy is of another class.
  bool PlayerUsesKeyboard() const {
    return dynamic_cast<OldPlayerInputHandler*>(built.controller.tuner->Proxy()->CurrentHandler());
  }
  // Asked separately and not as the negation of PlayerUsesKeyboard, since a proxy with neither
  // handler must fail both checks.
  bool PlayerUsesTouch() const {
    return dynamic_cast<MobilePlayerInputHandler*>(
        built.controller.tuner->Proxy()->CurrentHandler());
  }
  // The player's input and the panel's input are switched by two separate tuners. Tests check this
  // one next to PlayerUsesKeyboard to notice when only one of them followed a change.
  bool PanelOpensByKeyboard() const {
    return dynamic_cast<OldSettingsInputHandler*>(SettingsProxy().CurrentSettingsInput());
  }
  bool PanelOpensByButton() const {
    return dynamic_cast<MobileSettingsInputHandler*>(SettingsProxy().CurrentSettingsInput());
  }
  // The type must match exactly but the text only in part, so a test can look for a key or phrase
  // without fixing the whole message.
  bool LoggedContaining(LogType type, const std::string& part) const {
    for (const auto& entry : log.Entries()) {
      if (entry.type == type && entry.message.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(SettingsPanelTest, EscapeOpensThePanelLocksTheInputAndFreesTheCursorEscapeClosesIt) {
  Load();
  Tick();  // settle on the floor
  ASSERT_EQ(Cursor::LockState(), CursorLockMode::kLocked);
  ASSERT_FALSE(PanelOpen());

  // Walking forward until the panel opens.
  systems.Input().PressKey(KeyCode::kW);
  // W is pressed and not released in this test, so the same held key shows the input working, then
  // locked, then working again.
  Advance(0.5f);
  const Vector3 walked = built.controller.playerObject->transform().Position();
  EXPECT_GT(walked.z, 0.5f);

  systems.Input().PressKey(KeyCode::kEscape);
  Tick();
  systems.Input().ReleaseKey(KeyCode::kEscape);
  EXPECT_TRUE(PanelOpen());
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::kNone);
  const IPlayerInput& input = built.controller.tuner->CurrentPlayerInputHandler();

  // W is still held, and Space goes down: the locked input reads as nothing.
  systems.Input().PressKey(KeyCode::kSpace);
  Advance(0.5f);
  EXPECT_EQ(input.MoveDirection(), Vector2::Zero());
  // Sampled only after half a second of locked input, so that any remaining glide has ended. Over
  // the next half second neither z may change, with W held, nor y, with Space held.
  const Vector3 held = built.controller.playerObject->transform().Position();
  Advance(0.5f);
  EXPECT_NEAR(built.controller.playerObject->transform().Position().z, held.z, 1e-3f);
  EXPECT_NEAR(built.controller.playerObject->transform().Position().y, held.y, 1e-3f);
  systems.Input().ReleaseKey(KeyCode::kSpace);

  PressKey(KeyCode::kEscape);
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::kLocked);
  Advance(0.5f);
  // No new press was made: the walk resumes because W is still down once the lock is lifted.
  EXPECT_GT(built.controller.playerObject->transform().Position().z, held.z + 0.5f);
}

TEST_F(SettingsPanelTest, TheCloseButtonClosesThePanelAsTheKeyWould) {
  Load();
  PressKey(KeyCode::kTab);
  ASSERT_TRUE(PanelOpen());
  Click(CenterOf(*built.panel.closeButton));
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::kLocked);
  // Closing by the button has to undo everything opening did: hide the panel, lock the cursor and
  // release the player's input.
  EXPECT_FALSE(built.controller.tuner->Proxy()->IsLockInput());
  // The next key opens it again.
  PressKey(KeyCode::kEscape);
  // If the button had hidden the panel while the key's side still counted it as open, this single
  // press would close instead of open.
  EXPECT_TRUE(PanelOpen());
}

TEST_F(SettingsPanelTest, UnderTouchTheButtonOpensAndClosesThePanelAndTheKeysDoNothing) {
  Load(Starting(InputType::Mobile));
  ASSERT_TRUE(built.panel.openButtonObject->ActiveSelf());
  PressKey(KeyCode::kEscape);
  // Both keys are tried, as either one opens the panel under keyboard and mouse.
  PressKey(KeyCode::kTab);
  EXPECT_FALSE(PanelOpen());

  Tap(CenterOf(*built.panel.openButton));
  EXPECT_TRUE(PanelOpen());
  EXPECT_TRUE(built.controller.tuner->Proxy()->IsLockInput());
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::kNone);

  // The button stays above the panel's backdrop, so the same button closes it.
  Tap(CenterOf(*built.panel.openButton));
  EXPECT_FALSE(PanelOpen());
  EXPECT_FALSE(built.controller.tuner->Proxy()->IsLockInput());
  // Unlike under keyboard and mouse, closing the panel does not lock the cursor, because touch
  // play leaves it free.
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::kNone);
}

TEST_F(SettingsPanelTest, FirstRunShowsTheRecordAndSavesNothing) {
  Load();
  PressKey(KeyCode::kEscape);
  EXPECT_EQ(built.panel.sensivitySlider->Value(), 6.0f);
  EXPECT_EQ(built.panel.cameraSpeedSmoothHorizontalSlider->Value(), 10.0f);
  EXPECT_EQ(built.panel.cameraSpeedSmoothVerticalSlider->Value(), 10.0f);
  EXPECT_EQ(built.panel.sensivitySlider->MaxValue(), 20.0f);
  EXPECT_EQ(built.panel.cameraSpeedSmoothHorizontalSlider->MaxValue(), 30.0f);
  EXPECT_EQ(built.panel.cameraSpeedSmoothVerticalSlider->MaxValue(), 30.0f);
  EXPECT_EQ(built.panel.sensivityValue->Text(), "6.0");
  EXPECT_EQ(built.panel.horizontalValue->Text(), "10.0");
  EXPECT_EQ(built.panel.inputTypeDropdown->CaptionText()->Text(), "Keyboard and mouse");
  // Filling the sliders and the dropdown from the record must not count as a change by the player.
  // If it did, merely starting the game would write its defaults as if they had been chosen.
  for (const char* key : {kSensitivityKey, kHorizontalKey, kVerticalKey, kInputTypeKey}) {
    EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
  }
}

TEST_F(SettingsPanelTest, AMovedSliderIsSavedUnderTheComposedKeyAndRestoredByAFreshScene) {
  storage_testing::TempFolder folder;
  const auto file = folder.Path() / "prefs.json";
  // Set before Load so that the scene reads from and writes to this test's own file.
  PlayerPrefs::UseFile(file);
  Load();
  PressKey(KeyCode::kEscape);

  Click(PanelTest::PointFor(*built.panel.sensivitySlider, 12.0f));
  // A click lands near 12, not exactly on it, so the value actually reached is kept and the later
  // checks compare with that.
  const float moved = built.panel.sensivitySlider->Value();
  EXPECT_NEAR(moved, 12.0f, 0.05f);
  // Exact equality is meant: the slider's float goes into the record, to disk and back without
  // being rounded. Only the label beside the slider is cut to one decimal.
  EXPECT_EQ(Record().Sensitivity(), moved);
  EXPECT_EQ(built.panel.sensivityValue->Text(), "12.0");
  EXPECT_TRUE(LoggedContaining(LogType::kLog, "SetSensitivity: "));

  // All three are written whichever slider moved, and they are on disk.
  PlayerPrefs::UseFile(file);
  // The fallback of -1 lies outside every slider's range here, so a missing key fails the check
  // instead of passing for a saved value.
  EXPECT_EQ(PlayerPrefs::GetFloat(kSensitivityKey, -1), moved);
  EXPECT_EQ(PlayerPrefs::GetFloat(kHorizontalKey, -1), 10.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat(kVerticalKey, -1), 10.0f);

  Reload();
  EXPECT_FALSE(PanelOpen());
  // The new scene's slider and record both take the saved value, where a first run would show 6.
  EXPECT_EQ(built.panel.sensivitySlider->Value(), moved);
  EXPECT_EQ(Record().Sensitivity(), moved);
  EXPECT_EQ(Record().RotateSpeedSmoothHorizontal(), 10.0f);
}

TEST_F(SettingsPanelTest, DraggingTheSmoothingSliderFollowsThePointerAndSaves) {
  Load();
  PressKey(KeyCode::kEscape);
  engine::Slider& vertical = *built.panel.cameraSpeedSmoothVerticalSlider;
  // The drag starts at 10, the slider's current value, so the pointer goes down where the handle
  // is.
  Drag(PanelTest::PointFor(vertical, 10.0f), PanelTest::PointFor(vertical, 24.0f));
  EXPECT_NEAR(vertical.Value(), 24.0f, 0.1f);
  EXPECT_EQ(Record().RotateSpeedSmoothVertical(), vertical.Value());
  EXPECT_EQ(PlayerPrefs::GetFloat(kVerticalKey, -1), vertical.Value());
  // The sensitivity was not touched, yet its 6 is stored too, since one slider's change writes all
  // three values.
  EXPECT_EQ(PlayerPrefs::GetFloat(kSensitivityKey, -1), 6.0f);
}

// What an edited prefs file may hold.
struct SavedCase {
  const char* name;
  const char* key;
  // May lie outside the slider's range or not be a finite number at all.
  float saved;
  float shown;  // on the slider and in the record
  // Whether a warning naming the key is expected; false also demands that there is none.
  bool warned;
};

void PrintTo(const SavedCase& c, std::ostream* os) {
  *os << c.name;
}

class SavedValueTest : public SettingsPanelTest, public ::testing::WithParamInterface<SavedCase> {};

TEST_P(SavedValueTest, ASavedValueOutOfRangeIsClampedWithAWarningNeverThrown) {
  const SavedCase& c = GetParam();
  // Stored before Load, because saved values are read while the scene starts.
  PlayerPrefs::SetFloat(c.key, c.saved);
  Load();
  const std::string key = c.key;
  // Compared as a string, by content and not by pointer. The last branch takes any key that is
  // neither of the first two, so a case with a new key needs its own branch here and in the
  // slider's choice below.
  const float record = key == kSensitivityKey  ? Record().Sensitivity()
                       : key == kHorizontalKey ? Record().RotateSpeedSmoothHorizontal()
                                               : Record().RotateSpeedSmoothVertical();
  const engine::Slider& slider = key == kSensitivityKey ? *built.panel.sensivitySlider
                                 : key == kHorizontalKey
                                     ? *built.panel.cameraSpeedSmoothHorizontalSlider
                                     : *built.panel.cameraSpeedSmoothVerticalSlider;
  // Slider and record must agree on the corrected value: a saved 50 gives 20 in both, a saved -3
  // gives 0 in both.
  EXPECT_EQ(slider.Value(), c.shown);
  EXPECT_EQ(record, c.shown);
  EXPECT_EQ(LoggedContaining(LogType::kWarning, key), c.warned);
  // The record answers an out-of-range value with this error, so its absence shows that the value
  // was corrected before the record was given it.
  EXPECT_FALSE(LoggedContaining(LogType::kError, "Value out of range"));
  // The rest of the start-up ran: the panel still opens.
  PressKey(KeyCode::kEscape);
  EXPECT_TRUE(PanelOpen());
}

// The bounds themselves are valid, so 20 passes without a warning. NaN and infinity have no
// sensible nearest bound: both fall back to the default of 6, and infinity does not become 20. NaN
// also compares false with either bound, so a plain range comparison would not notice it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedValueTest,
    ::testing::Values(SavedCase{"SensitivityInRange", kSensitivityKey, 12.5f, 12.5f, false},
                      SavedCase{"SensitivityAtTheTop", kSensitivityKey, 20.0f, 20.0f, false},
                      SavedCase{"SensitivityAboveTheTop", kSensitivityKey, 50.0f, 20.0f, true},
                      SavedCase{"SensitivityBelowZero", kSensitivityKey, -3.0f, 0.0f, true},
                      SavedCase{"SensitivityNotANumber", kSensitivityKey,
                                std::numeric_limits<float>::quiet_NaN(), 6.0f, true},
                      SavedCase{"SensitivityInfinite", kSensitivityKey,
                                std::numeric_limits<float>::infinity(), 6.0f, true},
                      SavedCase{"HorizontalAboveTheTop", kHorizontalKey, 45.0f, 30.0f, true},
                      SavedCase{"VerticalBelowZero", kVerticalKey, -1.0f, 0.0f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsPanelTest, AnEditedPrefsFileIsReadAndItsBadValueClamped) {
  storage_testing::TempFolder folder;
  const auto file = folder.Path() / "prefs.json";
  // The horizontal key is left out, so the file also shows that a partly filled one can be read.
  storage_testing::WriteFile(file, R"({"floats": {"sensivitySliderSensivitySetup": 99,
      "cameraSpeedSmoothVerticalSliderSensivitySetup": 4.5}})");
  PlayerPrefs::UseFile(file);
  Load();
  // The 99 becomes the top of the range, 20, while the valid 4.5 from the same file is kept as it
  // is.
  EXPECT_EQ(Record().Sensitivity(), 20.0f);
  EXPECT_EQ(Record().RotateSpeedSmoothVertical(), 4.5f);
  EXPECT_TRUE(LoggedContaining(LogType::kWarning, kSensitivityKey));
}

// A scene whose slider goes below what the record accepts: the move is refused by the record.
TEST_F(SettingsPanelTest, ASliderValueTheRecordRefusesIsLoggedAndNotSaved) {
  PanelSceneOptions start;
  // The edit runs before the scene wakes. With the minimum at -5 the slider accepts -2, while the
  // record still takes nothing below 0.
  start.edit = [](panel_test::PanelScene& scene) { scene.panel.sensivitySlider->SetMinValue(-5); };
  Load(start);
  PressKey(KeyCode::kEscape);
  Click(PanelTest::PointFor(*built.panel.sensivitySlider, -2.0f));
  // The slider stays where the pointer put it and only the record refuses, so the two differ from
  // here on.
  EXPECT_LT(built.panel.sensivitySlider->Value(), 0.0f);
  EXPECT_EQ(Record().Sensitivity(), 6.0f);
  EXPECT_TRUE(LoggedContaining(LogType::kError, "Value out of range"));
  // The refusal also keeps the value out of storage; otherwise the next start would have to clamp
  // it.
  EXPECT_FALSE(PlayerPrefs::HasKey(kSensitivityKey));
}

struct StartCase {
  const char* name;
  engine::RuntimePlatform platform;
  // When true, the platform decides and the configured type is ignored: a desktop gets keyboard
  // and mouse, a phone gets touch.
  bool adaptationInput;
  InputType configured;
  InputType expected;
};

void PrintTo(const StartCase& c, std::ostream* os) {
  *os << c.name;
}

class StartTypeTest : public SettingsPanelTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartTypeTest, WithNothingSavedTheStartTypeIsTheConfigurationsChoice) {
  const StartCase& c = GetParam();
  // Set before Load, because the starting type is chosen while the scene wakes.
  engine::Application::SetPlatform(c.platform);
  PanelSceneOptions start = Starting(c.configured);
  start.adaptationInput = c.adaptationInput;
  Load(start);
  EXPECT_EQ(built.bootstrap->CurrentInputType()->Value(), c.expected);
  const bool keyboard = c.expected == InputType::KeyboardMouse;
  EXPECT_EQ(PlayerUsesKeyboard(), keyboard);
  EXPECT_EQ(PlayerUsesTouch(), !keyboard);
  EXPECT_EQ(PanelOpensByKeyboard(), keyboard);
  EXPECT_EQ(PanelOpensByButton(), !keyboard);
  EXPECT_EQ(built.panel.openButtonObject->ActiveSelf(), !keyboard);
  // The dropdown's row is compared with the enum's number, so the options and InputType must keep
  // the same order.
  EXPECT_EQ(built.panel.inputTypeDropdown->Value(), static_cast<int>(c.expected));
  EXPECT_EQ(Cursor::LockState(), keyboard ? CursorLockMode::kLocked : CursorLockMode::kNone);
  // A type that came from the configuration or the platform is not a player's choice, so it is not
  // stored.
  EXPECT_FALSE(PlayerPrefs::HasKey(kInputTypeKey));
}

// In every row the configured type is the opposite of what the platform would suggest. Reading the
// adaptation flag the wrong way round would therefore fail all four cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartTypeTest,
    ::testing::Values(StartCase{"ConfiguredTouch", engine::RuntimePlatform::kDesktop, false,
                                InputType::Mobile, InputType::Mobile},
                      StartCase{"ConfiguredKeyboardOnAPhone", engine::RuntimePlatform::kMobile,
                                false, InputType::KeyboardMouse, InputType::KeyboardMouse},
                      StartCase{"AdaptedOnADesktop", engine::RuntimePlatform::kDesktop, true,
                                InputType::Mobile, InputType::KeyboardMouse},
                      StartCase{"AdaptedOnAPhone", engine::RuntimePlatform::kMobile, true,
                                InputType::KeyboardMouse, InputType::Mobile}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsPanelTest, ASavedInputTypeSwitchesBothTunersDuringTheBootstrapOnceEach) {
  // The saved 1 is keyboard and mouse, the opposite of the configured touch, so a switch has to
  // happen during start-up.
  PlayerPrefs::SetInt(kInputTypeKey, 1);
  // Heard during the panel's start-up: the first value the sensitivity slider is shown comes
  // after both tuners have subscribed to the input type and before the saved type is loaded,
  // so a listener subscribed then is called once per notification, after both tuners.
  struct Heard {
    // The state of both tuners at the moment of a notification, not after the whole start-up has
    // finished.
    bool playerKeyboard;
    bool panelKeyboard;
  };
  std::vector<Heard> heard;
  bool listening = false;
  PanelSceneOptions start = Starting(InputType::Mobile);
  start.edit = [&](panel_test::PanelScene& scene) {
    OrvikBootstrap* bootstrap = scene.bootstrap;
    // The bootstrap pointer is captured by value because the local variable ends with this edit
    // function, while the listener is called later, during Load. The flag lets only the first
    // value shown add a subscription; without it a later one would add another and the count of
    // notifications would be wrong.
    scene.panel.sensivitySlider->OnValueChanged().AddPersistentListener([&, bootstrap](float) {
      if (listening) return;
      listening = true;
      bootstrap->CurrentInputType()->Subscribe([&](InputType) {
        heard.push_back({PlayerUsesKeyboard(), PanelOpensByKeyboard()});
      });
    });
  };
  Load(start);
  // Without this, a listener that was never attached would look like a notification that never
  // came.
  ASSERT_TRUE(listening);
  // One entry means the saved type was announced once; a repeated announcement would leave two.
  ASSERT_EQ(heard.size(), 1u);
  // Both flags are already true inside the notification, so neither tuner lags behind the other.
  EXPECT_TRUE(heard[0].playerKeyboard);
  EXPECT_TRUE(heard[0].panelKeyboard);

  EXPECT_EQ(built.bootstrap->CurrentInputType()->Value(), InputType::KeyboardMouse);
  EXPECT_TRUE(PlayerUsesKeyboard());
  EXPECT_TRUE(PanelOpensByKeyboard());
  EXPECT_FALSE(built.panel.openButtonObject->ActiveSelf());
  EXPECT_EQ(built.panel.inputTypeDropdown->CaptionText()->Text(), "Keyboard and mouse");
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::kLocked);
  PressKey(KeyCode::kEscape);
  EXPECT_TRUE(PanelOpen());
}

TEST_F(SettingsPanelTest, ADropdownChoiceSwitchesBothTunersAndIsSaved) {
  Load(Starting(InputType::Mobile));
  Tap(CenterOf(*built.panel.openButton));
  ASSERT_TRUE(PanelOpen());
  Tap(CenterOf(*built.panel.inputTypeDropdown));
  ASSERT_TRUE(built.panel.inputTypeDropdown->IsExpanded());
  Tap(ItemOf(*built.panel.inputTypeDropdown, "Keyboard and mouse"));
  EXPECT_EQ(built.bootstrap->CurrentInputType()->Value(), InputType::KeyboardMouse);
  EXPECT_TRUE(PlayerUsesKeyboard());
  // The panel was opened by the touch button, yet its own input has already changed to the
  // keyboard.
  EXPECT_TRUE(PanelOpensByKeyboard());
  EXPECT_FALSE(built.panel.openButtonObject->ActiveSelf());
  EXPECT_EQ(PlayerPrefs::GetInt(kInputTypeKey, -1), 1);
  // The panel stays open over the switch, with the cursor free; Escape now closes it.
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::kNone);
  // The keyboard handler was not the one that opened the panel, so this shows that it takes over a
  // panel already open and closes it with a single press.
  PressKey(KeyCode::kEscape);
  EXPECT_FALSE(PanelOpen());
  EXPECT_EQ(Cursor::LockState(), CursorLockMode::kLocked);

  Reload();
  // The scene is still configured for touch, so the saved choice has won over the configuration.
  EXPECT_TRUE(PlayerUsesKeyboard());
  EXPECT_EQ(built.panel.inputTypeDropdown->Value(), 1);
}

TEST_F(SettingsPanelTest, WithSavingOffTheInputTypeIsNeitherReadNorWritten) {
  // Differs from the configured touch, so reading it by mistake would show at once as keyboard and
  // mouse.
  PlayerPrefs::SetInt(kInputTypeKey, 1);
  PanelSceneOptions start = Starting(InputType::Mobile);
  start.isSaveInputType = false;
  Load(start);
  EXPECT_TRUE(PlayerUsesTouch());
  Tap(CenterOf(*built.panel.openButton));
  Tap(CenterOf(*built.panel.inputTypeDropdown));
  Tap(ItemOf(*built.panel.inputTypeDropdown, "Keyboard and mouse"));
  EXPECT_TRUE(PlayerUsesKeyboard());
  Click(CenterOf(*built.panel.inputTypeDropdown));
  Click(ItemOf(*built.panel.inputTypeDropdown, "Touch"));
  EXPECT_TRUE(PlayerUsesTouch());
  // The last choice was touch, which would have been stored as 0. The old 1 is still there, so
  // neither choice was written.
  EXPECT_EQ(PlayerPrefs::GetInt(kInputTypeKey, -1), 1);
  // The choice lasts for this run only.
  Reload();
  EXPECT_TRUE(PlayerUsesTouch());
}

class BadSavedTypeTest : public SettingsPanelTest, public ::testing::WithParamInterface<int> {};

TEST_P(BadSavedTypeTest, ASavedNumberThatIsNoInputTypeIsIgnoredWithAWarning) {
  PlayerPrefs::SetInt(kInputTypeKey, GetParam());
  Load(Starting(InputType::Mobile));
  // The number is dropped, not clamped to the nearest type: 2 does not become 1, and the
  // configured touch stays.
  EXPECT_EQ(built.bootstrap->CurrentInputType()->Value(), InputType::Mobile);
  EXPECT_TRUE(PlayerUsesTouch());
  EXPECT_TRUE(built.panel.openButtonObject->ActiveSelf());
  EXPECT_EQ(built.panel.inputTypeDropdown->CaptionText()->Text(), "Touch");
  EXPECT_TRUE(LoggedContaining(LogType::kWarning, kInputTypeKey));
}

// Valid numbers are 0 and 1, so 2 and -1 are the nearest wrong ones on either side, and 7 lies
// well beyond.
INSTANTIATE_TEST_SUITE_P(Values, BadSavedTypeTest, ::testing::Values(2, -1, 7),
                         [](const auto& info) {
                           // Test names may not contain a minus sign, so -1 becomes "Minus1".
                           return (info.param < 0 ? "Minus" : "") +
                                  std::to_string(std::abs(info.param));
                         });

TEST_F(SettingsPanelTest, TheQualityDropdownListsTheLevelsAndSwitchesAtOnce) {
  // Levels are counted from 0 in the order of the list, so 2 is "High". It is set before Load so
  // that the dropdown has something other than the first row to show.
  engine::QualitySettings::SetQualityLevel(2);
  Load();
  PressKey(KeyCode::kEscape);
  engine::Dropdown& quality = *built.panel.qualityDropdown;
  std::vector<std::string> shown;
  for (const auto& option : quality.Options()) shown.push_back(option.text);
  EXPECT_THAT(shown, ElementsAre("Low", "Medium", "High", "Ultra"));
  EXPECT_EQ(quality.CaptionText()->Text(), "High");

  Click(CenterOf(quality));
  ASSERT_TRUE(quality.IsExpanded());
  // Taken while the list is open, since the rows it measures belong to the open list.
  const Vector2 low = ItemOf(quality, "Low");
  systems.Input().MoveMouse(low);
  systems.Input().PressMouseButton(engine::MouseButton::kLeft);
  // Press and release each get a frame of their own, so the UI sees the button down before it sees
  // it go up.
  Tick();
  systems.Input().ReleaseMouseButton(engine::MouseButton::kLeft);
  Tick();
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
  EXPECT_EQ(quality.CaptionText()->Text(), "Low");
  EXPECT_FALSE(quality.IsExpanded());
}

TEST_F(SettingsPanelTest, TheFullScreenToggleSwitchesTheModeAndShowsItOnEveryOpening) {
  engine::Screen::SetFullScreen(false);
  Load();
  PressKey(KeyCode::kEscape);
  EXPECT_FALSE(built.panel.fullScreenToggle->IsOn());
  Click(CenterOf(*built.panel.fullScreenToggle));
  EXPECT_TRUE(engine::Screen::FullScreen());
  EXPECT_TRUE(built.panel.settings->OnToggleFullScreen());
  PressKey(KeyCode::kEscape);

  // Changed elsewhere while the panel was closed.
  engine::Screen::SetFullScreen(false);
  // The toggle has to read the mode again on opening; it was left on when the panel closed.
  PressKey(KeyCode::kEscape);
  EXPECT_FALSE(built.panel.fullScreenToggle->IsOn());
  // Bringing the toggle up to date must not act like a click on it, or opening the panel would
  // itself switch the mode.
  EXPECT_FALSE(engine::Screen::FullScreen());
}

TEST_F(SettingsPanelTest, TheHintFollowsTheChosenInputType) {
  Load();
  PressKey(KeyCode::kEscape);
  EXPECT_EQ(built.panel.hint->Text(), SettingsHint::kKeyboardMouseHint);
  Click(CenterOf(*built.panel.inputTypeDropdown));
  Click(ItemOf(*built.panel.inputTypeDropdown, "Touch"));
  EXPECT_EQ(built.panel.hint->Text(), SettingsHint::kMobileHint);
}

}  // namespace

namespace {

// The window says which page is open of how many, and an open list marks the current item.
TEST_F(SettingsPanelTest, ThePageNumberFollowsThePagesAndTheOpenListMarksTheCurrentItem) {
  Load(Starting(InputType::KeyboardMouse));
  PressKey(KeyCode::kEscape);
  ASSERT_TRUE(PanelOpen());
  // Taken from the page list, so adding a page does not break the texts expected below.
  const std::string count = std::to_string(built.panel.settingsPages->pages.size());
  EXPECT_EQ(built.panel.pageNumber->Text(), "1/" + count);
  Click(CenterOf(*built.panel.nextPageButton));
  EXPECT_EQ(built.panel.pageNumber->Text(), "2/" + count);
  Click(CenterOf(*built.panel.previousPageButton));
  // From page 2 the first click returns to page 1 and this one wraps round to the last page.
  Click(CenterOf(*built.panel.previousPageButton));
  EXPECT_EQ(built.panel.pageNumber->Text(), count + "/" + count);
  // Wraps forward from the last page to the first, which holds the input type dropdown used next.
  Click(CenterOf(*built.panel.nextPageButton));

  engine::Dropdown& inputType = *built.panel.inputTypeDropdown;
  Click(CenterOf(inputType));
  ASSERT_TRUE(inputType.IsExpanded());
  int marked = 0;
  for (const engine::Transform* item : inputType.Template()->transform().Children()) {
    const auto* label = item->gameObject().GetComponent<engine::TextLabel>();
    const auto* background = item->gameObject().GetComponent<engine::Image>();
    // The list's children are not all usable rows: some may lack a label or a background, and one
    // already marked for destruction can still be among them. Counting these would upset the total
    // below.
    if (!label || !background || item->gameObject().IsDestroyRequested()) continue;
    const bool current = label->Text() == "Keyboard and mouse";
    const bool highlighted = background->Color() == inputType.ItemStyle().currentBackground;
    // Checks both directions: the current row must carry the colour and no other row may.
    EXPECT_EQ(highlighted, current) << label->Text();
    marked += highlighted ? 1 : 0;
  }
  // Needed beside the loop, which would pass without a complaint if it found no rows at all.
  EXPECT_EQ(marked, 1);
  // With equal colours the mark would be there but nobody could see it.
  EXPECT_NE(inputType.ItemStyle().currentBackground, inputType.ItemStyle().background);
}

// The level picked is saved; at the next start it is made current before the renderer opens,
// so it counts as chosen and a software rasteriser's lowest-level default does not replace it.
TEST_F(SettingsPanelTest, TheQualityPickedIsSavedAndWinsOverASoftwareRasterisersDefault) {
  Load();
  PressKey(KeyCode::kEscape);
  engine::Dropdown& quality = *built.panel.qualityDropdown;
  Click(CenterOf(quality));
  ASSERT_TRUE(quality.IsExpanded());
  Click(ItemOf(quality, "Medium"));
  EXPECT_EQ(PlayerPrefs::GetInt("qualityLevelQualitySetup", -1), 1);

  // Clears the running state, including whether a level was chosen, while the stored preference
  // stays. That is the state a new start finds.
  engine::ResetPlatform();  // the next start
  EXPECT_FALSE(engine::QualitySettings::IsQualityLevelChosen());
  // Returns the level it applied, here 1 for "Medium".
  EXPECT_EQ(Settings::ApplySavedQuality(), 1);
  EXPECT_TRUE(Logged(LogType::kLog, "Quality: Medium, the level saved by an earlier run"));
  // Level 0 is offered as the default, but a default is accepted only while no level has been
  // chosen, so the call returns false and the level stays at 1.
  EXPECT_FALSE(engine::QualitySettings::SetDefaultQualityLevel(0));
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
}

TEST_F(SettingsPanelTest, ASavedQualityOutsideTheLevelsCostsOneWarningAndIsNotUsed) {
  // The four levels are numbered 0 to 3, so 9 names none of them.
  PlayerPrefs::SetInt("qualityLevelQualitySetup", 9);
  PlayerPrefs::SetFloat(kSensitivityKey, 12.0f);
  // Emptied here so that the count below covers only what ApplySavedQuality reports.
  log.Clear();
  // -1 says that nothing was applied; the bad number is not moved to the nearest level, 3.
  EXPECT_EQ(Settings::ApplySavedQuality(), -1);
  EXPECT_EQ(log.Count(LogType::kWarning), 1u);
  // The level still counts as not chosen, so a default for the machine can be set afterwards.
  EXPECT_FALSE(engine::QualitySettings::IsQualityLevelChosen());
  Load();
  EXPECT_FLOAT_EQ(built.panel.sensivitySlider->Value(), 12.0f) << "the other settings load";
}

}  // namespace

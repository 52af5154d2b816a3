// The comfort and sound pages of the settings panel, driven through the input feed and the UI
// event system: saved in their own section, restored by a fresh scene, applied at once.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

#include "controller/move/orvik_camera_rotation.h"
#include "controller/settings/comfort_setup.h"
#include "controller/settings/key_bindings_setup.h"
#include "controller/settings/settings_pages.h"
#include "controller/settings/settings_texts.h"
#include "engine/media/audio_device.h"
#include "engine/media/audio_source.h"
#include "engine/media/camera.h"
#include "engine/storage/player_prefs.h"
#include "tests/controller/settings/panel_scene.h"

namespace {

using engine::KeyCode;
using engine::LogType;
using engine::PlayerPrefs;
using engine::Vector2;
using engine::Vector3;
using panel_test::PanelTest;

using panel_test::kSensitivityKey;

// Adds comfort-page helpers to the panel fixture. The current comfort values, the audio group
// volumes and the headphones switch are reached through static calls and outlive a scene, so the
// fixture resets them around each test.
class ComfortTest : public PanelTest {
 protected:
  // Runs before the test body loads a scene, so the checks of default values do not see what an
  // earlier test switched.
  ComfortTest() { ComfortSetup::ResetCurrent(); }
  // Puts the shared audio state back to full group volumes and headphones off, because the tests
  // below change it through the panel and a new scene alone would not show where a value came
  // from.
  ~ComfortTest() override {
    ComfortSetup::ResetCurrent();
    engine::AudioSource::SetGroupVolume(engine::AudioGroup::kEffects, 1.0f);
    engine::AudioSource::SetGroupVolume(engine::AudioGroup::kMusic, 1.0f);
    engine::Audio::SetHeadphones(false);
  }

  // Opens the panel and turns to the page titled `title` with the next-page arrow.
  void OpenPage(const std::string& title) {
    // Escape also closes an open panel, so it is pressed only when the panel is closed. That lets
    // a test call this twice in a row, as the volume test does for Sound and then Comfort.
    if (!PanelOpen()) PressKey(KeyCode::kEscape);
    // The titles used here are Settings, Comfort, Sound, Game and Keys, and the arrows wrap
    // around, so four clicks reach any of them from any other. The bound also ends the loop when
    // no page has the title, leaving the assertion below to report it. The bold tags are part of
    // the label's text and have to be compared too.
    for (int i = 0; i < 4 && built.panel.title->Text() != "<b>" + title + "</b>"; ++i) {
      Click(CenterOf(*built.panel.nextPageButton));
    }
    // A fatal assertion returns only from this helper, and needs it to return void; the calling
    // test goes on after a failure.
    ASSERT_EQ(built.panel.title->Text(), "<b>" + title + "</b>");
  }
  // Counts the warnings logged so far whose text contains `part`. Tests pass the prefs key, so a
  // result of 1 means that the damaged entry was reported once, whatever else was logged.
  int WarningsContaining(const std::string& part) const {
    return static_cast<int>(std::count_if(log.Entries().begin(), log.Entries().end(), [&](auto& e) {
      return e.type == LogType::kWarning && e.message.find(part) != std::string::npos;
    }));
  }
  // Reads the camera component itself and not the saved or current setting, so a check with it
  // proves that the value reached the scene.
  float CameraFieldOfView() const {
    return built.controller.cameraObject->GetComponent<engine::Camera>()->FieldOfView();
  }
};

TEST_F(ComfortTest, TheArrowsTurnThePagesOneShownAtATimeAndWrapAround) {
  Load();
  PressKey(KeyCode::kEscape);
  EXPECT_EQ(built.panel.title->Text(), "<b>Settings</b>");
  EXPECT_TRUE(built.panel.generalPage->ActiveSelf());
  EXPECT_FALSE(built.panel.comfortPage->ActiveSelf());

  Click(CenterOf(*built.panel.nextPageButton));
  EXPECT_EQ(built.panel.title->Text(), "<b>Comfort</b>");
  EXPECT_FALSE(built.panel.generalPage->ActiveSelf());
  EXPECT_TRUE(built.panel.comfortPage->ActiveSelf());
  EXPECT_FALSE(built.panel.soundPage->ActiveSelf());

  // From Comfort the first click goes back to Settings, and the second wraps past the first page
  // to the last one, Keys.
  Click(CenterOf(*built.panel.previousPageButton));
  Click(CenterOf(*built.panel.previousPageButton));
  EXPECT_EQ(built.panel.title->Text(), "<b>Keys</b>");
  EXPECT_TRUE(built.panel.keysPage->ActiveSelf());
  EXPECT_FALSE(built.panel.generalPage->ActiveSelf());

  // A hidden page's control takes no click: the sensitivity slider's place is now empty.
  const float sensitivity = built.panel.sensivitySlider->Value();
  // The point is still worked out from the hidden slider's own place. If the slider took the
  // click, its value would move towards 15 and differ from the one stored just before.
  Click(PointFor(*built.panel.sensivitySlider, 15.0f));
  EXPECT_EQ(built.panel.sensivitySlider->Value(), sensitivity);
}

TEST_F(ComfortTest, NothingSavedKeepsTheSceneCameraAndSavesNothing) {
  Load();
  Tick();
  EXPECT_EQ(CameraFieldOfView(), 60.0f);
  EXPECT_EQ(built.panel.fieldOfViewSlider->Value(), 60.0f);
  EXPECT_EQ(built.panel.headBobSlider->Value(), 1.0f);
  EXPECT_EQ(built.panel.masterVolumeSlider->Value(), 1.0f);
  // Loading must not write defaults back. An absent key is what lets the camera keep the field of
  // view its scene gave it, here 60.
  EXPECT_FALSE(PlayerPrefs::HasKey("fieldOfViewComfortSetup"));
  EXPECT_FALSE(PlayerPrefs::HasKey("headBobComfortSetup"));
}

TEST_F(ComfortTest, TheFieldOfViewAppliesAtOnceIsSavedAndRestoredByAFreshScene) {
  Load();
  OpenPage("Comfort");
  Click(PointFor(*built.panel.fieldOfViewSlider, 90.0f));
  EXPECT_EQ(built.panel.fieldOfViewSlider->Value(), 90.0f);
  EXPECT_EQ(CameraFieldOfView(), 90.0f);
  EXPECT_EQ(built.panel.fieldOfViewValue->Text(), "90");
  // The fallback of -1 lies outside the slider's values, so a key that was never written cannot
  // pass for a saved one.
  EXPECT_EQ(PlayerPrefs::GetFloat("fieldOfViewComfortSetup", -1), 90.0f);
  // The specified sections are untouched.
  EXPECT_FALSE(PlayerPrefs::HasKey(kSensitivityKey));

  Reload();
  EXPECT_EQ(built.panel.fieldOfViewSlider->Value(), 90.0f);
  EXPECT_EQ(CameraFieldOfView(), 90.0f);
}

TEST_F(ComfortTest, HeadBobAtZeroHoldsTheCameraStillWhileWalking) {
  // Walks forward for 90 frames and returns the largest distance of the camera from its starting
  // local position. Local position leaves out the body's own travel, so only the bob is measured.
  const auto swayWhileWalking = [this] {
    const Vector3 rest = built.controller.cameraObject->transform().LocalPosition();
    float most = 0.0f;
    systems.Input().PressKey(KeyCode::kW);
    for (int i = 0; i < 90; ++i) {
      Tick();
      const Vector3 now = built.controller.cameraObject->transform().LocalPosition();
      most = std::max(most, (now - rest).Magnitude());
    }
    systems.Input().ReleaseKey(KeyCode::kW);
    // Half a second at 60 frames per second lets the camera settle, so that later steps start from
    // rest and not from the middle of a bob.
    Tick(30);
    return most;
  };
  Load();
  Tick(5);
  EXPECT_GT(swayWhileWalking(), 0.01f);

  OpenPage("Comfort");
  // The drag ends left of the slider's start, at what would be -0.2, and the value stops at
  // exactly 0. Aiming at 0 itself could land a pixel short and leave a little bob.
  Drag(PointFor(*built.panel.headBobSlider, 1.0f), PointFor(*built.panel.headBobSlider, -0.2f));
  EXPECT_EQ(built.panel.headBobSlider->Value(), 0.0f);
  EXPECT_EQ(ComfortSetup::Current().headBob, 0.0f);
  // Closes the panel again before the second walk, so that both walks are measured with it closed.
  PressKey(KeyCode::kEscape);
  EXPECT_LT(swayWhileWalking(), 1e-4f);
  EXPECT_EQ(PlayerPrefs::GetFloat("headBobComfortSetup", -1), 0.0f);
}

TEST_F(ComfortTest, InvertYTurnsTheTiltAroundForTheMouseAndIsSaved) {
  Load();
  Tick(5);
  systems.Input().MoveMouseBy({0, 10});
  Advance(1.0f);
  // 10 pixels x 0.1 x sensitivity 6 = 6 degrees, and moving the mouse up lowers the pitch, hence
  // -6.
  EXPECT_FLOAT_EQ(built.controller.cameraRotation->GetRotation(), -6.0f);

  OpenPage("Comfort");
  Click(CenterOf(*built.panel.invertYToggle));
  EXPECT_TRUE(built.panel.invertYToggle->IsOn());
  PressKey(KeyCode::kEscape);
  systems.Input().MoveMouseBy({0, 10});
  Advance(1.0f);
  // The same motion now adds 6 to the pitch of -6 left by the first one, which gives 0. The switch
  // changes later input only and does not mirror the angle already reached.
  EXPECT_FLOAT_EQ(built.controller.cameraRotation->GetRotation(), 0.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("invertYComfortSetup", -1), 1);

  Reload();
  Tick(5);
  systems.Input().MoveMouseBy({0, 10});
  Advance(1.0f);
  // The fresh scene's pitch starts at 0, so the inverted motion gives +6 here and not 0 as above.
  EXPECT_FLOAT_EQ(built.controller.cameraRotation->GetRotation(), 6.0f);
}

TEST_F(ComfortTest, NamingAMissedAnomalyIsOnByDefaultAndItsSwitchIsSavedAndRestored) {
  Load();
  OpenPage("Comfort");
  EXPECT_TRUE(built.panel.showMissedAnomalyToggle->IsOn());
  EXPECT_TRUE(ComfortSetup::Current().showMissedAnomaly);
  EXPECT_FALSE(PlayerPrefs::HasKey("showMissedAnomalyComfortSetup"));
  Click(CenterOf(*built.panel.showMissedAnomalyToggle));
  EXPECT_FALSE(ComfortSetup::Current().showMissedAnomaly);
  EXPECT_EQ(PlayerPrefs::GetInt("showMissedAnomalyComfortSetup", -1), 0);

  // Clears the values held in memory, so that after the reload the switch can only come from the
  // prefs. Without this the static values would satisfy the checks on their own.
  ComfortSetup::ResetCurrent();
  Reload();
  EXPECT_FALSE(ComfortSetup::Current().showMissedAnomaly);
  EXPECT_FALSE(built.panel.showMissedAnomalyToggle->IsOn());
}

TEST_F(ComfortTest, SkippingFoundAnomaliesIsOffByDefaultOnTheGamePageAndSaved) {
  Load();
  OpenPage("Game");
  EXPECT_FALSE(built.panel.skipFoundAnomaliesToggle->IsOn());
  EXPECT_FALSE(ComfortSetup::Current().skipFoundAnomalies);
  // This switch starts off, so the click turns it on and 1 is stored; the missed-anomaly switch
  // starts on and stores 0.
  Click(CenterOf(*built.panel.skipFoundAnomaliesToggle));
  EXPECT_TRUE(ComfortSetup::Current().skipFoundAnomalies);
  EXPECT_EQ(PlayerPrefs::GetInt("skipFoundAnomaliesComfortSetup", -1), 1);

  ComfortSetup::ResetCurrent();
  Reload();
  EXPECT_TRUE(ComfortSetup::Current().skipFoundAnomalies);
  EXPECT_TRUE(built.panel.skipFoundAnomaliesToggle->IsOn());
}

TEST_F(ComfortTest, TheVolumesAndSwitchesAreSavedPublishedAndTheMasterReachesTheListener) {
  int changes = 0;
  // The delegate is kept in a variable so that the same one can be handed to Unsubscribe. It
  // captures a local by reference, so it has to be removed before the test ends.
  const engine::Delegate<void()> counter = [&changes] { ++changes; };
  ComfortSetup::OnChanged().Subscribe(counter);
  Load();
  OpenPage("Sound");
  Click(PointFor(*built.panel.masterVolumeSlider, 0.25f));
  Click(PointFor(*built.panel.musicVolumeSlider, 0.5f));
  // A click lands on a whole pixel and may miss the exact slider value, hence the tolerance.
  EXPECT_NEAR(engine::AudioListener::Volume(), 0.25f, 0.01f);
  EXPECT_NEAR(ComfortSetup::Current().musicVolume, 0.5f, 0.01f);
  EXPECT_NEAR(engine::AudioSource::GroupVolume(engine::AudioGroup::kMusic), 0.5f, 0.01f);
  // Still exactly 1 after the master and music clicks: each slider writes only its own volume.
  EXPECT_EQ(ComfortSetup::Current().effectsVolume, 1.0f);
  Click(PointFor(*built.panel.effectsVolumeSlider, 0.75f));
  EXPECT_NEAR(engine::AudioSource::GroupVolume(engine::AudioGroup::kEffects), 0.75f, 0.01f);
  OpenPage("Comfort");
  Click(CenterOf(*built.panel.noJumpScaresToggle));
  Click(CenterOf(*built.panel.reduceFlashingToggle));
  EXPECT_TRUE(ComfortSetup::Current().noJumpScares);
  EXPECT_TRUE(ComfortSetup::Current().reduceFlashing);
  // Three sliders and two switches were changed since the subscription. The check is a lower
  // bound, as it does not matter here whether loading or turning pages publishes too.
  EXPECT_GE(changes, 4);
  ComfortSetup::OnChanged().Unsubscribe(counter);

  // Keeps the value the click really gave, which is only near 0.25, so that the restored one can
  // be compared exactly.
  const float master = ComfortSetup::Current().masterVolume;
  ComfortSetup::ResetCurrent();
  // Puts the listener back to full volume, so that the reload itself has to apply the saved master
  // volume.
  engine::AudioListener::SetVolume(1.0f);
  Reload();
  EXPECT_EQ(ComfortSetup::Current().masterVolume, master);
  EXPECT_EQ(engine::AudioListener::Volume(), master);
  EXPECT_TRUE(ComfortSetup::Current().noJumpScares);
  EXPECT_TRUE(built.panel.reduceFlashingToggle->IsOn());
  EXPECT_NEAR(built.panel.musicVolumeSlider->Value(), 0.5f, 0.01f);
  EXPECT_NEAR(engine::AudioSource::GroupVolume(engine::AudioGroup::kEffects), 0.75f, 0.01f);
}

TEST_F(ComfortTest, ReduceFlashingSoftensTheCamerasBloomAndSwitchingOffRestoresIt) {
  panel_test::PanelSceneOptions start;
  // Gives the camera a bloom of 0.6 while the scene is built, before the settings are applied to
  // it. The reload at the end needs the layer again, as `bloom` dereferences it.
  start.edit = [](panel_test::PanelScene& scene) {
    engine::PostProcessProfile profile;
    profile.bloomIntensity = 0.6f;
    scene.controller.cameraObject->AddComponent<engine::PostProcessLayer>().SetProfile(profile);
  };
  const auto bloom = [this] {
    return built.controller.cameraObject->GetComponent<engine::PostProcessLayer>()
        ->Profile()
        .bloomIntensity;
  };
  Load(start);
  Tick();
  EXPECT_FLOAT_EQ(bloom(), 0.6f);
  OpenPage("Comfort");
  Click(CenterOf(*built.panel.reduceFlashingToggle));
  // A quarter of the scene's 0.6.
  EXPECT_FLOAT_EQ(bloom(), 0.15f);
  Click(CenterOf(*built.panel.reduceFlashingToggle));
  // Back to exactly 0.6, so the scene's own intensity is remembered while the softened one is in
  // use.
  EXPECT_FLOAT_EQ(bloom(), 0.6f);
  Click(CenterOf(*built.panel.reduceFlashingToggle));
  Reload();
  Tick();
  // The option was left on by the third click. The fresh scene is softened once, to 0.15;
  // softening an already softened value would give 0.0375.
  EXPECT_FLOAT_EQ(bloom(), 0.15f);
}

// What an edited or damaged prefs file may hold in the comfort section.
struct BadCase {
  const char* name;
  const char* key;
  // Written to the prefs as it stands, before the scene loads.
  float saved;
  // The value in use after loading: the nearest limit for a finite number, the default for one
  // that is not finite.
  float kept;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name;
}

class BadComfortValueTest : public ComfortTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadComfortValueTest, IsClampedOrResetWithOneWarningAndTheOtherSettingsLoad) {
  const BadCase& c = GetParam();
  PlayerPrefs::SetFloat(c.key, c.saved);
  // Two good values, one from another section and one from the comfort section, show that a bad
  // entry does not stop the rest from loading.
  PlayerPrefs::SetFloat(kSensitivityKey, 12.0f);
  PlayerPrefs::SetFloat("effectsVolumeComfortSetup", 0.4f);
  Load();
  Tick();
  EXPECT_EQ(WarningsContaining(c.key), 1);
  const std::string key = c.key;
  // Picks the setting that belongs to the key, with the field of view read from the camera. Any
  // other key falls through to the master volume, so a case for a further setting needs its own
  // branch here.
  const float loaded = key == "headBobComfortSetup"       ? ComfortSetup::Current().headBob
                       : key == "fieldOfViewComfortSetup" ? CameraFieldOfView()
                                                          : ComfortSetup::Current().masterVolume;
  EXPECT_EQ(loaded, c.kept);
  EXPECT_EQ(built.controller.tuner->SensitiveData().Sensitivity(), 12.0f);
  EXPECT_EQ(ComfortSetup::Current().effectsVolume, 0.4f);
  PressKey(KeyCode::kEscape);
  EXPECT_TRUE(PanelOpen());
}

// The finite values go to the nearest limit: 5 becomes 1, 170 becomes 100, 20 becomes 60 and -2
// becomes 0. Infinity gives 60 and not the upper limit of 100, which shows that it is reset and
// not clamped.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadComfortValueTest,
    ::testing::Values(BadCase{"HeadBobAboveOne", "headBobComfortSetup", 5.0f, 1.0f},
                      BadCase{"HeadBobNotANumber", "headBobComfortSetup",
                              std::numeric_limits<float>::quiet_NaN(), 1.0f},
                      BadCase{"FieldOfViewTooNarrow", "fieldOfViewComfortSetup", 20.0f, 60.0f},
                      BadCase{"FieldOfViewTooWide", "fieldOfViewComfortSetup", 170.0f, 100.0f},
                      BadCase{"FieldOfViewInfinite", "fieldOfViewComfortSetup",
                              std::numeric_limits<float>::infinity(), 60.0f},
                      BadCase{"MasterBelowZero", "masterVolumeComfortSetup", -2.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// The two pause options start as the game does without them: the room goes on behind the panel,
// and losing the window's focus pauses. A damaged saved one costs one warning and keeps that.
TEST_F(ComfortTest, ThePauseOptionsDefaultAndADamagedOneCostsOneWarning) {
  Load();
  EXPECT_FALSE(ComfortSetup::Current().pauseWithSettingsOpen);
  EXPECT_TRUE(ComfortSetup::Current().pauseOnFocusLoss);
  EXPECT_FALSE(built.panel.pauseWithSettingsOpenToggle->IsOn());
  EXPECT_TRUE(built.panel.pauseOnFocusLossToggle->IsOn());

  // Text under a key that holds a whole number. "no" would turn the focus option off if it were
  // read, so its staying on shows that the text is skipped.
  PlayerPrefs::SetString("pauseWithSettingsOpenComfortSetup", "yes");
  PlayerPrefs::SetString("pauseOnFocusLossComfortSetup", "no");
  PlayerPrefs::SetFloat(kSensitivityKey, 12.0f);
  Reload();
  Tick();
  EXPECT_EQ(WarningsContaining("pauseWithSettingsOpenComfortSetup"), 1);
  EXPECT_EQ(WarningsContaining("pauseOnFocusLossComfortSetup"), 1);
  EXPECT_FALSE(ComfortSetup::Current().pauseWithSettingsOpen);
  EXPECT_TRUE(ComfortSetup::Current().pauseOnFocusLoss);
  EXPECT_EQ(built.controller.tuner->SensitiveData().Sensitivity(), 12.0f);

  // Setting the toggle from code saves just as a click does, and the whole number replaces the
  // damaged text under the key.
  built.panel.pauseOnFocusLossToggle->SetIsOn(false);
  EXPECT_EQ(PlayerPrefs::GetInt("pauseOnFocusLossComfortSetup", -1), 0);
  Reload();
  Tick();
  EXPECT_FALSE(ComfortSetup::Current().pauseOnFocusLoss);
}

TEST_F(ComfortTest, CaptionsStartOnForSoundOnlyOnesAndTheChoiceIsSavedAndRestored) {
  Load();
  EXPECT_EQ(ComfortSetup::Current().captions, CaptionMode::kSoundOnly);
  EXPECT_FALSE(PlayerPrefs::HasKey("captionsComfortSetup"));
  OpenPage("Sound");
  engine::Dropdown& captions = *built.panel.captionsDropdown;
  EXPECT_EQ(captions.CaptionText()->Text(), "Sound only");
  int changes = 0;
  const engine::Delegate<void()> counter = [&changes] { ++changes; };
  ComfortSetup::OnChanged().Subscribe(counter);
  Click(CenterOf(captions));
  ASSERT_TRUE(captions.IsExpanded());
  Click(ItemOf(captions, "All sounds"));
  ComfortSetup::OnChanged().Unsubscribe(counter);
  EXPECT_EQ(ComfortSetup::Current().captions, CaptionMode::kAll);
  // Opening the list publishes nothing; only picking the item does, and once.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("captionsComfortSetup"), 2);

  ComfortSetup::ResetCurrent();
  Reload();
  EXPECT_EQ(ComfortSetup::Current().captions, CaptionMode::kAll);
  // Read through `built` again, because the `captions` reference belongs to the scene from before
  // the reload.
  EXPECT_EQ(built.panel.captionsDropdown->Value(), 2);
}

struct BadCaptionsCase {
  const char* name;
  int saved;
  CaptionMode kept;
};

class BadCaptionsTest : public ComfortTest,
                        public ::testing::WithParamInterface<BadCaptionsCase> {};

// A whole number outside the modes goes to the nearest one: -3 to off, which is 0, and 7 to all
// sounds, which is 2.
TEST_P(BadCaptionsTest, IsClampedWithOneWarningAndTheOtherSettingsLoad) {
  PlayerPrefs::SetInt("captionsComfortSetup", GetParam().saved);
  PlayerPrefs::SetFloat("effectsVolumeComfortSetup", 0.4f);
  Load();
  EXPECT_EQ(WarningsContaining("captionsComfortSetup"), 1);
  EXPECT_EQ(ComfortSetup::Current().captions, GetParam().kept);
  // Needs the dropdown's options to stand in the same order as the enum's values.
  EXPECT_EQ(built.panel.captionsDropdown->Value(), static_cast<int>(GetParam().kept));
  EXPECT_EQ(ComfortSetup::Current().effectsVolume, 0.4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadCaptionsTest,
                         ::testing::Values(BadCaptionsCase{"Negative", -3, CaptionMode::kOff},
                                           BadCaptionsCase{"TooLarge", 7, CaptionMode::kAll}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComfortTest, CaptionsSavedAsTextAreSkippedWithOneWarning) {
  PlayerPrefs::SetString("captionsComfortSetup", "all");
  Load();
  EXPECT_EQ(WarningsContaining("captionsComfortSetup"), 1);
  // Text is not matched against the mode names: "all" leaves the default and does not select all
  // sounds.
  EXPECT_EQ(ComfortSetup::Current().captions, CaptionMode::kSoundOnly);
}

// The words of the comfort, sound and key pages come from the game's lookup; the keys' English
// texts stay the fallback of whatever the lookup lacks.
TEST_F(ComfortTest, ThePagesWordsComeFromTheGamesLookup) {
  // An empty result means that the lookup has no such text, and the page then falls back to
  // English. That is why the first caption option still reads "Off" below.
  SettingsTexts::SetLookup([](std::string_view key, std::string_view) -> std::string {
    if (key == "settings_page_sound") return "Son";
    if (key == "settings_captions_all") return "Tous les sons";
    if (key == "settings_key_back") return "Reculer";
    if (key == "settings_keys_conflict") return "{0} est déjà utilisée pour {1}.";
    return {};
  });
  Load();
  // The lookup is removed once the scene is built. The page title, options and row labels checked
  // next were filled in during the load and keep their words.
  SettingsTexts::SetLookup({});
  OpenPage("Son");
  EXPECT_EQ(built.panel.captionsDropdown->Options()[2].text, "Tous les sons");
  EXPECT_EQ(built.panel.captionsDropdown->Options()[0].text, "Off");
  engine::Transform* backLabel =
      built.panel.keysPage->transform().Find("moveBack Key Row/moveBack Label");
  ASSERT_NE(backLabel, nullptr);
  EXPECT_EQ(backLabel->gameObject().GetComponent<engine::TextLabel>()->Text(), "Reculer");

  // Binding forward to S, which Back has: refused in the lookup's words, shown while the lookup
  // is gone (a message is looked up when it is shown).
  SettingsTexts::SetLookup([](std::string_view key, std::string_view) -> std::string {
    if (key == "settings_keys_conflict") return "{0} est déjà utilisée pour {1}.";
    if (key == "settings_key_back") return "Reculer";
    return {};
  });
  OpenPage("Keys");
  // The click makes the forward row wait for a key, and the next key pressed is taken as its new
  // binding.
  Click(CenterOf(*built.panel.keyButtons[static_cast<int>(KeyAction::MoveForward)]));
  PressKey(KeyCode::kS);
  SettingsTexts::SetLookup({});
  // {0} is filled with the key and {1} with the label of the action that holds it, itself taken
  // from the lookup. The finished text stays after the lookup is gone.
  EXPECT_EQ(built.panel.keysMessage->Text(), "S est déjà utilisée pour Reculer.");
}

// Remembers what the settings asked of the sound device.
class HeadphonesDevice final : public engine::AudioDevice {
 public:
  void StartVoice(engine::VoiceId, const engine::AudioClipPtr&,
                  const engine::VoiceSettings&) override {}
  void UpdateVoice(engine::VoiceId, const engine::VoiceSettings&) override {}
  void SetVoicePosition(engine::VoiceId, Vector3) override {}
  void StopVoice(engine::VoiceId) override {}
  void SetListener(const engine::ListenerSettings&) override {}
  // Keeps each request in order, so a test can check both how many came and what the latest one
  // was. The other overrides do nothing, as no sound has to be played.
  void SetHeadphones(bool on) override { asked.push_back(on); }
  std::vector<bool> asked;
};

// "Headphones (3D sound)" on the sound page: off by default, saved, and applied to the device in
// use the moment it is switched; a fresh scene restores it.
TEST_F(ComfortTest, HeadphonesAreOffByDefaultSwitchTheDeviceLiveAndAreRestored) {
  HeadphonesDevice device;
  engine::Audio::SetDevice(&device);
  Load();
  EXPECT_FALSE(ComfortSetup::Current().headphones);
  EXPECT_FALSE(engine::Audio::Headphones());
  OpenPage("Sound");
  engine::Toggle& headphones = *built.panel.headphonesToggle;
  EXPECT_FALSE(headphones.IsOn());
  // Setting the device or loading the scene may already have asked something of it, so the test
  // counts from here and expects the click to add exactly one request.
  const std::size_t before = device.asked.size();
  Click(CenterOf(headphones));
  EXPECT_TRUE(ComfortSetup::Current().headphones);
  EXPECT_TRUE(engine::Audio::Headphones());
  ASSERT_EQ(device.asked.size(), before + 1);
  EXPECT_TRUE(device.asked.back());
  EXPECT_EQ(PlayerPrefs::GetInt("headphonesComfortSetup"), 1);

  ComfortSetup::ResetCurrent();
  Reload();
  EXPECT_TRUE(ComfortSetup::Current().headphones);
  EXPECT_TRUE(built.panel.headphonesToggle->IsOn());
  OpenPage("Sound");
  Click(CenterOf(*built.panel.headphonesToggle));
  EXPECT_FALSE(engine::Audio::Headphones());
  EXPECT_FALSE(device.asked.back());
  EXPECT_EQ(PlayerPrefs::GetInt("headphonesComfortSetup"), 0);
  // The device is a local of this test, so it is detached before it goes out of scope. The
  // fixture's destructor switches the headphones off afterwards and must not reach a destroyed
  // device.
  engine::Audio::SetDevice(nullptr);
}

TEST_F(ComfortTest, ASavedSwitchOfTheWrongTypeIsSkippedWithAWarning) {
  PlayerPrefs::SetString("invertYComfortSetup", "yes");
  PlayerPrefs::SetFloat("masterVolumeComfortSetup", 0.5f);
  Load();
  EXPECT_FALSE(ComfortSetup::Current().invertY);
  // The good value in the same section still loads although the switch beside it was skipped.
  EXPECT_EQ(ComfortSetup::Current().masterVolume, 0.5f);
  EXPECT_EQ(WarningsContaining("invertYComfortSetup"), 1);
}

}  // namespace

namespace {

// The title screen has no panel: it makes the saved values current and sets the master volume.
TEST_F(ComfortTest, ApplySavedMakesTheSavedValuesCurrentWithoutAPanel) {
  PlayerPrefs::SetFloat("masterVolumeComfortSetup", 0.3f);
  PlayerPrefs::SetInt("noJumpScaresComfortSetup", 1);
  PlayerPrefs::SetFloat("headBobComfortSetup", -1.0f);
  // Starts from full volume, so that 0.3 can only come from ApplySaved.
  engine::AudioListener::SetVolume(1.0f);
  ComfortSetup::ApplySaved();
  EXPECT_EQ(engine::AudioListener::Volume(), 0.3f);
  EXPECT_TRUE(ComfortSetup::Current().noJumpScares);
  // The saved -1 is clamped to 0 with one warning, the same treatment as when a panel loads the
  // values.
  EXPECT_EQ(ComfortSetup::Current().headBob, 0.0f);
  EXPECT_EQ(WarningsContaining("headBobComfortSetup"), 1);
}

}  // namespace

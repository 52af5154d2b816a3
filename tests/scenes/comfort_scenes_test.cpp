// The comfort settings and the gamepad in the real scenes: the title screen takes the pad, the
// saved comfort values hold on the title screen and in the game.

#include <algorithm>

#include "controller/settings/comfort_setup.h"
#include "controller/settings/key_bindings_setup.h"
#include "controller/settings/settings_hint.h"
#include "controller/settings/settings_pages.h"
#include "controller/settings/settings_texts.h"
#include "engine/core/platform.h"
#include "engine/input/input.h"
#include "engine/media/audio_source.h"
#include "engine/media/camera.h"
#include "engine/storage/player_prefs.h"
#include "game/anomalies/diarrhea.h"
#include "game/captions/caption_line.h"
#include "game/flamethrower/flamethrower.h"
#include "game/localization/localization.h"
#include "game/run_flow/footstep_sound_player.h"
#include "game/run_flow/player_gameplay.h"
#include "tests/scenes/game_fixture.h"
#include "tests/support/case_name.h"

namespace scenes_testing {
namespace {

class ComfortScenesTest : public GameTest {
 protected:
  ~ComfortScenesTest() override {
    ComfortSetup::ResetCurrent();
    engine::AudioListener::SetVolume(1.0f);
    engine::AudioSource::SetGroupVolume(engine::AudioGroup::kEffects, 1.0f);
    engine::AudioSource::SetGroupVolume(engine::AudioGroup::kMusic, 1.0f);
  }
};

class FrenchGameTest : public ComfortScenesTest {
 protected:
  // The title screen reads the table in the system's language, as a French player's game does.
  FrenchGameTest() { engine::SystemLanguage::Override("French"); }
  ~FrenchGameTest() override {
    engine::SystemLanguage::ClearOverride();
    SettingsTexts::SetLookup({});
    LocalizationReset::init();
    Localization::CurrentLanguage = "English";
  }

  class LocalizationReset : public Localization {
   public:
    using Localization::init;
  };
};

TEST_F(FrenchGameTest, TheComfortSoundAndKeyPagesSpeakTheGamesLanguage) {
  Load(0);
  LoadGame();
  const auto* pages = engine::SceneManager::GetActiveScene().FindFirstObjectByType<SettingsPages>();
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(pages->pages.size(), 5u);
  EXPECT_EQ(pages->pages[1].title, "Confort");
  EXPECT_EQ(pages->pages[2].title, "Son");
  EXPECT_EQ(pages->pages[3].title, "Jeu");
  EXPECT_EQ(pages->pages[4].title, "Touches");
  const engine::Transform* label =
      pages->pages[1].root->transform().Find("No Jump Scares Row/No Jump Scares Label");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->gameObject().GetComponent<engine::TextLabel>()->Text(),
            "Pas de frayeurs soudaines");
}

// The diarrhoea behind the cubicle door is a sound-only anomaly: captioned by default.
TEST_F(FrenchGameTest, TheDiarrhoeaIsCaptionedWhileItPlays) {
  ConfigureGame([](GameManager& game) {
    game.forceTriggerAnomaly = true;
    game.selectedAnomalyToForce = AnomaliesManager::AnomalyType::Diarrhea;
  });
  Load(0);
  LoadGame();
  Tick();
  engine::Scene& scene = engine::SceneManager::GetActiveScene();
  auto* line = scene.FindFirstObjectByType<CaptionLine>();
  auto* diarrhea = scene.FindFirstObjectByType<Diarrhea>();
  ASSERT_NE(line, nullptr);
  ASSERT_NE(diarrhea, nullptr) << "the forced anomaly is on";
  EXPECT_TRUE(line->Shown().empty());
  // What the player's step into its volume does.
  diarrhea->StartDiarrhea();
  Tick();
  EXPECT_EQ(line->Shown(), std::vector<std::string>{"[Bruits de diarrhée dans une cabine]"});
}

// The player's own steps are never captioned: a player knows they walk. The walking character's
// steps are, in the game's language, for they tell where it is.
TEST_F(FrenchGameTest, OnlyTheWalkingCharactersStepsAreCaptioned) {
  Load(0);
  LoadGame();
  Tick();
  engine::Scene& scene = engine::SceneManager::GetActiveScene();
  auto* line = scene.FindFirstObjectByType<CaptionLine>();
  auto* player = scene.FindFirstObjectByType<PlayerGameplay>();
  auto* walker = scene.FindFirstObjectByType<FootstepSoundPlayer>();
  ASSERT_NE(line, nullptr);
  ASSERT_NE(player, nullptr);
  ASSERT_NE(walker, nullptr);
  for (int step = 0; step < 4; ++step) {
    player->PlayFootstepSound();
    Tick(6);
    EXPECT_TRUE(line->Shown().empty()) << "step " << step << ": " << line->Shown().front();
  }
  walker->PlayFootstep();
  Tick();
  EXPECT_EQ(line->Shown(), std::vector<std::string>{"[Bruits de pas]"});
}

// With every sound captioned, the sound-led props whose sound has no other caption name it in
// the game's language while it plays: found by the clip on the anomaly's own sources.
struct LedCaption {
  AnomaliesManager::AnomalyType anomaly;
  const char* clip;
  const char* french;
};

class LedCaptionTest : public FrenchGameTest, public ::testing::WithParamInterface<LedCaption> {};

TEST_P(LedCaptionTest, NamesTheSoundWhileItPlays) {
  engine::PlayerPrefs::SetInt("captionsComfortSetup", 2);
  const LedCaption c = GetParam();
  ConfigureGame([c](GameManager& game) {
    game.forceTriggerAnomaly = true;
    game.selectedAnomalyToForce = c.anomaly;
  });
  Load(0);
  LoadGame();
  Tick();
  engine::Scene& scene = engine::SceneManager::GetActiveScene();
  auto* line = scene.FindFirstObjectByType<CaptionLine>();
  ASSERT_NE(line, nullptr);
  // The flamethrower's roar plays on awake, once its show lights the flames.
  if (auto* flamethrower = scene.FindFirstObjectByType<Flamethrower>()) flamethrower->Play();
  Tick();
  engine::AudioSource* source = nullptr;
  for (engine::AudioSource* s : scene.FindObjectsByType<engine::AudioSource>()) {
    if (s->Clip() && s->Clip()->Name() == c.clip && s->IsActiveAndEnabled()) source = s;
  }
  ASSERT_NE(source, nullptr) << "no live source plays " << c.clip;
  if (!source->IsPlaying()) source->Play();
  Tick();
  const std::vector<std::string> shown = line->Shown();
  EXPECT_NE(std::find(shown.begin(), shown.end(), c.french), shown.end())
      << (shown.empty() ? std::string("nothing shown") : shown.front());
}

INSTANTIATE_TEST_SUITE_P(
    Table, LedCaptionTest,
    ::testing::Values(LedCaption{AnomaliesManager::AnomalyType::InfinitePee, "Infinite Pee",
                                 "[Quelqu'un urine sans fin]"},
                      LedCaption{AnomaliesManager::AnomalyType::FireSprinklerSystem, "Sprinkler",
                                 "[Une alarme incendie sonne ; l'eau jaillit]"},
                      LedCaption{AnomaliesManager::AnomalyType::Flamethrower, "Flame",
                                 "[Des flammes rugissent]"},
                      LedCaption{AnomaliesManager::AnomalyType::MiddleFinger, "Middle Finger",
                                 "[Un jingle moqueur]"}),
    [](const auto& info) { return testing_support::CaseName(info.param.clip); });

// On the pad the panel's foot names the pad's buttons, and giving up on a key says the old one
// stays, both in the game's language.
TEST_F(FrenchGameTest, ThePadsHintAndAKeptKeySpeakTheGamesLanguage) {
  Load(0);
  LoadGame();
  systems.Input().ConnectGamepad(1);
  Tick(2);
  const auto press = [this](engine::GamepadButton button) {
    systems.Input().PressGamepadButton(1, button);
    Tick();
    systems.Input().ReleaseGamepadButton(1, button);
    Tick();
  };
  press(engine::GamepadButton::kBack);
  // Looked up once the panel is open: closed, it is hidden.
  engine::Scene& scene = engine::SceneManager::GetActiveScene();
  auto* hint = scene.FindFirstObjectByType<SettingsHint>();
  auto* keys = scene.FindFirstObjectByType<KeyBindingsSetup>();
  ASSERT_NE(hint, nullptr);
  ASSERT_NE(keys, nullptr);
  EXPECT_EQ(hint->label->Text(), "Croix: aller \u00b7 A: OK \u00b7 LB/RB: page \u00b7 B: fermer");

  press(engine::GamepadButton::kLeftShoulder);  // the key page
  press(engine::GamepadButton::kSouth);         // waits for the forward key
  press(engine::GamepadButton::kEast);
  EXPECT_EQ(keys->message->Text(), "Avancer garde W.");
}

TEST_F(ComfortScenesTest, ThePadsBottomButtonOnTheTitleScreenStartsTheGame) {
  Load(0);
  systems.Input().ConnectGamepad(0);
  Tick(10);
  systems.Input().PressGamepadButton(0, engine::GamepadButton::kSouth);
  Tick();
  systems.Input().ReleaseGamepadButton(0, engine::GamepadButton::kSouth);
  Tick(2);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Game");
}

TEST_F(ComfortScenesTest, TheSavedVolumesHoldOnTheTitleScreen) {
  engine::PlayerPrefs::SetFloat("masterVolumeComfortSetup", 0.4f);
  engine::PlayerPrefs::SetFloat("musicVolumeComfortSetup", 0.2f);
  Load(0);
  Tick();
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.4f);
  EXPECT_FLOAT_EQ(engine::AudioSource::GroupVolume(engine::AudioGroup::kMusic), 0.2f);
}

TEST_F(ComfortScenesTest, TheGameCameraKeepsItsAngleUntilOneIsChosenThenTakesTheSavedOne) {
  LoadGame();
  Tick(2);
  ASSERT_NE(engine::Camera::Main(), nullptr);
  EXPECT_FLOAT_EQ(engine::Camera::Main()->FieldOfView(), 70.0f);

  engine::PlayerPrefs::SetFloat("fieldOfViewComfortSetup", 95.0f);
  LoadGame();
  Tick(2);
  EXPECT_FLOAT_EQ(engine::Camera::Main()->FieldOfView(), 95.0f);
}

}  // namespace
}  // namespace scenes_testing

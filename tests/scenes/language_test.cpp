// The language chosen on the settings panel's game page: the texts on screen change at once, the
// choice is saved and holds from the title screen's first frame at the next start; a damaged
// saved choice costs one warning and the system's language is used.
#include "controller/settings/settings_pages.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/text.h"
#include "game/localization/language_choice.h"
#include "game/localization/localization.h"
#include "game/shell/language_setup.h"
#include "tests/scenes/game_fixture.h"

namespace scenes_testing {
namespace {

class LanguageTest : public GameTest {
 protected:
  LanguageTest() { engine::SystemLanguage::Override("English"); }
  ~LanguageTest() override {
    // The choice's own override goes with the saved values; the database with the next test's
    // title screen.
    LanguageChoice::Choose(LanguageChoice::kSystem);
    engine::SystemLanguage::ClearOverride();
    Localization::CurrentLanguage = "English";
  }

  void Pad(engine::GamepadButton button) {
    systems.Input().PressGamepadButton(2, button);
    Tick();
    systems.Input().ReleaseGamepadButton(2, button);
    Tick();
  }
  std::string LabelUnder(const char* root, const char* path) const {
    engine::GameObject* object = engine::SceneManager::GetActiveScene().Find(root);
    const engine::Transform* found = object ? object->transform().Find(path) : nullptr;
    return found ? found->gameObject().GetComponent<engine::TextLabel>()->Text() : "(none)";
  }
};

TEST_F(LanguageTest, AChoiceInTheSettingsChangesTheTextsAtOnceAndHoldsFromTheNextStart) {
  Load(0);
  LoadGame();
  systems.Input().ConnectGamepad(2);
  Tick();
  Pad(engine::GamepadButton::kBack);                                       // the panel
  for (int i = 0; i < 3; ++i) Pad(engine::GamepadButton::kRightShoulder);  // the game page
  auto* pages = ActiveScene().FindFirstObjectByType<SettingsPages>();
  ASSERT_NE(pages, nullptr);
  ASSERT_EQ(pages->CurrentPage(), 3);
  auto* setup = ActiveScene().FindFirstObjectByType<LanguageSetup>();
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(setup->Choices().front(), "System");
  EXPECT_EQ(setup->dropdown->CaptionText()->Text(), "System");
  // From "System" on to English, then French: the pad's right on the focused dropdown.
  Pad(engine::GamepadButton::kDPadRight);
  Pad(engine::GamepadButton::kDPadRight);
  EXPECT_EQ(setup->dropdown->CaptionText()->Text(), "Fran\u00e7ais");

  EXPECT_EQ(Localization::CurrentLanguage, "French");
  EXPECT_EQ(engine::PlayerPrefs::GetString("languageLanguageSetup"), "French");
  EXPECT_EQ(pages->pages[3].title, "Jeu");
  EXPECT_EQ(LabelUnder("Settings Canvas",
                       "Settings Panel/Window/Game Page/Pause On Focus Loss Row/"
                       "Pause On Focus Loss Label"),
            "Pause quand la fen\u00eatre perd le focus");
  EXPECT_EQ(setup->dropdown->Options().front().text, "Syst\u00e8me");
  // The pause menu, hidden meanwhile, speaks it as it shows.
  Pad(engine::GamepadButton::kEast);
  Pad(engine::GamepadButton::kStart);
  EXPECT_EQ(LabelUnder("Pause Canvas", "Pause Menu/Pause Window/Pause Title/Text"), "<b>Pause</b>");
  EXPECT_EQ(LabelUnder("Pause Canvas", "Pause Menu/Pause Window/Resume/Text"), "Reprendre");

  // The next start: the title screen's first frame already speaks French.
  Load(0);
  EXPECT_EQ(LabelUnder("HomeCanvas", "Play/PlayText"), "Jouer");
  EXPECT_EQ(LabelUnder("HomeCanvas", "Quit/QuitText"), "Quitter");
}

struct DamagedChoice {
  const char* name;
  bool text;
  const char* value;
};

class DamagedLanguageTest : public LanguageTest,
                            public testing::WithParamInterface<DamagedChoice> {};

TEST_P(DamagedLanguageTest, CostsOneWarningAndTheSystemsLanguageIsUsed) {
  if (GetParam().text) {
    engine::PlayerPrefs::SetString("languageLanguageSetup", GetParam().value);
  } else {
    engine::PlayerPrefs::SetInt("languageLanguageSetup", 3);
  }
  engine::PlayerPrefs::SetInt("marathonTitleScreen", 1);
  Load(0);
  Tick();
  EXPECT_EQ(LabelUnder("HomeCanvas", "Play/PlayText"), "Play");
  EXPECT_EQ(log.Count(engine::LogType::kWarning), 1u);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("marathonTitleScreen"), 1) << "the rest is kept";
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedLanguageTest,
                         testing::Values(DamagedChoice{"UnknownName", true, "Klingon"},
                                         DamagedChoice{"Empty", true, ""},
                                         DamagedChoice{"NotAText", false, ""}),
                         [](const testing::TestParamInfo<DamagedChoice>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace scenes_testing

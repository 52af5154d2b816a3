// The end of a run as the player meets it: the line over the black, then the title screen with
// the run's results card, whose Play again starts the game; a game over shows nothing new.
#include "engine/storage/player_prefs.h"
#include "engine/ui/text.h"
#include "game/run_flow/run_results.h"
#include "game/shell/marathon_switch.h"
#include "game/shell/submit_key.h"
#include "tests/scenes/game_fixture.h"

namespace scenes_testing {
namespace {

class ResultsTest : public GameTest {
 protected:
  ResultsTest() { RunResults::ResetPending(); }
  ~ResultsTest() override { RunResults::ResetPending(); }

  engine::GameObject* Under(const char* parent, const char* path) const {
    engine::GameObject* object = engine::SceneManager::GetActiveScene().Find(parent);
    engine::Transform* found = object ? object->transform().Find(path) : nullptr;
    return found ? &found->gameObject() : nullptr;
  }
  std::string TextOf(engine::GameObject* object) const {
    return object ? object->GetComponent<engine::TextLabel>()->Text() : std::string{};
  }

  // A two-toilet run played rightly from the title screen into the end area.
  void PlayToTheEnd() {
    ConfigureGame([](GameManager& game) { game._endToiletId = 2; });
    Load(0);
    LoadGame();
    ASSERT_TRUE(JudgeRightly());
    ASSERT_EQ(ToiletId(), 1);
    if (Game().hasAnomaly) {
      ASSERT_TRUE(TurnBackThroughTheEntrance());
    } else {
      CrossToTheFarExit();
    }
    ASSERT_TRUE(WalkIntoTheEndArea());
  }
};

TEST_F(ResultsTest, AnEndedRunSaysSoOverTheBlackThenShowsItsResultsOnTheTitleScreen) {
  PlayToTheEnd();
  Tick();
  engine::GameObject* line = Under("Game Canvas", "Black Screen/Ending Line");
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->ActiveInHierarchy());
  EXPECT_EQ(TextOf(line), "You made it out.");

  Advance(2.2f);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().Name(), "Home");
  Tick(2);
  engine::GameObject* card = Under("HomeCanvas", "Results Card");
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->ActiveSelf());
  EXPECT_FALSE(Under("HomeCanvas", "Tutorial")->ActiveSelf());
  const std::string text = TextOf(Under("HomeCanvas", "Results Card/ResultsText"));
  EXPECT_NE(text.find("Your run"), std::string::npos) << text;
  EXPECT_NE(text.find("Toilets passed 2 \u00B7 mistakes 0"), std::string::npos) << text;
  EXPECT_NE(text.find("longest streak 2"), std::string::npos) << text;
  EXPECT_NE(text.find("Marathons completed 0"), std::string::npos) << text;
  EXPECT_EQ(TextOf(Under("HomeCanvas", "Results Card/Play Again/PlayAgainText")), "Play again");

  // Play again, left of Play past the marathon switch: the card goes (through its Script_Tool)
  // and the game starts.
  for (int i = 0; i < 2; ++i) {
    Hold(engine::KeyCode::kLeftArrow);
    Tick();
    Release(engine::KeyCode::kLeftArrow);
    Tick();
  }
  auto* keys = engine::SceneManager::GetActiveScene().Find("HomeCanvas")->GetComponent<SubmitKey>();
  ASSERT_NE(keys, nullptr);
  ASSERT_NE(keys->Focused(), nullptr);
  EXPECT_EQ(keys->Focused()->gameObject().Name(), "Play Again");
  Hold(engine::KeyCode::kReturn);
  Tick();
  Release(engine::KeyCode::kReturn);
  Tick();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().Name(), "Game");
}

TEST_F(ResultsTest, TheTitleScreenComingAgainWithoutAnEndingShowsTheTutorial) {
  PlayToTheEnd();
  Advance(2.5f);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().Name(), "Home");
  Load(0);
  Tick();
  EXPECT_FALSE(Under("HomeCanvas", "Results Card")->ActiveSelf());
  EXPECT_TRUE(Under("HomeCanvas", "Tutorial")->ActiveSelf());
}

// The title screen's Marathon switch, saved: the run after it leads on into the 64-toilet
// marathon as the run controller's marathon mode does (no line over that black, no card yet), and
// the marathon's own ending brings the card, counted as a marathon completed.
TEST_F(ResultsTest, TheMarathonSwitchIsSavedAndTheNextRunGoesOnIntoTheMarathon) {
  Load(0);
  Tick(2);
  engine::GameObject* mark = Under("HomeCanvas", "Marathon/Box/Checkmark");
  ASSERT_NE(mark, nullptr);
  EXPECT_FALSE(mark->ActiveSelf());
  EXPECT_FALSE(Under("HomeCanvas", "Full Screen")->ActiveSelf())
      << "the full-screen button takes itself out on its first frame";
  Hold(engine::KeyCode::kLeftArrow);  // from Play round to the switch, the list's last
  Tick();
  Release(engine::KeyCode::kLeftArrow);
  Tick();
  Hold(engine::KeyCode::kReturn);
  Tick();
  Release(engine::KeyCode::kReturn);
  Tick();
  EXPECT_TRUE(mark->ActiveSelf());
  EXPECT_EQ(engine::PlayerPrefs::GetInt("marathonTitleScreen", -1), 1);
  EXPECT_TRUE(MarathonSwitch::IsOn());

  PlayToTheEnd();
  EXPECT_TRUE(Game().MarathonModeEnabled());
  Tick();
  EXPECT_TRUE(
      Logged(engine::LogType::kLog, "<color=cyan>Marathon Mode: Starting 64-toilet run!</color>"));
  EXPECT_FALSE(Under("Game Canvas", "Black Screen/Ending Line")->ActiveSelf());
  Advance(2.2f);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().Name(), "Game");
  EXPECT_TRUE(GameManager::isMarathonRun);
  EXPECT_EQ(TextOf(engine::SceneManager::GetActiveScene().Find("End Sign Text Label")),
            "Toilet 64");
  EXPECT_FALSE(RunResults::TakeShowPending());
}

struct SavedSwitch {
  const char* name;
  bool text;
  int value;
};

class MarathonSwitchDamageTest : public GameTest,
                                 public testing::WithParamInterface<SavedSwitch> {};

TEST_P(MarathonSwitchDamageTest, CostsOneWarningAndReadsAsOff) {
  const std::string key = "marathonTitleScreen";
  if (GetParam().text) {
    engine::PlayerPrefs::SetString(key, "yes");
  } else {
    engine::PlayerPrefs::SetInt(key, GetParam().value);
  }
  engine::PlayerPrefs::SetInt("longestStreakRunResults", 9);
  Load(0);
  Tick(2);
  LoadGame();
  EXPECT_FALSE(Game().MarathonModeEnabled());
  EXPECT_EQ(log.Count(engine::LogType::kWarning), 1u);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("longestStreakRunResults", -1), 9) << "the rest is kept";
}

INSTANTIATE_TEST_SUITE_P(Table, MarathonSwitchDamageTest,
                         testing::Values(SavedSwitch{"Text", true, 0},
                                         SavedSwitch{"Five", false, 5},
                                         SavedSwitch{"MinusOne", false, -1}),
                         [](const testing::TestParamInfo<SavedSwitch>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace scenes_testing

// The title screen as the scenes build it: texts from the shipped table in the player's language,
// the tutorial card's pop-in, the play button and the layout on common screens.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/platform.h"
#include "engine/resources/resources.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/localization/localization.h"
#include "game/run_flow/anomaly_log.h"
#include "scenes/home/home_screen.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Vector2;

// Shared base of the title screen tests. Settings such as the language, window size, resource root
// and log entries are made first, then Open builds the screen, then ticks run it.
class HomeTest : public testing_support::SceneTest {
 protected:
  // Undoes the root a test may have set, also when that test ends early, so the next one does not
  // read its table.
  ~HomeTest() override { engine::Resources::ClearRoot(); }

  // "Home" first in the build list, as the game has it, then an empty "Game".
  void Open() {
    // The builder runs at each load of "Home" and overwrites `screen`, so after a reload its
    // members point at the new elements; a pointer copied out earlier does not follow.
    engine::SceneManager::AddToBuild("Home",
                                     [this](engine::Scene& s) { screen = BuildHomeScreen(s); });
    engine::SceneManager::AddToBuild("Game", [](engine::Scene&) {});
    engine::SceneManager::LoadSceneNow(0);
  }

  float CardScale() const { return screen.tutorial->transform().LocalScale().x; }
  // A tap on the element's centre, as a finger makes it.
  void TapCentre(const engine::Component& element) {
    const auto corners = element.GetComponent<engine::RectTransform>()->WorldCorners();
    // Corners 0 and 2 lie diagonally opposite, lower left and upper right, so their mean is the
    // centre: x from 800 to 1120 gives 960.
    const Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    // Press and release fall in separate frames, so the interface gets to handle each of them.
    systems.Input().TouchDown(1, centre);
    Tick();
    systems.Input().TouchUp(1, centre);
    Tick();
  }

  HomeScreen screen;
};

// One row: the system language to pretend, and the texts the screen must then show.
struct LanguageCase {
  const char* system;
  const char* play;
  const char* headphones;
  const char* firstLine;
};

class HomeLanguageTest : public HomeTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(HomeLanguageTest, LabelsTheScreenFromTheShippedTableInTheSystemLanguage) {
  const LanguageCase& c = GetParam();
  // Has to come before Open, because the labels are already written while the scene is built.
  engine::SystemLanguage::Override(c.system);
  Open();
  // Written at creation, before the first frame.
  EXPECT_EQ(screen.playText->Text(), c.play);
  EXPECT_EQ(screen.headphones->Text(), c.headphones);
  Tick();
  // Searching backwards from position 0 can only match at the very start, so this checks the
  // opening line and its bold tag and leaves the rest of the text free.
  EXPECT_EQ(screen.tutorialText->Text().rfind(std::string("<b>") + c.firstLine + "\n\n", 0), 0u)
      << screen.tutorialText->Text();
  // The language keeps the system's name even where the texts fall back: the Finnish row shows
  // "Play" but still expects "Finnish" here.
  EXPECT_EQ(Localization::CurrentLanguage, c.system);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, HomeLanguageTest,
    ::testing::Values(
        LanguageCase{"English", "Play", "For the best experience, play with headphones.",
                     "Don't miss a single anomaly."},
        LanguageCase{"French", "Jouer", "Pour une meilleure expérience, jouez avec un casque.",
                     "Ne manquez aucune anomalie."},
        LanguageCase{"German", "Spielen", "Für das beste Spielerlebnis empfehlen wir Kopfhörer.",
                     "Übersieh keine einzige Anomalie."},
        // A language the table lacks reads the English texts.
        LanguageCase{"Finnish", "Play", "For the best experience, play with headphones.",
                     "Don't miss a single anomaly."}),
    [](const auto& info) { return std::string(info.param.system); });

// Compares the whole string, so tabs, blank lines and the no-break spaces, which keep "turn back"
// and "keep going" each on one line, count as well.
TEST_F(HomeTest, TheTutorialCardHoldsTheFourLinesWithItsMarkupAndBullets) {
  engine::SystemLanguage::Override("English");
  Open();
  Tick();
  EXPECT_EQ(screen.tutorialText->Text(),
            "<b>Don't miss a single anomaly.\n\n\u25BA Reach the exit at Toilet 8</b>\n\n"
            "\t<b>\u25CF</b> If you spot an anomaly, <b>turn\u00A0back</b> at once.\n"
            "\t<b>\u25CF</b> If you see no anomaly, <b>keep\u00A0going</b>.");
  // The label reads the tags rather than showing them.
  EXPECT_EQ(screen.tutorialText->VisibleText().find("<b>"), std::string::npos);
}

TEST_F(HomeTest, AMissingKeyLeavesAGapButKeepsTheMarkup) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // folder.
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("home_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(root);
  // The unnamed stream closes at the end of this statement, so the table is complete on disk
  // before Open reads it. It has no tutorial_3 and no text for the headphones label.
  std::ofstream(root / "Brennick_Localization.tsv")
      << "Key\tEnglish\nDescription\tEnglish\n"
         "btn_play\tPlay\ntutorial_1\tOne\ntutorial_2\tTwo\ntutorial_4\tFour\n";
  engine::Resources::SetRoot(root);
  engine::SystemLanguage::Override("English");
  Open();
  Tick();
  // The first bullet keeps its tags and is followed by nothing, while the fourth text still lands
  // behind the second bullet.
  EXPECT_EQ(screen.tutorialText->Text(),
            "<b>One\n\n\u25BA Two</b>\n\n\t<b>\u25CF</b> \n\t<b>\u25CF</b> Four");
  EXPECT_EQ(screen.headphones->Text(), "");
  EXPECT_TRUE(Logged(engine::LogType::kWarning,
                     "Localization: No key <tutorial_3> locale: English found in the XML"));
  std::filesystem::remove_all(root);
}

// Time into the pop-in -> the card's scale: the ease-out-back curve with the standard overshoot.
struct PopInCase {
  int frames;
  // With t the share of the second gone by and u = t - 1, the scale is 1 + 2.70158 u^3 + 1.70158
  // u^2. At frame 30, u is -0.5, which gives 1 - 0.33770 + 0.42540 = 1.08770.
  float scale;
};

TEST_F(HomeTest, TheCardPopsInFromNothingOvershootsAndSettlesAtFullSizeAfterOneSecond) {
  Open();
  EXPECT_EQ(CardScale(), 1.0f) << "untouched until the first frame";
  const std::vector<PopInCase> curve{{15, 0.81741f}, {30, 1.08770f}, {36, 1.09935f},
                                     {45, 1.06414f}, {54, 1.01431f}, {60, 1.0f}};
  int frame = 0;
  float highest = 0.0f;
  for (const PopInCase& c : curve) {
    // The frame count runs on from one row to the next: after the row for 15, the row for 30 ticks
    // only 15 more.
    while (frame < c.frames) {
      Tick();
      ++frame;
      if (frame == 1) {
        EXPECT_LT(CardScale(), 0.1f) << "starts from nothing";
      }
      // Taken at every frame, since the peak lies between the rows: the curve tops out at about
      // 1.10 near frame 35, which the two bounds after the loop enclose.
      highest = std::max(highest, CardScale());
      const engine::Vector3 s = screen.tutorial->transform().LocalScale();
      EXPECT_TRUE(s.x == s.y && s.y == s.z) << "uniform at frame " << frame;
    }
    EXPECT_NEAR(CardScale(), c.scale, 2e-3f) << "at frame " << c.frames;
  }
  EXPECT_GT(highest, 1.09f);
  EXPECT_LT(highest, 1.11f);
  // A further second must leave the scale at exactly 1, so the pop-in neither repeats nor drifts.
  Advance(1.0f);
  EXPECT_EQ(CardScale(), 1.0f);
}

TEST_F(HomeTest, PressingPlayLoadsTheGameScene) {
  engine::Screen::SetSize(1920, 1080);
  Open();
  Tick();
  // The button's centre on screen, from its laid-out corners.
  const auto corners = screen.playButton->GetComponent<engine::RectTransform>()->WorldCorners();
  const Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  systems.Input().TouchDown(1, centre);
  Tick();
  systems.Input().TouchUp(1, centre);
  // Letting go only queues the input; the scene changes in the tick that handles it, so "Home" is
  // still active here.
  EXPECT_EQ(ActiveScene().Name(), "Home");
  Tick();
  EXPECT_EQ(ActiveScene().Name(), "Game");
}

TEST_F(HomeTest, EveryCreationOfTheTitleScreenReadsTheTableAgain) {
  engine::SystemLanguage::Override("French");
  Open();
  engine::SystemLanguage::Override("English");
  // Unlike LoadSceneNow in Open, this load takes effect in the tick that follows. The builder then
  // refills `screen`, so the label read below is the new one.
  engine::SceneManager::LoadScene("Home");
  Tick();
  EXPECT_EQ(screen.playText->Text(), "Play");
}

// The screen's elements, top to bottom, must all be on screen and clear of one another on
// monitors, on phones held in landscape and on tablets.
struct ScreenCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  int width;
  int height;
};

class HomeLayoutTest : public HomeTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(HomeLayoutTest, EverythingIsOnScreenAndClearOfTheRest) {
  const ScreenCase& c = GetParam();
  engine::Screen::SetSize(c.width, c.height);
  Open();
  // Goes past the one-second pop-in, so the card is measured at its full size and not while it is
  // still growing or overshooting.
  Advance(1.5f);
  const std::vector<engine::GameObject*> column{
      &screen.title->gameObject(), screen.tutorial, &screen.anomalyLogSummary->gameObject(),
      &screen.playButton->gameObject(), &screen.headphones->gameObject()};
  // Screen y grows upwards, so the walk down the column starts at the window's height. Each
  // element's top must stay below the bottom of the one before, which also keeps the title under
  // the upper edge.
  float previousBottom = static_cast<float>(c.height);
  for (engine::GameObject* element : column) {
    const auto corners = element->GetComponent<engine::RectTransform>()->WorldCorners();
    const float left = corners[0].x, bottom = corners[0].y;
    const float right = corners[2].x, top = corners[2].y;
    EXPECT_GE(left, 0.0f) << element->Name();
    EXPECT_LE(right, static_cast<float>(c.width)) << element->Name();
    EXPECT_LT(top, previousBottom) << element->Name() << " overlaps what is above it";
    EXPECT_GT(bottom, 0.0f) << element->Name();
    EXPECT_NEAR((left + right) / 2, c.width / 2.0f, 0.5f) << element->Name() << " is centred";
    previousBottom = bottom;
  }
  // The log button on screen, right of Play and level with it.
  const auto play = screen.playButton->GetComponent<engine::RectTransform>()->WorldCorners();
  const auto logButton =
      screen.anomalyLogButton->GetComponent<engine::RectTransform>()->WorldCorners();
  EXPECT_GT(logButton[0].x, play[2].x);
  EXPECT_LE(logButton[2].x, static_cast<float>(c.width));
  // Both edges lie strictly inside Play's, so the log button must also be the lower of the two in
  // height.
  EXPECT_GT(logButton[0].y, play[0].y);
  EXPECT_LT(logButton[2].y, play[2].y);
  // Scaled by height: the card takes the same share of every screen's height.
  const auto card = screen.tutorial->GetComponent<engine::RectTransform>()->WorldCorners();
  // The share is 520 / 1080, about 0.481: a window 720 high gives a card of about 347 pixels, one
  // 1536 high about 740.
  EXPECT_NEAR((card[2].y - card[0].y) / c.height, 520.0f / 1080.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, HomeLayoutTest,
                         ::testing::Values(ScreenCase{"Monitor1080p", 1920, 1080},
                                           ScreenCase{"Monitor720p", 1280, 720},
                                           ScreenCase{"PhoneLandscape20by9", 2400, 1080},
                                           ScreenCase{"PhoneLandscape195by9", 2340, 1080},
                                           ScreenCase{"SmallPhoneLandscape", 1334, 750},
                                           ScreenCase{"Tablet4by3", 2048, 1536}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST_F(HomeTest, TheAnomalyLogOfEarlierRunsShowsItsCountsAndNamesInThePlayersLanguage) {
  // The summary counts different anomalies, not records: three finds of two names give 2 found,
  // and Soap and DoublePoo give 2 missed. DoublePoo is in both counts but gets a single entry in
  // the list, with 2 finds and 1 miss.
  AnomalyLog::RecordFound("DoublePoo");
  AnomalyLog::RecordFound("DoublePoo");
  AnomalyLog::RecordFound("Flamethrower");
  AnomalyLog::RecordMissed("Soap");
  AnomalyLog::RecordMissed("DoublePoo");
  engine::SystemLanguage::Override("French");
  engine::Screen::SetSize(1920, 1080);
  Open();
  Tick();
  EXPECT_EQ(screen.anomalyLogSummary->Text(), "Trouvées : 2 sur 34 \u00B7 Manquées : 2");
  EXPECT_EQ(screen.anomalyLogButtonText->Text(), "Journal des anomalies");
  // Each anomaly judged once in the list, with how often it was found (✓) and missed (✗).
  EXPECT_EQ(screen.anomalyLogText->VisibleText(),
            "Journal des anomalies\nTrouvées : 2 sur 34 \u00B7 Manquées : 2\n"
            "\u2713 Trouvées    \u2717 Manquées\n\n"
            "Deux cacas \u27132 \u27171  \u00B7  Lance-flammes \u27131  \u00B7  "
            "Savon qui coule \u27171");

  // The button puts the log in the tutorial card's place, and the tutorial back.
  ASSERT_FALSE(screen.anomalyLogCard->ActiveSelf());
  // The same button opens and closes the log, so the second tap below must restore all three
  // elements to their first state.
  TapCentre(*screen.anomalyLogButton);
  EXPECT_TRUE(screen.anomalyLogCard->ActiveInHierarchy());
  EXPECT_FALSE(screen.tutorial->ActiveSelf());
  EXPECT_FALSE(screen.anomalyLogSummary->gameObject().ActiveSelf()) << "the card shows the counts";
  TapCentre(*screen.anomalyLogButton);
  EXPECT_FALSE(screen.anomalyLogCard->ActiveSelf());
  EXPECT_TRUE(screen.tutorial->ActiveSelf());
  EXPECT_TRUE(screen.anomalyLogSummary->gameObject().ActiveSelf());
  // The log button sits beside Play, so this also makes sure that neither tap started the game.
  EXPECT_EQ(ActiveScene().Name(), "Home");
}

// With nothing recorded the counts and the legend are still written, and "none yet" stands where
// the entries would be.
TEST_F(HomeTest, AnEmptyLogSaysNoneYet) {
  engine::SystemLanguage::Override("English");
  Open();
  Tick();
  EXPECT_EQ(screen.anomalyLogSummary->Text(), "Found 0 of 34 \u00B7 Missed 0");
  EXPECT_EQ(
      screen.anomalyLogText->VisibleText(),
      "Anomaly log\nFound 0 of 34 \u00B7 Missed 0\n\u2713 Found    \u2717 Missed\n\nnone yet");
}

}  // namespace

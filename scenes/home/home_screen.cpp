#include "scenes/home/home_screen.h"

#include <string>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/localization/localization.h"
#include "game/run_flow/run_exit.h"
#include "game/shell/btn_full_screen.h"
#include "game/shell/desktop_only.h"
#include "game/shell/marathon_switch.h"
#include "game/shell/run_results_view.h"
#include "game/tools/script_tool.h"

namespace {

using engine::Vector2;

// Canvas units: the reference screen is 1920 x 1080, and the canvas is always 1080 units high.
constexpr Vector2 kReference{1920.0f, 1080.0f};
// Narrower than a 4:3 screen at that height (1440 units), so nothing is cut off there.
constexpr float kColumnWidth = 1300.0f;

constexpr engine::Color kBackground{0.08f, 0.09f, 0.11f, 1.0f};
constexpr engine::Color kCard{0.93f, 0.94f, 0.90f, 0.96f};
constexpr engine::Color kCardText{0.10f, 0.11f, 0.13f, 1.0f};
constexpr engine::Color kTitle{0.98f, 0.86f, 0.30f, 1.0f};
constexpr engine::Color kButton{0.20f, 0.62f, 0.36f, 1.0f};
constexpr engine::Color kLogButton{0.26f, 0.29f, 0.34f, 1.0f};
constexpr engine::Color kAdvice{0.78f, 0.80f, 0.84f, 1.0f};

engine::GameObject& Element(engine::Scene& scene, const char* name, engine::GameObject& parent,
                            Vector2 anchor, Vector2 position, Vector2 size) {
  engine::GameObject& object = scene.CreateGameObject(name, &parent.transform());
  object.AddComponent<engine::RectTransform>().SetLayout(anchor, anchor, anchor, position, size);
  return object;
}

// A label filling its parent, less `padding` on every side.
engine::TextLabel& FillingLabel(engine::Scene& scene, const char* name, engine::GameObject& parent,
                                float padding, float fontSize, engine::TextAlignment alignment,
                                engine::Color color) {
  engine::GameObject& object = scene.CreateGameObject(name, &parent.transform());
  object.AddComponent<engine::RectTransform>().SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                                         {-2 * padding, -2 * padding});
  auto& label = object.AddComponent<engine::TextLabel>();
  label.SetFontSize(fontSize);
  label.SetAlignment(alignment);
  label.SetColor(color);
  return label;
}

// The anomaly log's card with the practice picker along its foot, hidden until the log button is
// pressed.
void BuildAnomalyLogCard(engine::Scene& scene, engine::GameObject& canvas, HomeScreen& screen) {
  // In the tutorial card's place and over the counts' line (210..800 from the top), hidden until
  // the log button is pressed: room for every anomaly of the catalogue in one paragraph.
  engine::GameObject& logCard =
      Element(scene, "Anomaly Log Card", canvas, {0.5f, 0.5f}, {0, 35}, {kColumnWidth, 590});
  logCard.AddComponent<engine::Image>().SetColor(kCard);
  screen.anomalyLogCard = &logCard;
  screen.anomalyLogText = &FillingLabel(scene, "AnomalyLogCardText", logCard, 36, 26,
                                        engine::TextAlignment::kTopLeft, kCardText);
  // The practice picker along the card's foot: ‹ the anomaly picked ›, then "See it again".
  engine::GameObject& practice =
      Element(scene, "Practice", logCard, {0.5f, 0}, {0, 56}, {kColumnWidth - 72, 72});
  screen.practiceRow = &practice;
  const auto button = [&](const char* name, float x, float width, engine::Color color,
                          const char* text,
                          engine::TextLabel** labelOut = nullptr) -> engine::Button& {
    engine::GameObject& object = Element(scene, name, practice, {0.5f, 0.5f}, {x, 0}, {width, 64});
    object.AddComponent<engine::Image>().SetColor(color);
    engine::TextLabel& label = FillingLabel(scene, "Text", object, 4, 30,
                                            engine::TextAlignment::kCenter, engine::Color::White());
    label.SetText(text);
    if (labelOut) *labelOut = &label;
    return object.AddComponent<engine::Button>();
  };
  engine::TextLabel* arrow = nullptr;
  screen.practicePrevious = &button("Previous", -560, 72, kLogButton, "\u2039", &arrow);
  arrow->SetFontSize(48);
  engine::GameObject& picked =
      Element(scene, "Picked", practice, {0.5f, 0.5f}, {-240, 0}, {540, 64});
  screen.practiceName = &picked.AddComponent<engine::TextLabel>();
  screen.practiceName->SetFontSize(32);
  screen.practiceName->SetAlignment(engine::TextAlignment::kCenter);
  screen.practiceName->SetColor(kCardText);
  screen.practiceNext = &button("Next", 80, 72, kLogButton, "\u203A", &arrow);
  arrow->SetFontSize(48);
  screen.practiceAgain = &button("See It Again", 420, 380, kButton, "", &screen.practiceButtonText);
  logCard.SetActive(false);
}

void BuildMarathonSwitch(engine::Scene& scene, engine::GameObject& canvas, HomeScreen& screen) {
  // The marathon switch to the left of Play, as the log button is to its right: a box that shows
  // the mark while it is on, then the word.
  engine::GameObject& marathon =
      Element(scene, "Marathon", canvas, {0.5f, 0}, {-410, 165}, {320, 90});
  marathon.AddComponent<engine::Image>().SetColor(kLogButton);
  screen.marathonButton = &marathon.AddComponent<engine::Button>();
  engine::GameObject& box = Element(scene, "Box", marathon, {0, 0.5f}, {18, 0}, {54, 54});
  box.AddComponent<engine::Image>().SetColor(kCard);
  engine::GameObject& mark = Element(scene, "Checkmark", box, {0.5f, 0.5f}, {0, 0}, {34, 34});
  mark.AddComponent<engine::Image>().SetColor(kButton);
  engine::GameObject& word = Element(scene, "Word", marathon, {1, 0.5f}, {-12, 0}, {220, 80});
  screen.marathonText = &word.AddComponent<engine::TextLabel>();
  screen.marathonText->SetFontSize(34);
  screen.marathonText->SetAlignment(engine::TextAlignment::kCenter);
  screen.marathonText->SetColor(engine::Color::White());
  auto& marathonSwitch = marathon.AddComponent<MarathonSwitch>();
  marathonSwitch.button = *screen.marathonButton;
  marathonSwitch.checkmark = mark;
  marathonSwitch.label = *screen.marathonText;
  screen.marathonSwitch = &marathonSwitch;
}

// Full screen at the top left, Quit at the top right.
void BuildCornerButtons(engine::Scene& scene, engine::GameObject& canvas, HomeScreen& screen) {
  // The full-screen button, at the top left; it takes itself out on its first frame.
  engine::GameObject& fullScreen =
      Element(scene, "Full Screen", canvas, {0, 1}, {48, -48}, {90, 90});
  fullScreen.AddComponent<engine::Image>().SetColor(kLogButton);
  auto& fullScreenButton = fullScreen.AddComponent<engine::Button>();
  FillingLabel(scene, "FullScreenText", fullScreen, 8, 44, engine::TextAlignment::kCenter,
               engine::Color::White())
      .SetText("⤢");
  auto& toggle = fullScreen.AddComponent<BtnFullScreen>();
  fullScreenButton.OnClick().AddListener(
      [target = engine::Ref<BtnFullScreen>(toggle)] { target->ToggleFullscreen(); });
  screen.fullScreen = &fullScreen;

  // Quitting, at the top right, for desktops only: a phone's and a browser's own ways close them.
  engine::GameObject& quit = Element(scene, "Quit", canvas, {1, 1}, {-48, -48}, {240, 90});
  quit.AddComponent<engine::Image>().SetColor(kLogButton);
  screen.quitButton = &quit.AddComponent<engine::Button>();
  screen.quitText = &FillingLabel(scene, "QuitText", quit, 8, 34, engine::TextAlignment::kCenter,
                                  engine::Color::White());
  screen.quitText->SetText("Quit");
  // Translated when it wakes, after Home (on the canvas, made first) has read the table.
  screen.quitText->gameObject().AddComponent<Localization>().Key = "btn_quit";
  quit.AddComponent<DesktopOnly>();
  screen.quitButton->OnClick().AddListener([] { QuitGame(); });
}

// Answers the card's Script_Tool, which its Play again button hides it with.
Script_Tool& BuildResultsCard(engine::Scene& scene, engine::GameObject& canvas,
                              HomeScreen& screen) {
  // The results of the run that just ended, in the tutorial card's place and as large; hidden
  // unless the title screen follows an ending. Its Play again button, at the bottom right inside
  // the card, hides the card through the card's Script_Tool and starts the game.
  engine::GameObject& results =
      Element(scene, "Results Card", canvas, {0.5f, 0.5f}, {0, 60}, {kColumnWidth, 520});
  results.AddComponent<engine::Image>().SetColor(kCard);
  screen.resultsCard = &results;
  screen.resultsText = &FillingLabel(scene, "ResultsText", results, 40, 32,
                                     engine::TextAlignment::kTopLeft, kCardText);
  engine::GameObject& again = Element(scene, "Play Again", results, {1, 0}, {-32, 32}, {340, 90});
  again.AddComponent<engine::Image>().SetColor(kButton);
  screen.playAgainButton = &again.AddComponent<engine::Button>();
  screen.playAgainText = &FillingLabel(scene, "PlayAgainText", again, 8, 38,
                                       engine::TextAlignment::kCenter, engine::Color::White());
  auto& tool = results.AddComponent<Script_Tool>();
  results.SetActive(false);
  return tool;
}

// The results' and the anomaly log's views behind their cards, and the buttons that reach them.
void WireResultsAndLog(engine::GameObject& canvas, engine::GameObject& tutorialCard,
                       Script_Tool& tool, Home& home, HomeScreen& screen) {
  auto& resultsView = canvas.AddComponent<RunResultsView>();
  resultsView.card = *screen.resultsCard;
  resultsView.text = screen.resultsText;
  resultsView.tutorialCard = tutorialCard;
  resultsView.playAgainText = screen.playAgainText;
  screen.resultsView = &resultsView;
  screen.playAgainButton->OnClick().AddListener(
      [tool = engine::Ref<Script_Tool>(tool), home = engine::Ref<Home>(home)] {
        tool->HIDE_GAMEOBJECT();
        home->OnClickPlay();
      });

  auto& log = canvas.AddComponent<AnomalyLogView>();
  log.resultsCard = *screen.resultsCard;
  log.summary = screen.anomalyLogSummary;
  log.list = screen.anomalyLogText;
  log.logCard = *screen.anomalyLogCard;
  log.tutorialCard = tutorialCard;
  log.buttonText = screen.anomalyLogButtonText;
  log.practiceRow = *screen.practiceRow;
  log.practiceName = screen.practiceName;
  log.practiceButtonText = screen.practiceButtonText;
  screen.anomalyLog = &log;
  const engine::Ref<AnomalyLogView> view(log);
  screen.practicePrevious->OnClick().AddListener([view] { view->PickPrevious(); });
  screen.practiceNext->OnClick().AddListener([view] { view->PickNext(); });
  screen.practiceAgain->OnClick().AddListener([view] { view->PracticePicked(); });
  screen.anomalyLogButton->OnClick().AddListener(
      [target = engine::Ref<AnomalyLogView>(log)] { target->ToggleLog(); });
}

}  // namespace

HomeScreen BuildHomeScreen(engine::Scene& scene) {
  HomeScreen screen;
  engine::GameObject& canvas = scene.CreateGameObject("HomeCanvas");
  canvas.AddComponent<engine::Canvas>().SetReferenceResolution(kReference, 1.0f);
  screen.canvas = &canvas;

  engine::GameObject& background = scene.CreateGameObject("Background", &canvas.transform());
  background.AddComponent<engine::RectTransform>().SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                                             {0, 0});
  background.AddComponent<engine::Image>().SetColor(kBackground);

  // Top to bottom, in units from the top or bottom edge: title 60..200 from the top, card
  // 220..740 from the top, button 150..270 and advice 50..120 from the bottom.
  engine::GameObject& title =
      Element(scene, "Title", canvas, {0.5f, 1}, {0, -60}, {kColumnWidth, 140});
  screen.title = &title.AddComponent<engine::TextLabel>();
  screen.title->SetText("<b>Restroom Loop</b>");
  screen.title->SetFontSize(96);
  screen.title->SetAlignment(engine::TextAlignment::kCenter);
  screen.title->SetColor(kTitle);

  engine::GameObject& card =
      Element(scene, "Tutorial", canvas, {0.5f, 0.5f}, {0, 60}, {kColumnWidth, 520});
  card.AddComponent<engine::Image>().SetColor(kCard);
  screen.tutorial = &card;
  screen.tutorialText =
      &FillingLabel(scene, "TutorialText", card, 48, 38, engine::TextAlignment::kLeft, kCardText);

  engine::GameObject& play = Element(scene, "Play", canvas, {0.5f, 0}, {0, 150}, {420, 120});
  play.AddComponent<engine::Image>().SetColor(kButton);
  screen.playButton = &play.AddComponent<engine::Button>();
  screen.playText = &FillingLabel(scene, "PlayText", play, 8, 56, engine::TextAlignment::kCenter,
                                  engine::Color::White());

  // The log's counts in the gap of 70 units between the card and the button; the log button
  // to the right of Play, clear of it and inside a 4:3 screen (720 units either side).
  engine::GameObject& counts =
      Element(scene, "Anomaly Log Summary", canvas, {0.5f, 0.5f}, {0, -236}, {kColumnWidth, 48});
  screen.anomalyLogSummary = &counts.AddComponent<engine::TextLabel>();
  screen.anomalyLogSummary->SetFontSize(30);
  screen.anomalyLogSummary->SetAlignment(engine::TextAlignment::kCenter);
  screen.anomalyLogSummary->SetColor(kAdvice);

  engine::GameObject& logButton =
      Element(scene, "Anomaly Log", canvas, {0.5f, 0}, {410, 165}, {320, 90});
  logButton.AddComponent<engine::Image>().SetColor(kLogButton);
  screen.anomalyLogButton = &logButton.AddComponent<engine::Button>();
  screen.anomalyLogButtonText =
      &FillingLabel(scene, "AnomalyLogText", logButton, 8, 34, engine::TextAlignment::kCenter,
                    engine::Color::White());

  BuildAnomalyLogCard(scene, canvas, screen);
  BuildMarathonSwitch(scene, canvas, screen);
  BuildCornerButtons(scene, canvas, screen);
  Script_Tool& tool = BuildResultsCard(scene, canvas, screen);

  engine::GameObject& advice =
      Element(scene, "Headphones", canvas, {0.5f, 0}, {0, 50}, {kColumnWidth, 70});
  screen.headphones = &advice.AddComponent<engine::TextLabel>();
  screen.headphones->SetFontSize(32);
  screen.headphones->SetAlignment(engine::TextAlignment::kCenter);
  screen.headphones->SetColor(kAdvice);

  Home& home = canvas.AddComponent<Home>();
  home._textTutorial = screen.tutorialText;
  home._tutorial = card;
  home._textHeadphones = screen.headphones;
  home._textPlay = screen.playText;
  screen.home = &home;

  WireResultsAndLog(canvas, card, tool, home, screen);
  screen.playButton->OnClick().AddListener(
      [target = engine::Ref<Home>(home)] { target->OnClickPlay(); });
  return screen;
}

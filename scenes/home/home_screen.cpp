#include "scenes/home/home_screen.h"

#include <string>

#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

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
engine::GameObject& BuildAnomalyLogCard(engine::Scene& scene, engine::GameObject& canvas,
                                        HomeScreen& screen) {
  // In the tutorial card's place and over the counts' line (210..800 from the top), hidden until
  // the log button is pressed: room for every anomaly of the catalogue in one paragraph.
  engine::GameObject& logCard =
      Element(scene, "Anomaly Log Card", canvas, {0.5f, 0.5f}, {0, 35}, {kColumnWidth, 590});
  logCard.AddComponent<engine::Image>().SetColor(kCard);
  screen.anomalyLogCard = &logCard;
  screen.anomalyLogText = &FillingLabel(scene, "AnomalyLogCardText", logCard, 36, 26,
                                        engine::TextAlignment::kTopLeft, kCardText);
  // The practice picker along the card's foot: ◀ the anomaly picked ▶, then "See it again".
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
  screen.practicePrevious = &button("Previous", -560, 72, kLogButton, "\u25C0");
  engine::GameObject& picked =
      Element(scene, "Picked", practice, {0.5f, 0.5f}, {-240, 0}, {540, 64});
  screen.practiceName = &picked.AddComponent<engine::TextLabel>();
  screen.practiceName->SetFontSize(32);
  screen.practiceName->SetAlignment(engine::TextAlignment::kCenter);
  screen.practiceName->SetColor(kCardText);
  screen.practiceNext = &button("Next", 80, 72, kLogButton, "\u25B6");
  screen.practiceAgain = &button("See It Again", 420, 380, kButton, "", &screen.practiceButtonText);
  logCard.SetActive(false);
  return logCard;
}

// The log's view behind the card, the log button and the picker's buttons.
void WireAnomalyLog(engine::GameObject& canvas, engine::GameObject& tutorialCard,
                    engine::GameObject& logCard, HomeScreen& screen) {
  auto& log = canvas.AddComponent<AnomalyLogView>();
  log.summary = screen.anomalyLogSummary;
  log.list = screen.anomalyLogText;
  log.logCard = logCard;
  log.tutorialCard = tutorialCard;
  log.buttonText = screen.anomalyLogButtonText;
  log.practiceRow = screen.practiceRow;
  log.practiceName = screen.practiceName;
  log.practiceButtonText = screen.practiceButtonText;
  screen.anomalyLog = &log;
  const engine::Ref<AnomalyLogView> view(log);
  screen.practicePrevious->OnClick().AddListener([view] { view->PickPrevious(); });
  screen.practiceNext->OnClick().AddListener([view] { view->PickNext(); });
  screen.practiceAgain->OnClick().AddListener([view] { view->PracticePicked(); });
  screen.anomalyLogButton->OnClick().AddListener([view] { view->ToggleLog(); });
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

  engine::GameObject& logCard = BuildAnomalyLogCard(scene, canvas, screen);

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

  WireAnomalyLog(canvas, card, logCard, screen);
  screen.playButton->OnClick().AddListener(
      [target = engine::Ref<Home>(home)] { target->OnClickPlay(); });
  return screen;
}

/*
 * Builds the flat screens laid over the game and the touch controls, all placed in canvas units
 * through the same small helpers. BuildScreens makes a tutorial board on one canvas, then a pop-up
 * message, a fail screen and a black screen on another, and returns pointers through which other
 * code writes and shows them. BuildTouchControls makes a third canvas and hands its parts to the
 * input handler sitting on it. Its joystick and jump images only name their pictures; the drawings
 * are registered by AddScreenPictures, which BuildScreens calls.
 */
#include "scenes/game/screens.h"

#include "controller/control/joystick.h"
#include "controller/control/run_field.h"
#include "controller/control/touch_field.h"
#include "engine/media/texture_library.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "game/run_flow/ending_line.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// Canvas units: a 1280 x 720 screen, scaled by the screen's height.
constexpr Vector2 kReference{1280.0f, 720.0f};

// The tutorial board, in canvas units.
constexpr Vector2 kBoardSize{400, 330};
// The card's heights must add up inside its 330 units: 16 of padding, 222 of text, 66 of hints and
// 16 of padding make 320, leaving a gap of 10 between text and hints.
constexpr float kBoardPadding = 16;
constexpr float kBoardTextHeight = 222;
constexpr float kBoardHintHeight = 66;
constexpr float kBoardFontSize = 20;
constexpr float kBoardHintSize = 17;
// The scale is window height over 720, so the card stops shrinking below a height of 450 pixels,
// where its 20 unit text is 12.5 pixels tall.
constexpr float kBoardMinimumScale = 0.625f;

// Makes a root object with its own canvas. The 1.0 matches height alone, so a screen is 720 units
// tall at any shape while its width varies: a 4:3 window is 960 units wide. A higher order lies in
// front.
GameObject& Canvas(engine::Scene& scene, const char* name, int order) {
  GameObject& object = scene.CreateGameObject(name);
  auto& canvas = object.AddComponent<engine::Canvas>();
  canvas.SetReferenceResolution(kReference, 1.0f);
  canvas.SetSortingOrder(order);
  return object;
}

// Anchors are fractions of the parent, measured from its bottom left corner. Where the two anchors
// are equal, size is the element's own size; where they differ, size is added to the span between
// them, so a negative value insets it.
GameObject& Element(engine::Scene& scene, const char* name, GameObject& parent, Vector2 anchorMin,
                    Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
  GameObject& object = scene.CreateGameObject(name, &parent.transform());
  object.AddComponent<engine::RectTransform>().SetLayout(anchorMin, anchorMax, pivot, position,
                                                         size);
  return object;
}

// Stretches over the whole parent. The padding is taken off twice because size counts both sides:
// a padding of 10 gives -20, which is 10 at each edge.
GameObject& Filling(engine::Scene& scene, const char* name, GameObject& parent, float padding = 0) {
  return Element(scene, name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                 {-2 * padding, -2 * padding});
}

// Adds the text to an object that is already laid out. Labels whose words are set later leave the
// text empty.
engine::TextLabel& Label(GameObject& object, float size, Color color,
                         engine::TextAlignment alignment, std::string text = {}) {
  auto& label = object.AddComponent<engine::TextLabel>();
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(alignment);
  label.SetText(std::move(text));
  return label;
}

using Shape = engine::PosterShape;

// A picture for an image, on a see-through sheet: only its shapes show, tinted by the image.
void AddPicture(const char* name, std::vector<Shape> shapes, Color paper = {1, 1, 1, 0}) {
  // The sheet is square and shapes are given in fractions of it, with y upwards, so an edge of
  // 0.06 is about 8 of the 128 pixels. Later shapes cover earlier ones, so their order in the list
  // matters.
  engine::ProceduralTexture picture;
  picture.kind = engine::ProceduralTexture::Kind::kPoster;
  picture.primary = paper;
  picture.shapes = std::move(shapes);
  picture.width = picture.height = 128;
  engine::TextureLibrary::Add(name, std::move(picture));
}

// These names are the keys of the texture library: each is used once to register a picture and
// again in SetSprite, so both sides must share the constant.
constexpr const char* kFallPicture = "Fail Picture";
constexpr const char* kJoystickPicture = "Joystick Base";
constexpr const char* kHandlePicture = "Joystick Handle";
constexpr const char* kJumpPicture = "Jump Button";

// The fail screen's toilet seen from above, and the touch controls' round pads.
void AddScreenPictures() {
  // Kept white or nearly so, because the image's own colour tints them.
  const Color white{1, 1, 1, 1}, rim{0.8f, 0.8f, 0.82f, 1};
  AddPicture(kFallPicture,
             {{Shape::Kind::kRectangle, {0.3f, 0.72f}, {0.7f, 0.98f}, white},
              {Shape::Kind::kEllipse, {0.12f, 0.02f}, {0.88f, 0.82f}, white},
              {Shape::Kind::kEllipse, {0.24f, 0.12f}, {0.76f, 0.7f}, rim},
              {Shape::Kind::kEllipse, {0.32f, 0.2f}, {0.68f, 0.6f}, {0.08f, 0.06f, 0.08f, 1}},
              {Shape::Kind::kEllipse, {0.44f, 0.33f}, {0.56f, 0.47f}, {0.25f, 0.45f, 0.6f, 1}}});
  AddPicture(kJoystickPicture, {{Shape::Kind::kEllipse, {0, 0}, {1, 1}, white},
                                {Shape::Kind::kEllipse, {0.06f, 0.06f}, {0.94f, 0.94f}, rim},
                                {Shape::Kind::kRectangle, {0.46f, 0.82f}, {0.54f, 0.9f}, white},
                                {Shape::Kind::kRectangle, {0.46f, 0.1f}, {0.54f, 0.18f}, white},
                                {Shape::Kind::kRectangle, {0.1f, 0.46f}, {0.18f, 0.54f}, white},
                                {Shape::Kind::kRectangle, {0.82f, 0.46f}, {0.9f, 0.54f}, white}});
  AddPicture(kHandlePicture, {{Shape::Kind::kEllipse, {0, 0}, {1, 1}, rim},
                              {Shape::Kind::kEllipse, {0.08f, 0.08f}, {0.92f, 0.92f}, white}});
  // A ring with an arrow pointing up: a stem, then three bars that narrow from 0.32 to 0.22 to 0.1
  // as they rise.
  AddPicture(kJumpPicture, {{Shape::Kind::kEllipse, {0, 0}, {1, 1}, white},
                            {Shape::Kind::kEllipse, {0.06f, 0.06f}, {0.94f, 0.94f}, rim},
                            {Shape::Kind::kRectangle, {0.44f, 0.62f}, {0.56f, 0.8f}, white},
                            {Shape::Kind::kRectangle, {0.34f, 0.74f}, {0.66f, 0.78f}, white},
                            {Shape::Kind::kRectangle, {0.39f, 0.78f}, {0.61f, 0.82f}, white},
                            {Shape::Kind::kRectangle, {0.45f, 0.82f}, {0.55f, 0.86f}, white}});
}

}  // namespace

// The board is left active, the message is hidden by a zero scale, and the fail and black screens
// start switched off.
Screens BuildScreens(engine::Scene& scene) {
  Screens s;
  AddScreenPictures();
  // The board: a card in the top left corner, clear of the way ahead (the middle of the view)
  // and of the cubicles through the door; its text is written by the run controller, the
  // controls stand below it. On a canvas of its own, which stops shrinking with the window at
  // 5/8 of its size, so that the card stays readable in a small window.
  GameObject& boardCanvas = Canvas(scene, "Tutorial Canvas", 5);
  boardCanvas.GetComponent<engine::Canvas>()->SetMinimumScaleFactor(kBoardMinimumScale);
  GameObject& board =
      Element(scene, "Tutorial Screen", boardCanvas, {0, 1}, {0, 1}, {0, 1}, {16, -16}, kBoardSize);
  s.tutorialScreen = &board.AddComponent<engine::CanvasGroup>();
  auto& card = board.AddComponent<engine::Image>();
  card.SetColor({0.06f, 0.07f, 0.1f, 0.78f});
  // Shown over the touch controls' run field: a finger goes through it.
  card.SetRaycastTarget(false);
  // As wide as the card less the padding on both sides: 400 - 32 = 368 units.
  GameObject& text = Element(scene, "Tutorial Text", board, {0, 1}, {1, 1}, {0.5f, 1},
                             {0, -kBoardPadding}, {-2 * kBoardPadding, kBoardTextHeight});
  s.tutorialText = &Label(text, kBoardFontSize, Color::White(), engine::TextAlignment::kTopLeft);
  const Color hint{0.75f, 0.85f, 0.95f, 1};
  // The desktop and mobile hints share one rectangle at the foot of the card, so they are separate
  // objects, each returned, and one can be shown in place of the other.
  GameObject& desktop = Element(scene, "Tutorial Desktop", board, {0, 0}, {1, 0}, {0.5f, 0},
                                {0, kBoardPadding}, {-2 * kBoardPadding, kBoardHintHeight});
  Label(desktop, kBoardHintSize, hint, engine::TextAlignment::kBottomLeft,
        "<b>W A S D</b>  walk    <b>Shift</b>  run\n<b>Mouse</b>  look around\n<b>Space</b>  jump"
        "    <b>Esc</b>  settings    <b>P</b>  pause");
  s.tutorialDesktop = &desktop;
  GameObject& mobile = Element(scene, "Tutorial Mobile", board, {0, 0}, {1, 0}, {0.5f, 0},
                               {0, kBoardPadding}, {-2 * kBoardPadding, kBoardHintHeight});
  Label(mobile, kBoardHintSize, hint, engine::TextAlignment::kBottomLeft,
        "<b>Left thumb</b>  walk, push far to run\n<b>Right thumb</b>  look around\n"
        "<b>Jump</b> button, <b>\u2022\u2022\u2022</b>  settings");
  s.tutorialMobile = &mobile;

  GameObject& canvas = Canvas(scene, "Game Canvas", 5);

  // The pop-up message, grown from nothing by the run controller.
  GameObject& message = Element(scene, "Tutorial Message", canvas, {0.5f, 0.5f}, {0.5f, 0.5f},
                                {0.5f, 0.5f}, {0, 90}, {900, 260});
  s.message = &Label(message, 40, Color::White(), engine::TextAlignment::kCenter);
  message.AddComponent<engine::Outline>().SetEffectColor({0, 0, 0, 0.8f});
  message.transform().SetLocalScale(engine::Vector3::Zero());
  // Under the help message, growing and shrinking with it: which anomaly was missed.
  GameObject& missed =
      Element(scene, "Missed Anomaly", message, {0, 0}, {1, 0}, {0.5f, 1}, {0, 0}, {0, 56});
  // Hangs from the message's bottom edge. At full scale that edge is 90 - 130 = 40 units below the
  // screen's centre, and the line reaches down to 96 below it.
  s.missedAnomaly = &Label(missed, 30, {1.0f, 0.86f, 0.45f, 1}, engine::TextAlignment::kCenter);
  missed.AddComponent<engine::Outline>().SetEffectColor({0, 0, 0, 0.8f});
  missed.SetActive(false);

  GameObject& fail = Filling(scene, "Fail Screen", canvas);
  s.failScreen = &fail.AddComponent<engine::CanvasGroup>();
  fail.AddComponent<engine::Image>().SetColor({0.35f, 0.02f, 0.02f, 0.85f});
  // Spans 75 to 265 units above the centre, which keeps it clear of the text centred on the
  // screen.
  GameObject& hole = Element(scene, "Fail Picture", fail, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                             {0, 170}, {190, 190});
  auto& picture = hole.AddComponent<engine::Image>();
  picture.SetSprite(kFallPicture);
  picture.SetRaycastTarget(false);
  Label(Filling(scene, "Fail Text", fail), 64, {1, 0.85f, 0.8f, 1}, engine::TextAlignment::kCenter,
        "<b>You fell in.</b>\n<size=32>Back to toilet 0...</size>");
  fail.SetActive(false);

  GameObject& black = Filling(scene, "Black Screen", canvas);
  s.blackScreen = &black.AddComponent<engine::CanvasGroup>();
  black.AddComponent<engine::Image>().SetColor(Color::Black());
  // Over the ending's black, once a run has made it out; hidden on every other black.
  GameObject& line = Filling(scene, "Ending Line", black);
  // Sits on the canvas, which stays active, and not on the line or the black screen, which are
  // both switched off below. The label is reached through this component and is not part of the
  // returned Screens.
  auto& ending = canvas.AddComponent<EndingLine>();
  ending.label = Label(line, 56, {0.98f, 0.86f, 0.30f, 1}, engine::TextAlignment::kCenter);
  // Switched off on its own as well, so that showing the black screen does not bring the line up
  // with it.
  line.SetActive(false);
  black.SetActive(false);
  return s;
}

// The left 40% of the screen holds the joystick's area with the run field above it; the rest turns
// the view, with the jump button in its lower corner. Order 0 puts all of it behind the canvases
// of BuildScreens.
MobilePlayerInputHandler& BuildTouchControls(engine::Scene& scene) {
  GameObject& canvas = Canvas(scene, "Touch Controls", 0);
  // Fully transparent, yet the image is still there to catch touches, as its raycast target is
  // left on.
  const Color faint{1, 1, 1, 0.0f};
  GameObject& look =
      Element(scene, "Touch Field", canvas, {0.4f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  look.AddComponent<engine::Image>().SetColor(faint);
  auto& touchField = look.AddComponent<TouchField>();

  // On a 1280 x 720 screen this covers heights 446 to 648, inset 30 units at each side. The
  // tutorial card reaches from 374 to 704, so the two overlap.
  GameObject& run =
      Element(scene, "Run Field", canvas, {0, 0.62f}, {0.4f, 0.9f}, {0.5f, 0.5f}, {0, 0}, {-60, 0});
  run.AddComponent<engine::Image>().SetColor({1, 1, 1, 0.08f});
  auto& outline = run.AddComponent<engine::Outline>();
  outline.SetEffectColor({1.0f, 0.85f, 0.3f, 0.9f});
  outline.SetEffectDistance({4, 4});
  Label(Filling(scene, "Run Label", run), 22, {1, 1, 1, 0.6f}, engine::TextAlignment::kCenter,
        "RUN");
  auto& runField = run.AddComponent<RunField>();

  GameObject& area =
      Element(scene, "Joystick", canvas, {0, 0}, {0.4f, 0.6f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  area.AddComponent<engine::Image>().SetColor(faint);
  GameObject& base = Element(scene, "Joystick Base", area, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                             {0, 0}, {180, 180});
  auto& baseImage = base.AddComponent<engine::Image>();
  baseImage.SetColor({1, 1, 1, 0.25f});
  baseImage.SetSprite(kJoystickPicture);
  // The base and the handle let touches through to the area behind them, which carries the
  // Joystick.
  baseImage.SetRaycastTarget(false);
  // A child of the base, so its position is relative to the base's centre. It can move (180 - 80)
  // / 2 = 50 units before its edge meets the base's edge.
  GameObject& knob =
      Element(scene, "Handle", base, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80});
  auto& knobImage = knob.AddComponent<engine::Image>();
  knobImage.SetColor({1, 1, 1, 0.6f});
  knobImage.SetSprite(kHandlePicture);
  knobImage.SetRaycastTarget(false);
  auto& joystick = area.AddComponent<Joystick>();
  joystick.joystick = baseImage;
  joystick.handle = knobImage;

  GameObject& jump =
      Element(scene, "Jump Button", canvas, {1, 0}, {1, 0}, {1, 0}, {-40, 40}, {130, 130});
  auto& jumpImage = jump.AddComponent<engine::Image>();
  jumpImage.SetColor({1, 1, 1, 0.3f});
  jumpImage.SetSprite(kJumpPicture);
  auto& button = jump.AddComponent<engine::Button>();
  // Lowered by 14 units to leave room for the arrow in the upper part of the picture.
  Label(Element(scene, "Jump Label", jump, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -14}, {0, 0}), 26,
        Color::White(), engine::TextAlignment::kCenter, "JUMP");

  auto& handler = canvas.AddComponent<MobilePlayerInputHandler>();
  handler._joystick = joystick;
  handler._runField = runField;
  handler._touchField = touchField;
  handler._jumpButton = button;
  // The handler sits on this same object, so it is switched off along with the controls until the
  // canvas is activated.
  canvas.SetActive(false);
  return handler;
}

/*
 * Feeds mouse and touch input to the UI event system and checks which elements receive which
 * pointer events, and in what order. Images are placed on the fixture's canvas in screen pixels,
 * and Record makes an element note its events in the journal under a given label, such as
 * "top.Down", while its recorder keeps the event data. The journal is compared as a whole, so an
 * extra or misplaced event fails a test just as a missing one does. It keeps growing during a
 * test, so tests with several steps clear it in between. Input put directly on the input object is
 * followed by a Tick that handles it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::CanvasGroup;
using ::testing::ElementsAre;
using ui_test::GameObject;
using ui_test::RectTransform;
using ui_test::UITest;
using ui_test::Vector2;

using Journal = std::vector<std::string>;

// Two 100 x 100 images overlapping around (400, 300); "Top" was made later, so it is drawn over
// "Bottom". "Top" sits in a holder of its own.
class OverlapTest : public UITest {
 protected:
  // Bottom covers x 330 to 430 and top 370 to 470, so (400, 300) lies in both and (340, 300) only
  // in bottom.
  OverlapTest()
      : bottom(MakeImage(*canvasObject, "Bottom", {380, 300}, {100, 100})),
        holder(MakeRect(*canvasObject, "Holder", {0, 0}, {0, 0}, {0, 0}, {1, 1}).gameObject()),
        top(MakeImage(holder, "Top", {420, 300}, {100, 100})) {
    Record(bottom, "bottom");
    Record(top, "top");
  }
  // Members are initialised in the order they are declared here, whatever the constructor's list
  // says. Top is built inside holder, so holder must come first, and bottom must precede both to
  // be drawn beneath.
  GameObject& bottom;
  // Its full size makes positions inside it equal canvas positions, and a group put on it affects
  // top but not bottom.
  GameObject& holder;  // spans the whole canvas
  GameObject& top;
};

TEST_F(OverlapTest, AClickReachesOnlyTheTopmostTarget) {
  Click({400, 300});
  EXPECT_THAT(journal, ElementsAre("top.Down", "top.Up", "top.Click"));
  journal.clear();
  // Where only the lower one lies, it gets the click.
  Click({340, 300});
  EXPECT_THAT(journal, ElementsAre("bottom.Down", "bottom.Up", "bottom.Click"));
}

TEST_F(OverlapTest, TheEventCarriesPositionPointerIdAndNoCameraOnAnOverlay) {
  // The button stays down, so the recorder's last event is the press, where position and press
  // position still agree.
  PressMouse({410, 290});
  const auto& e = top.GetComponent<ui_test::PointerRecorder>()->last;
  EXPECT_EQ(e.pointerId, engine::PointerEventData::kMousePointerId);
  EXPECT_EQ(e.position, (Vector2{410, 290}));
  EXPECT_EQ(e.pressPosition, (Vector2{410, 290}));
  // An overlay canvas is hit in screen pixels without a camera, so the event names none.
  EXPECT_EQ(e.pressEventCamera, nullptr);
  EXPECT_EQ(e.rawPointerPress, &top);
  EXPECT_TRUE(events.IsPointerOverUI(engine::PointerEventData::kMousePointerId));
}

// What makes the top image transparent to the pointer, and whether the click then falls through
// to the one beneath.
struct PassThroughCase {
  // Becomes part of the generated test's name, so it has to be unique and made of letters and
  // digits.
  const char* name;
  // A plain function pointer, so the lambdas in the table can't capture anything and must work
  // through their arguments.
  void (*setUp)(GameObject& top, ui_test::UITest& test);
};

class PassThroughTest : public OverlapTest,
                        public ::testing::WithParamInterface<PassThroughCase> {};

TEST_P(PassThroughTest, TheClickFallsThroughToTheTargetBeneath) {
  // Runs on the finished scene. If the change had no effect, top would take the click as it does
  // in the plain overlap test.
  GetParam().setUp(top, *this);
  Click({400, 300});
  EXPECT_THAT(journal, ElementsAre("bottom.Down", "bottom.Up", "bottom.Click"));
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, PassThroughTest,
    ::testing::Values(
        PassThroughCase{"GroupDoesNotBlockRaycasts",
                        [](GameObject& top, UITest&) {
                          top.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
                        }},
        PassThroughCase{
            "ParentGroupDoesNotBlockThoughTheOwnGroupDoes",
            [](GameObject& top, UITest&) {
              // The own group blocks by default, but one group further up that does not is enough
              // to let the pointer through. The parent here is the holder, so bottom, outside it,
              // can still be hit.
              top.AddComponent<CanvasGroup>();
              top.transform().Parent()->gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(
                  false);
            }},
        PassThroughCase{"NotARaycastTarget",
                        [](GameObject& top, UITest&) {
                          top.GetComponent<engine::Image>()->SetRaycastTarget(false);
                        }},
        PassThroughCase{
            "ImageDisabled",
            [](GameObject& top, UITest&) { top.GetComponent<engine::Image>()->SetEnabled(false); }},
        PassThroughCase{"ObjectInactive", [](GameObject& top, UITest&) { top.SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverlapTest, AGroupThatIgnoresItsParentsBlocksAgain) {
  // This group covers the whole canvas, so bottom becomes transparent too. Only top, whose own
  // group ignores its parents, still takes the pointer.
  canvasObject->AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
  top.AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
  Click({400, 300});
  EXPECT_THAT(journal, ElementsAre("top.Down", "top.Up", "top.Click"));
  journal.clear();
  // Only bottom lies here and the canvas group has switched it off, so nobody gets the click.
  Click({340, 300});
  EXPECT_TRUE(journal.empty());
}

TEST_F(OverlapTest, AHigherSortingOrderCanvasIsOnTopWhateverItsCreationOrder) {
  // The canvas made below comes later and would win among equal orders, and its cover fills the
  // screen. Order 5 outweighs that.
  canvas->SetSortingOrder(5);
  GameObject& later = Create("LaterCanvas");
  later.AddComponent<engine::Canvas>();
  GameObject& cover = MakeImage(later, "Cover", {400, 300}, {800, 600});
  Record(cover, "cover");
  Click({400, 300});
  EXPECT_THAT(journal, ElementsAre("top.Down", "top.Up", "top.Click"));
}

TEST_F(UITest, EventsClimbToTheNearestParentThatHandlesThem) {
  // A joystick's area takes what its knob, which handles nothing, is hit with.
  GameObject& area = MakeImage(*canvasObject, "Area", {150, 150}, {300, 300});
  Record(area, "area");
  // The knob lies over the middle of the area and is hit first. It has no recorder, so the event
  // goes up to its parent.
  MakeImage(area, "Knob", {150, 150}, {50, 50});
  Click({150, 150});
  EXPECT_THAT(journal, ElementsAre("area.Down", "area.Up", "area.Click"));

  // A button takes the clicks on its label, and its parent sees nothing of them.
  journal.clear();
  GameObject& buttonObject = MakeImage(*canvasObject, "Button", {500, 200}, {160, 60});
  auto& button = buttonObject.AddComponent<engine::Button>();
  int clicks = 0;
  button.OnClick().AddListener([&] { ++clicks; });
  GameObject& label = ActiveScene().CreateGameObject("Label", &buttonObject.transform());
  // Stretched over the whole button, so the label is what the pointer hits.
  label.AddComponent<RectTransform>().SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  label.AddComponent<engine::Image>();
  // Recorded only now, so that a click that climbed past the button would show up in the journal.
  Record(*canvasObject, "canvas");
  PressMouse({500, 200});
  EXPECT_TRUE(button.IsPressed());
  ReleaseMouse({500, 200});
  EXPECT_FALSE(button.IsPressed());
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(journal.empty());
}

TEST_F(UITest, ADragThatLeavesTheElementStillReachesIt) {
  GameObject& stick = MakeImage(*canvasObject, "Stick", {100, 100}, {100, 100});
  auto& recorder = Record(stick, "stick");
  GameObject& other = MakeImage(*canvasObject, "Other", {600, 400}, {100, 100});
  Record(other, "other");

  PressMouse({100, 100});
  MoveMouse({105, 100});  // inside the threshold: no drag yet
  MoveMouse({300, 250});
  MoveMouse({600, 400});  // over the other element
  ReleaseMouse({610, 400});
  // The move to (300, 250) gives both BeginDrag and the first Drag. The release first moves the
  // pointer to (610, 400), which gives the third Drag before Up. No Click follows, and "other"
  // hears nothing, though the pointer ends over it.
  EXPECT_THAT(journal, ElementsAre("stick.Down", "stick.BeginDrag", "stick.Drag", "stick.Drag",
                                   "stick.Drag", "stick.Up", "stick.EndDrag"));
  // Stops the test here when the count is off, since the lines below index into the list.
  ASSERT_EQ(recorder.events.size(), 7u);
  // Measured from the previous position (105, 100), not from the press at (100, 100), which would
  // give 200. The small move that started no drag therefore still counts as the last position.
  EXPECT_EQ(recorder.events[1].delta, (Vector2{195, 150}));
  EXPECT_TRUE(recorder.events[1].dragging);
  EXPECT_EQ(recorder.events[1].pointerDrag, &stick);
  EXPECT_EQ(recorder.events[3].position, (Vector2{600, 400}));
  EXPECT_EQ(recorder.events[4].delta, (Vector2{10, 0}));
  EXPECT_EQ(recorder.events[4].pressPosition, (Vector2{100, 100}));
}

TEST_F(UITest, ReleasingOverAnotherElementClicksNothing) {
  GameObject& a = MakeImage(*canvasObject, "A", {100, 100}, {50, 50});
  GameObject& b = MakeImage(*canvasObject, "B", {104, 300}, {50, 50});
  int clicksA = 0;
  int clicksB = 0;
  a.AddComponent<engine::Button>().OnClick().AddListener([&] { ++clicksA; });
  b.AddComponent<engine::Button>().OnClick().AddListener([&] { ++clicksB; });
  // A small threshold keeps this a press and release, not a drag (buttons take no drag anyway).
  PressMouse({100, 100});
  ReleaseMouse({104, 300});
  EXPECT_EQ(clicksA + clicksB, 0);
  // Shows that the second button does work when press and release both fall on it, so the zero
  // above is not due to a dead button.
  Click({104, 300});
  EXPECT_EQ(clicksB, 1);
}

TEST_F(UITest, ADragTakenByAParentCancelsTheClick) {
  GameObject& panel = MakeImage(*canvasObject, "Panel", {400, 300}, {400, 400});
  Record(panel, "panel");
  // The panel's corner is at (200, 100), so (200, 200) inside it is the screen point (400, 300).
  GameObject& buttonObject = MakeImage(panel, "Button", {200, 200}, {100, 100});
  int clicks = 0;
  buttonObject.AddComponent<engine::Button>().OnClick().AddListener([&] { ++clicks; });
  PressMouse({400, 300});
  MoveMouse({420, 300});
  // Back over the button, where a release would normally click. The drag went to the panel instead
  // of the pressed button, and that alone cancels it.
  ReleaseMouse({400, 300});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(buttonObject.GetComponent<engine::Button>()->IsPressed());
  // The panel has no Down, because the button took the press. The second Drag comes from the
  // release, which moves back from 420 to 400.
  EXPECT_THAT(journal, ElementsAre("panel.BeginDrag", "panel.Drag", "panel.Drag", "panel.EndDrag"));
}

TEST_F(UITest, TwoFingersAreRoutedApart) {
  GameObject& left = MakeImage(*canvasObject, "Left", {150, 150}, {200, 200});
  GameObject& right = MakeImage(*canvasObject, "Right", {650, 150}, {200, 200});
  auto& leftRecorder = Record(left, "left");
  auto& rightRecorder = Record(right, "right");
  events.SetDragThreshold(0);

  // Ids that are neither 0 nor 1 show that events carry the finger's own id and not its place in a
  // list.
  input.TouchDown(4, {150, 150});
  input.TouchDown(9, {650, 150});
  Tick();
  input.Drag(4, {170, 160});
  input.Drag(9, {400, 300});  // leaves its element
  Tick();
  input.TouchUp(9, {400, 300});
  Tick();
  input.Drag(4, {175, 160});
  Tick();
  input.TouchUp(4, {175, 160});
  Tick();

  // Within a frame one finger is dealt with completely before the next. Left gets a Click in spite
  // of its drag, because the same element took press and drag and the finger was lifted over it;
  // right's finger had left its element.
  EXPECT_THAT(journal, ElementsAre("left.Down", "right.Down", "left.BeginDrag", "left.Drag",
                                   "right.BeginDrag", "right.Drag", "right.Up", "right.EndDrag",
                                   "left.Drag", "left.Up", "left.Click", "left.EndDrag"));
  for (const auto& e : leftRecorder.events) EXPECT_EQ(e.pointerId, 4);
  for (const auto& e : rightRecorder.events) EXPECT_EQ(e.pointerId, 9);
  // Index 3 is right.Up. The finger was lifted where it stood, so the event still has the delta of
  // its last move: 400 - 650 and 300 - 150.
  EXPECT_EQ(rightRecorder.events[3].delta, (Vector2{-250, 150}));
  // Index 3 is the second left.Drag, from 170 to 175.
  EXPECT_EQ(leftRecorder.events[3].delta, (Vector2{5, 0}));
}

TEST_F(UITest, AFingerTappedBetweenFramesStillClicks) {
  GameObject& target = MakeImage(*canvasObject, "Target", {300, 300}, {100, 100});
  Record(target, "target");
  input.TouchDown(0, {300, 300});
  input.TouchUp(0, {300, 300});
  Tick(2);
  EXPECT_THAT(journal, ElementsAre("target.Down", "target.Up", "target.Click"));
  journal.clear();
  input.TouchDown(1, {300, 300});
  Tick();
  // A cancelled touch releases the element but must not count as a click.
  input.TouchCancel(1);
  Tick();
  EXPECT_THAT(journal, ElementsAre("target.Down", "target.Up"));
}

TEST_F(UITest, AMouseClickBetweenFramesIsAPressThenARelease) {
  GameObject& target = MakeImage(*canvasObject, "Target", {300, 300}, {100, 100});
  Record(target, "target");
  input.MoveMouse({300, 300});
  input.PressMouseButton(engine::MouseButton::kLeft);
  input.ReleaseMouseButton(engine::MouseButton::kLeft);
  Tick();
  EXPECT_THAT(journal, ElementsAre("target.Down", "target.Up", "target.Click"));
}

TEST_F(UITest, ATargetDestroyedDuringADragGetsNothingMore) {
  GameObject& target = MakeImage(*canvasObject, "Target", {300, 300}, {100, 100});
  Record(target, "target");
  PressMouse({300, 300});
  MoveMouse({350, 300});
  // Destroyed in mid-drag: neither the moves nor the release that follow may reach it, not even as
  // Up or EndDrag.
  engine::Destroy(target);
  Tick();
  MoveMouse({400, 300});
  ReleaseMouse({400, 300});
  EXPECT_THAT(journal, ElementsAre("target.Down", "target.BeginDrag", "target.Drag"));
  EXPECT_FALSE(events.IsPointerOverUI(engine::PointerEventData::kMousePointerId));
}

TEST_F(UITest, AWorldSpaceCanvasTakesPointerEventsThroughItsCamera) {
  GameObject& board = Create("Board");
  auto& boardCanvas = board.AddComponent<engine::Canvas>();
  boardCanvas.SetRenderMode(engine::RenderMode::kWorldSpace);
  boardCanvas.Rect().SetSizeDelta({2, 2});
  board.transform().SetPosition({0, 0, 0});
  board.AddComponent<engine::Image>();
  auto& recorder = Record(board, "board");
  // Without a camera the board cannot be pointed at.
  Click({400, 300});
  EXPECT_TRUE(journal.empty());
  // 100 pixels to a world unit: the click at (450, 300) is 50 pixels right of the centre, so 0.5
  // units, well inside a board that reaches 1 unit each way.
  const ui_test::OrthographicCamera camera({0, 0, -10}, 100);
  boardCanvas.SetWorldCamera(&camera);
  Click({450, 300});
  EXPECT_THAT(journal, ElementsAre("board.Down", "board.Up", "board.Click"));
  EXPECT_EQ(recorder.last.pressEventCamera, &camera);
}

}  // namespace

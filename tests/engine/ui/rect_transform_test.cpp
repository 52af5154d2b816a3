/*
 * Builds rectangles with MakeRect under the fixture's overlay canvas, changes one input (layout
 * values, the screen size, a transform or the scale settings) and checks the corners, sizes,
 * positions and callbacks that follow. The overlay canvas is one unit per pixel until a test sets
 * its scaling, so expected world positions can be read as screen pixels. After a screen resize, a
 * test sets the scaling, calls Refresh or ticks a frame before it reads the result. The last tests
 * go the other way, from a screen point to a rectangle, with and without a camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/rect_transform_utility.h"
#include "tests/engine/ui/ui_fixture.h"

namespace {

using engine::Rect;
using engine::RectTransformUtility;
using engine::Vector3;
using ui_test::GameObject;
using ui_test::RectTransform;
using ui_test::UITest;
using ui_test::Vector2;

// Compares each component within 0.001, since corners pass through float transforms. Checking z as
// well makes sure that layout keeps the rectangle in its plane.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// One parent-relative layout and the result expected from it. The cases fill the fields by
// position, so their order matters.
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  // Measured from the pivot, so its x and y are minus the pivot times the size: pivot (1, 1) with
  // size 60 x 40 gives (-60, -40, 60, 40).
  Rect localRect;
  Vector2 bottomLeft;  // world corner, in screen pixels
};

class LayoutTest : public UITest, public ::testing::WithParamInterface<LayoutCase> {};

// Inside a 400 x 200 panel centred on the 800 x 600 screen (so it spans 200..600, 200..400).
TEST_P(LayoutTest, RectAndCornersFollowAnchorsPivotAndSize) {
  const LayoutCase& c = GetParam();
  RectTransform& panel = MakeRect(*canvasObject, "Panel", {0, 0}, {400, 200});
  RectTransform& rect = MakeRect(panel.gameObject(), "Child", c.anchoredPosition, c.sizeDelta,
                                 c.anchorMin, c.anchorMax, c.pivot);
  EXPECT_EQ(rect.LocalRect(), c.localRect);
  EXPECT_EQ(rect.AnchoredPosition(), c.anchoredPosition);
  // The corners run clockwise from the bottom left: bottom-left, top-left, top-right,
  // bottom-right. For "Centred" that is (350, 275), (350, 325), (450, 325), (450, 275).
  const auto corners = rect.WorldCorners();
  ExpectNear(corners[0], Vector3::FromVector2(c.bottomLeft));
  ExpectNear(corners[1], Vector3::FromVector2(c.bottomLeft + Vector2{0, c.localRect.height}));
  ExpectNear(corners[2], Vector3::FromVector2(c.bottomLeft + c.localRect.Size()));
  ExpectNear(corners[3], Vector3::FromVector2(c.bottomLeft + Vector2{c.localRect.width, 0}));
}

// The size is the anchor span plus the size delta: "StretchedWithMargins" gets 400 - 20 by 200 -
// 40, or 380 x 160, and centred on (400, 300) it starts at (210, 220). Where the anchors coincide,
// the size delta is the whole size: "TopRightAnchorPivotAtCorner" has its pivot at (600, 400) +
// (-10, -5) = (590, 395), and its bottom-left corner 60 x 40 before that, at (530, 355).
// "StretchedAcrossTheTop" mixes both, stretched in x and a fixed 30 in y.
INSTANTIATE_TEST_SUITE_P(Anchors, LayoutTest,
                         ::testing::Values(LayoutCase{"Centred",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {100, 50},
                                                      {-50, -25, 100, 50},
                                                      {350, 275}},
                                           LayoutCase{"BottomLeftPivotAtCorner",
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {10, 20},
                                                      {100, 50},
                                                      {0, 0, 100, 50},
                                                      {210, 220}},
                                           LayoutCase{"TopRightAnchorPivotAtCorner",
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {-10, -5},
                                                      {60, 40},
                                                      {-60, -40, 60, 40},
                                                      {530, 355}},
                                           LayoutCase{"StretchedWithMargins",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {0, 0},
                                                      {-20, -40},
                                                      {-190, -80, 380, 160},
                                                      {210, 220}},
                                           LayoutCase{"StretchedAcrossTheTop",
                                                      {0, 1},
                                                      {1, 1},
                                                      {0.5f, 1},
                                                      {0, 0},
                                                      {0, 30},
                                                      {-200, -30, 400, 30},
                                                      {200, 370}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UITest, OverlayCanvasScalesFromTheReferenceResolution) {
  engine::Screen::SetSize(1600, 900);
  struct Case {
    float match;
    float scale;
  };
  // Match 0 follows the width, 1600 / 800 = 2, and match 1 the height, 900 / 600 = 1.5. Halfway is
  // the geometric mean, sqrt(2 * 1.5), not the average 1.75.
  for (const Case& c : {Case{0, 2.0f}, Case{1, 1.5f}, Case{0.5f, std::sqrt(3.0f)}}) {
    canvas->SetReferenceResolution({800, 600}, c.match);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f);
    // The canvas measures itself in its own units, pixels divided by scale: at scale 2 it is 800 x
    // 450.
    EXPECT_NEAR(canvas->Rect().Size().x, 1600 / c.scale, 1e-2f);
    EXPECT_NEAR(canvas->Rect().Size().y, 900 / c.scale, 1e-2f);
  }
  // A button 100 units from the bottom-left corner lands on screen pixels scaled by 2.
  canvas->SetReferenceResolution({800, 600}, 0);
  // With a centred pivot the button spans 60..140 by 30..70 units, which doubles to the pixel
  // corners (120, 60) and (280, 140).
  RectTransform& button = MakeRect(*canvasObject, "Button", {100, 50}, {80, 40}, {0, 0}, {0, 0});
  const auto corners = button.WorldCorners();
  ExpectNear(corners[0], {120, 60, 0});
  ExpectNear(corners[2], {280, 140, 0});
  // An explicit factor takes the place of the one derived from the reference resolution, so units
  // are pixels again.
  canvas->SetScaleFactor(1);
  EXPECT_EQ(canvas->Rect().Size(), (Vector2{1600, 900}));
}

// Match 1 leaves only the height to decide the scale. At 360 it would be 360 / 720 = 0.5 and is
// raised to 0.625, leaving a canvas 576 units high; 450 lands exactly on the minimum, and taller
// windows scale as usual.
TEST_F(UITest, AMinimumScaleHoldsInASmallWindowOnly) {
  canvas->SetReferenceResolution({1280, 720}, 1);
  canvas->SetMinimumScaleFactor(0.625f);
  struct Case {
    int height;
    float scale;
  };
  for (const Case& c : {Case{360, 0.625f}, Case{450, 0.625f}, Case{720, 1.0f}, Case{1440, 2.0f}}) {
    // The multiplication comes first because this is integer arithmetic: 16 / 9 alone would be 1.
    // All four heights give whole 16:9 widths, such as 640 for 360.
    engine::Screen::SetSize(c.height * 16 / 9, c.height);
    canvas->Refresh();
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f) << c.height;
    EXPECT_NEAR(canvas->Rect().Size().y, c.height / c.scale, 1e-2f) << c.height;
  }
}

// Counts the size changes its object's rectangle reports.
class SizeReporter : public engine::Behaviour {
 public:
  int changes = 0;
  Vector2 sizeSeen;
  void OnRectTransformDimensionsChange() override {
    ++changes;
    // Read inside the callback, so the test also proves that the new size is already in place when
    // the change is reported.
    sizeSeen = GetComponent<RectTransform>()->Size();
  }
};

TEST_F(UITest, ScreenResizeRelaysOutAndReportsOnlyRealSizeChanges) {
  // Its size is the screen less 100 each way: 700 x 500 at first, 900 x 400 after the resize to
  // 1000 x 500.
  RectTransform& stretched =
      MakeRect(*canvasObject, "Stretched", {0, 0}, {-100, -100}, {0, 0}, {1, 1});
  RectTransform& corner = MakeRect(*canvasObject, "Corner", {50, 60}, {40, 40}, {0, 0}, {0, 0});
  auto& stretchedWatcher = stretched.gameObject().AddComponent<SizeReporter>();
  auto& cornerWatcher = corner.gameObject().AddComponent<SizeReporter>();
  // A frame without a resize gives the baseline. The watchers were added after the layout, so it
  // must not be reported to them.
  Tick();
  EXPECT_EQ(stretchedWatcher.changes, 0);

  engine::Screen::SetSize(1000, 500);
  Tick();
  EXPECT_EQ(stretchedWatcher.changes, 1);
  EXPECT_EQ(stretchedWatcher.sizeSeen, (Vector2{900, 400}));
  // Both anchors are at one point, so the parent's size has no part in this rectangle's size and
  // there is nothing to report.
  EXPECT_EQ(cornerWatcher.changes, 0);
  // Still 50, 60 from the bottom-left corner of the new screen.
  EXPECT_EQ(corner.AnchoredPosition(), (Vector2{50, 60}));
  ExpectNear(corner.transform().Position(), {50, 60, 0});
  // A further frame at the same screen size must not repeat the report.
  Tick();
  EXPECT_EQ(stretchedWatcher.changes, 1);
}

TEST_F(UITest, ChildrenAreInPlaceWhenTheirParentReportsItsNewSize) {
  // Anchored over the left half of the screen at full height, so it widens from 400 to 600 when
  // the screen goes from 800 to 1200.
  RectTransform& area = MakeRect(*canvasObject, "Area", {0, 0}, {0, 0}, {0, 0}, {0.5f, 1});
  // Held at the area's right edge, so it moves when the area widens.
  RectTransform& knob = MakeRect(area.gameObject(), "Knob", {-30, 30}, {20, 20}, {1, 0}, {1, 0});
  // Samples the child from within the parent's callback. If the parent reported before its
  // children were laid out, this would see the knob at its old x, 400 - 30 = 370, instead of 600 -
  // 30 = 570.
  struct Reader : engine::Behaviour {
    RectTransform* knob = nullptr;
    Vector3 seen;
    void OnRectTransformDimensionsChange() override { seen = knob->transform().Position(); }
  };
  auto& reader = area.gameObject().AddComponent<Reader>();
  // Must be set before the resize, because the callback dereferences it without a check.
  reader.knob = &knob;
  engine::Screen::SetSize(1200, 600);
  Tick();
  ExpectNear(knob.transform().Position(), {570, 30, 0});
  ExpectNear(reader.seen, {570, 30, 0});
}

TEST_F(UITest, MovingTheTransformMovesTheAnchoredPosition) {
  RectTransform& base = MakeRect(*canvasObject, "Base", {100, 100}, {50, 50}, {0, 0}, {0, 0});
  // As a floating joystick does: put the base under the finger in world (screen) space.
  base.transform().SetPosition({321, 123, 0});
  // The anchors sit at the screen's bottom-left corner, so the anchored position equals the
  // pivot's position in pixels.
  EXPECT_EQ(base.AnchoredPosition(), (Vector2{321, 123}));
  // The adopted position survives a relayout.
  engine::Screen::SetSize(1024, 768);
  Tick();
  ExpectNear(base.transform().Position(), {321, 123, 0});
  // Resizing lays the rectangle out again too, and must start from the adopted position, not from
  // the (100, 100) it was made with.
  base.SetSizeDelta({80, 80});
  EXPECT_EQ(base.AnchoredPosition(), (Vector2{321, 123}));
}

TEST_F(UITest, ScreenPointsMapIntoRotatedAndScaledRectangles) {
  RectTransform& rect = MakeRect(*canvasObject, "Dial", {0, 0}, {200, 100});
  // Mapping a point back undoes the rotation and then the scale: (0, 40) from the centre turns
  // into (40, 0), then halves to (20, 0).
  rect.transform().SetLocalEulerAngles({0, 0, 90});
  rect.transform().SetLocalScale({2, 2, 1});
  Vector2 local;
  // Screen centre is the pivot; 40 pixels up is 20 units along the rotated local x.
  ASSERT_TRUE(
      RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {400, 340}, nullptr, local));
  EXPECT_NEAR(local.x, 20, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
  // Rotated, the 200 x 100 box scaled by 2 spans 200 pixels across and 400 up.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {400 - 99, 300 + 199}));
  // The local height of 100 now runs across the screen, 100 pixels to each side, so 101 is just
  // outside. The next check does the same for the 200 pixels upward.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {400 - 101, 300}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {400, 300 + 201}));
  // Seen edge-on there is no point to find.
  rect.transform().SetLocalEulerAngles({0, 90, 0});
  // Turned 90 degrees about y, the rectangle's plane runs along the view direction, so the line
  // through the screen point never crosses it at a single place.
  EXPECT_FALSE(
      RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {400, 300}, nullptr, local));
}

// Half-open bounds let two boxes that share an edge split it without both claiming a point. The
// pivot at (0, 0) puts this box at 100 up to, but not including, 150 on both axes.
TEST_F(UITest, ContainmentIncludesMinimumEdgesAndExcludesMaximumOnes) {
  RectTransform& rect =
      MakeRect(*canvasObject, "Box", {100, 100}, {50, 50}, {0, 0}, {0, 0}, {0, 0});
  struct Case {
    Vector2 point;
    bool inside;
  };
  for (const Case& c :
       {Case{{100, 100}, true}, Case{{149.9f, 149.9f}, true}, Case{{150, 120}, false},
        Case{{120, 150}, false}, Case{{99.9f, 120}, false}}) {
    EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(rect, c.point), c.inside)
        << c.point;
  }
}

TEST_F(UITest, WorldSpaceRectanglesAreHitThroughTheirCamera) {
  GameObject& board = Create("Board");
  auto& boardCanvas = board.AddComponent<engine::Canvas>();
  boardCanvas.SetRenderMode(engine::RenderMode::kWorldSpace);
  boardCanvas.Rect().SetSizeDelta({4, 2});
  board.transform().SetPosition({10, 1, 5});
  // At 100 pixels per unit around the screen centre (400, 300), the point (550, 350) is 1.5 units
  // right and 0.5 up from the board's centre. The point (650, 350) is 2.5 right, past the half
  // width of 2.
  const ui_test::OrthographicCamera camera({10, 1, 0}, 100);
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(boardCanvas.Rect(),
                                                                       {550, 350}, &camera, local));
  EXPECT_NEAR(local.x, 1.5f, 1e-4f);
  EXPECT_NEAR(local.y, 0.5f, 1e-4f);
  EXPECT_TRUE(
      RectTransformUtility::RectangleContainsScreenPoint(boardCanvas.Rect(), {550, 350}, &camera));
  EXPECT_FALSE(
      RectTransformUtility::RectangleContainsScreenPoint(boardCanvas.Rect(), {650, 350}, &camera));
  // Behind the camera nothing is hit.
  const ui_test::OrthographicCamera pastIt({10, 1, 6}, 100);
  // The ray starts at z = 6 and runs along +z, while the board is at z = 5. The point is aimed at
  // the board's centre, so only the depth can make it miss.
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
      boardCanvas.Rect(), {400, 300}, &pastIt, local));
}

}  // namespace

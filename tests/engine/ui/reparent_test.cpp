#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/engine/ui/ui_fixture.h"

namespace {

using ui_test::RectTransform;
using ui_test::UITest;
using ui_test::Vector2;

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

Vector2 Centre(const RectTransform& rect) {
  const auto corners = rect.WorldCorners();
  return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
}

enum class Move {
  kTransformKeepingWorldPose,  // Transform::SetParent(to), the default
  kTransformKeepingLocalPose,  // Transform::SetParent(to, false)
  kRectKeepingWorldPose,       // RectTransform::SetParent(to)
  kRectKeepingLayout,          // RectTransform::SetParent(to, false)
};

struct ReparentCase {
  const char* name;
  bool stretched;
  Move move;
  // Right after the move.
  Vector2 anchoredPosition, size, centre;
  // After the new parent grows from 300 x 100 to 400 x 200 (from its bottom-left pivot).
  Vector2 centreAfterResize, sizeAfterResize;

  friend void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.name; }
};

// "From" is a 200 x 200 panel centred at (200, 300); "To" is 300 x 100 with its pivot at its
// bottom-left corner, at (500, 350). The child starts in "From" either held by its bottom-left
// anchor (at 50, 40 from that corner, 40 x 20) or stretched over it with margins.
class ReparentTest : public UITest, public ::testing::WithParamInterface<ReparentCase> {
 protected:
  ReparentTest()
      : from(MakeRect(*canvasObject, "From", {-200, 0}, {200, 200})),
        to(MakeRect(*canvasObject, "To", {100, 50}, {300, 100}, {0.5f, 0.5f}, {0.5f, 0.5f},
                    {0, 0})) {}

  RectTransform& MakeChild(bool stretched) {
    return stretched ? MakeRect(from.gameObject(), "Child", {10, 0}, {-20, -40}, {0, 0}, {1, 1})
                     : MakeRect(from.gameObject(), "Child", {50, 40}, {40, 20}, {0, 0}, {0, 0});
  }

  RectTransform& from;
  RectTransform& to;
};

TEST_P(ReparentTest, TheRectangleIsRightAgainstItsNewParent) {
  const ReparentCase& c = GetParam();
  RectTransform& child = MakeChild(c.stretched);
  Tick();
  switch (c.move) {
    case Move::kTransformKeepingWorldPose:
      child.transform().SetParent(&to.transform());
      break;
    case Move::kTransformKeepingLocalPose:
      child.transform().SetParent(&to.transform(), false);
      break;
    case Move::kRectKeepingWorldPose:
      child.SetParent(&to.transform());
      break;
    case Move::kRectKeepingLayout:
      child.SetParent(&to.transform(), false);
      break;
  }
  ExpectNear(child.AnchoredPosition(), c.anchoredPosition, "anchored position");
  ExpectNear(child.Size(), c.size, "size");
  ExpectNear(child.SizeDelta(), c.size - (c.stretched ? Vector2{300, 100} : Vector2{}),
             "size delta");
  ExpectNear(Centre(child), c.centre, "centre");

  // The pointer step lays the canvas out again; nothing moves.
  Tick();
  ExpectNear(child.AnchoredPosition(), c.anchoredPosition, "anchored position after a frame");
  ExpectNear(Centre(child), c.centre, "centre after a frame");

  to.SetSizeDelta({400, 200});
  ExpectNear(child.AnchoredPosition(), c.anchoredPosition, "anchored position after resize");
  ExpectNear(Centre(child), c.centreAfterResize, "centre after resize");
  ExpectNear(child.Size(), c.sizeAfterResize, "size after resize");
}

INSTANTIATE_TEST_SUITE_P(
    Moves, ReparentTest,
    ::testing::Values(
        // The world pose stays: the anchored position is measured from the new anchors, the size
        // is kept.
        ReparentCase{"HeldKeepingWorldPose",
                     false,
                     Move::kTransformKeepingWorldPose,
                     {-350, -110},
                     {40, 20},
                     {150, 240},
                     {150, 240},
                     {40, 20}},
        ReparentCase{"StretchedKeepingWorldPose",
                     true,
                     Move::kTransformKeepingWorldPose,
                     {-440, -100},
                     {180, 160},
                     {210, 300},
                     {260, 350},
                     {280, 260}},
        ReparentCase{"StretchedKeepingWorldPoseThroughTheRect",
                     true,
                     Move::kRectKeepingWorldPose,
                     {-440, -100},
                     {180, 160},
                     {210, 300},
                     {260, 350},
                     {280, 260}},
        // The Transform keeps its local position, and the rectangle its size.
        ReparentCase{"HeldKeepingLocalPose",
                     false,
                     Move::kTransformKeepingLocalPose,
                     {-50, -60},
                     {40, 20},
                     {450, 290},
                     {450, 290},
                     {40, 20}},
        ReparentCase{"StretchedKeepingLocalPose",
                     true,
                     Move::kTransformKeepingLocalPose,
                     {-140, -50},
                     {180, 160},
                     {510, 350},
                     {560, 400},
                     {280, 260}},
        // Anchors, anchored position and size delta stay: laid out afresh in the new parent.
        ReparentCase{"HeldKeepingLayout",
                     false,
                     Move::kRectKeepingLayout,
                     {50, 40},
                     {40, 20},
                     {550, 390},
                     {550, 390},
                     {40, 20}},
        ReparentCase{"StretchedKeepingLayout",
                     true,
                     Move::kRectKeepingLayout,
                     {10, 0},
                     {280, 60},
                     {660, 400},
                     {710, 450},
                     {380, 160}}),
    [](const auto& info) { return std::string(info.param.name); });

// The old parent's later changes no longer reach a rectangle moved out of it, and its children
// stay in place in it.
TEST_F(ReparentTest, TheOldParentLetsGoAndGrandchildrenFollow) {
  RectTransform& child = MakeChild(false);
  RectTransform& grandchild =
      MakeRect(child.gameObject(), "Grandchild", {0, 0}, {-10, -10}, {0, 0}, {1, 1});
  child.transform().SetParent(&to.transform());
  from.SetSizeDelta({50, 50});
  ExpectNear(Centre(child), {150, 240}, "child");
  ExpectNear(Centre(grandchild), {150, 240}, "grandchild");
  ExpectNear(grandchild.Size(), {30, 10}, "grandchild size");
  to.SetSizeDelta({400, 200});
  ExpectNear(Centre(grandchild), {150, 240}, "grandchild after the new parent grew");
}

}  // namespace

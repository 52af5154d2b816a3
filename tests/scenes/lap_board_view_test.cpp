// The room's lap board as the player sees it: from the middle of the room, looking on to the far
// exit, at 1280 x 720 and the software renderer's level (Low), its figures stand at least 12
// pixels tall; it is drawn from none of the spots where the loop moves the player; and with the
// ToiletPanel anomaly on, its wrong board hides it whole. With RESTROOM_PICTURES=<folder> the
// views are kept there as lap-board-*.png, to look at.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tests/scenes/view_fixture.h"

namespace scenes_testing {
namespace {

using engine::Vector3;
using L = GameLayout;
using Type = AnomaliesManager::AnomalyType;

// The middle of the room, looking on to the far exit, as the glances of the anomaly test.
const Vector3 kMiddle{0.0f, 0, 5.0f};
constexpr float kOn = 0.0f;

// The smallest capital (and figure) height that reads at a glance, in pixels at 1280 x 720.
constexpr int kReadable = 12;

// The pixels where two pictures differ (by more than `tolerance` in some channel).
struct Mask {
  int width = 0, height = 0;
  std::vector<bool> on;
  bool At(int x, int y) const { return on[static_cast<std::size_t>(y) * width + x]; }
};

Mask Differing(const Picture& a, const Picture& b, int tolerance = 24) {
  Mask mask{a.width, a.height, std::vector<bool>(static_cast<std::size_t>(a.width) * a.height)};
  for (std::size_t p = 0; p < mask.on.size(); ++p) {
    for (std::size_t c = 0; c < 3; ++c) {
      const std::size_t i = p * 3 + c;
      mask.on[p] = mask.on[p] || std::abs(int(a.rgb[i]) - int(b.rgb[i])) > tolerance;
    }
  }
  return mask;
}

// The lettering's pixels: where the picture with it differs from the one without it by at least
// half the largest difference, the middle of the glyphs' soft edges (the glow of the lamps'
// bloom around them stays out).
Mask Ink(const Picture& with, const Picture& without) {
  int largest = 0;
  for (std::size_t i = 0; i < with.rgb.size(); ++i) {
    largest = std::max(largest, std::abs(int(with.rgb[i]) - int(without.rgb[i])));
  }
  return Differing(with, without, largest / 2);
}

// The height in pixels of the last glyph of a one-line text whose ink is `ink`: the rightmost run
// of columns holding ink, taken top to bottom. A figure's height is the capital height.
int LastGlyphHeight(const Mask& ink) {
  auto columnHasInk = [&](int x) {
    for (int y = 0; y < ink.height; ++y) {
      if (ink.At(x, y)) return true;
    }
    return false;
  };
  int right = ink.width - 1;
  while (right >= 0 && !columnHasInk(right)) --right;
  if (right < 0) return 0;
  int left = right;
  while (left > 0 && columnHasInk(left - 1)) --left;
  int top = ink.height, bottom = -1;
  for (int x = left; x <= right; ++x) {
    for (int y = 0; y < ink.height; ++y) {
      if (!ink.At(x, y)) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  return bottom - top + 1;
}

}  // namespace

class LapBoardViewTest : public ViewTest {
 protected:
  engine::GameObject& Find(const char* name) {
    engine::GameObject* object = ActiveScene().Find(name);
    if (!object) throw std::logic_error(std::string("no ") + name + " in the scene");
    return *object;
  }
  // The room without what is drawn over it, with the object `name` shown or hidden.
  Picture ShootWith(const char* name, bool shown) {
    engine::GameObject& object = Find(name);
    const bool was = object.ActiveSelf();
    object.SetActive(shown);
    Picture picture = Shoot(false);
    object.SetActive(was);
    return picture;
  }
};

TEST_F(LapBoardViewTest, FromTheMiddleOfTheRoomTheBoardsFiguresStandTwelvePixelsTall) {
  if (!CanRender()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  if (!RunRendered()) return;
  UseWindowSize(1280, 720);
  Open(kMiddle, kOn);
  const Picture shown = ShootWith("Room Counter Text", true);
  const Picture bare = ShootWith("Room Counter Text", false);
  KeepPicture(shown, "lap-board-middle-1280x720.png");
  const Mask ink = Ink(shown, bare);
  // "Toilet 0": the last glyph is a figure, as tall as a capital.
  const int figure = LastGlyphHeight(ink);
  std::printf("the room's board from the middle of the room: figures %d px tall\n", figure);
  EXPECT_GE(figure, kReadable);
  // The lettering lies whole in the view, inside the board's own pixels.
  const Mask board = Differing(shown, ShootWith("Room Counter", false));
  int outside = 0, inked = 0;
  for (std::size_t p = 0; p < ink.on.size(); ++p) {
    inked += ink.on[p];
    outside += ink.on[p] && !board.on[p];
  }
  EXPECT_GT(inked, 0);
  EXPECT_EQ(outside, 0);
}

TEST_F(LapBoardViewTest, NoSpotOfTheLoopsMovesSeesTheBoard) {
  if (!CanRender()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  if (!RunRendered()) return;
  const auto [atNext, atPrevious, turned] = LoopMoveSpots();
  struct Spot {
    const char* name;
    Vector3 feet;
    float yaw;
  };
  // Where the shift and the half-turn take the player from and to, looking every way along the
  // run; and the exit corridor's first steps, looking back into the room through the far exit.
  const Spot spots[] = {
      {"at the next volume, looking on", atNext, 90},
      {"at the next volume, looking back", atNext, 270},
      {"shifted, looking on", atNext - L::kCorridorOffset, 90},
      {"at the previous volume, looking out", atPrevious, 270},
      {"at the previous volume, looking in", atPrevious, 90},
      {"turned, looking in", turned, 90},
      {"through the far exit, looking back", L::InExit({0.0f, 0, 1.0f}), 180},
  };
  for (const Spot& spot : spots) {
    SCOPED_TRACE(spot.name);
    Open(spot.feet, spot.yaw);
    const Picture with = ShootWith("Room Counter", true);
    const Picture without = ShootWith("Room Counter", false);
    ASSERT_FALSE(with.rgb.empty());
    EXPECT_EQ(ChangedPixels(with, without), 0);
  }
  // The measure can tell: from the middle of the room the board is drawn.
  Open(kMiddle, kOn);
  EXPECT_GT(ChangedPixels(ShootWith("Room Counter", true), ShootWith("Room Counter", false)), 100);
}

TEST_F(LapBoardViewTest, TheToiletPanelsWrongBoardHidesTheRoomsBoard) {
  if (!CanRender()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  if (!RunRendered()) return;
  UseWindowSize(1280, 720);
  Open(kMiddle, kOn, [](GameManager& game) {
    game.forceTriggerAnomaly = true;
    game.selectedAnomalyToForce = Type::ToiletPanel;
  });
  const Picture covered = ShootWith("Room Counter", true);
  KeepPicture(covered, "lap-board-middle-toilet-panel-1280x720.png");
  // The real board adds nothing to the picture: the wrong one lies over it whole.
  EXPECT_EQ(ChangedPixels(covered, ShootWith("Room Counter", false)), 0);
  // And the wrong board is there, its own figures as readable as the real ones.
  const Mask ink = Ink(covered, ShootWith("Toilet Panel Room Text", false));
  const int figure = LastGlyphHeight(ink);
  std::printf("the wrong board from the middle of the room: figures %d px tall\n", figure);
  EXPECT_GE(figure, kReadable);
}

}  // namespace scenes_testing

// The first frame after Play as the renderer draws it, in a small, a common and a large window:
// the board changes only the pixels of its own card, which lies whole in the window and, at
// 1280 x 720, takes less than a sixth of the view. With RESTROOM_PICTURES=<folder> the frames are
// kept there as first-frame-<width>x<height>.png, to look at.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/desktop/screenshot.h"
#include "engine/ui/rect_transform.h"
#include "game/localization/localization.h"
#include "tests/scenes/view_fixture.h"

namespace scenes_testing {
namespace {

using L = GameLayout;

}  // namespace

class FirstMinuteViewTest : public ViewTest {};

TEST_F(FirstMinuteViewTest, TheBoardChangesOnlyItsOwnCardInEveryWindow) {
  if (!CanRender()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  if (!RunRendered()) return;
  Localization::AddTSV("Brennick_Localization", "English");
  struct Size {
    int width, height;
  };
  for (const Size size : {Size{640, 360}, Size{1280, 720}, Size{2560, 1440}}) {
    const std::string name =
        "first-frame-" + std::to_string(size.width) + "x" + std::to_string(size.height);
    SCOPED_TRACE(name);
    UseWindowSize(size.width, size.height);
    const Picture withBoard = View(L::Spawn(), L::kSpawnYaw);
    ASSERT_EQ(withBoard.width, size.width);
    ASSERT_EQ(withBoard.height, size.height);
    KeepPicture(withBoard, name + ".png");
    engine::GameObject* board = ActiveScene().Find("Tutorial Screen");
    ASSERT_NE(board, nullptr);
    const auto corners = board->GetComponent<engine::RectTransform>()->WorldCorners();
    board->SetActive(false);
    const Picture without = Shoot();
    // The card's pixels, rows counted from the top as the picture has them; one pixel of
    // filtering around it.
    const int left = static_cast<int>(corners[0].x) - 1, right = static_cast<int>(corners[2].x) + 1;
    const int top = size.height - static_cast<int>(corners[2].y) - 1;
    const int bottom = size.height - static_cast<int>(corners[0].y) + 1;
    EXPECT_GE(left, -1);
    EXPECT_GE(top, -1);
    int inside = 0, outside = 0;
    for (int y = 0; y < size.height; ++y) {
      for (int x = 0; x < size.width; ++x) {
        const std::size_t i = (static_cast<std::size_t>(y) * size.width + x) * 3;
        bool differs = false;
        for (std::size_t c = 0; c < 3; ++c) {
          differs = differs || std::abs(int(withBoard.rgb[i + c]) - int(without.rgb[i + c])) > 24;
        }
        if (!differs) continue;
        ++(x >= left && x <= right && y >= top && y <= bottom ? inside : outside);
      }
    }
    const double card = double(right - left) * double(bottom - top);
    EXPECT_EQ(outside, 0) << "pixels changed outside the card";
    EXPECT_GT(inside, card * 0.5) << "the card is not drawn";
    std::printf("%s: the card changes %.1f %% of the view\n", name.c_str(),
                100.0 * inside / (double(size.width) * size.height));
    if (size.width == 1280) {
      EXPECT_LT(inside, size.width * size.height / 6);
    }
  }
}

}  // namespace scenes_testing

// The loop is invisible on screen: the picture from where the player stands when a shift or a
// half-turn happens and the one from where it puts the player are the same. The game scene is
// rendered with the player placed at each of the two spots and the frames compared pixel by
// pixel; the moves' arithmetic itself is checked by the headless loop tests.
#include <cstdio>

#include "tests/scenes/view_fixture.h"

namespace scenes_testing {
namespace {

using engine::Vector3;
using L = GameLayout;

}  // namespace

class LoopViewTest : public ViewTest {};

TEST_F(LoopViewTest, TheViewsJustBeforeAndJustAfterEachMoveAreTheSamePicture) {
  if (!CanRender()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  if (!RunRendered()) return;
  // Where the capsule stands when it first touches each exit volume, and where each move puts it.
  const auto [atNext, atPrevious, turned] = LoopMoveSpots();
  const Vector3 shifted = atNext - L::kCorridorOffset;
  struct Move {
    const char* name;
    Vector3 from;
    float fromYaw;
    Vector3 to;
    float toYaw;
  };
  const Move moves[] = {
      {"shift, looking on", atNext, 90, shifted, 90},
      {"shift, looking back", atNext, 270, shifted, 270},
      {"shift, looking at the side wall", atNext, 0, shifted, 0},
      {"half-turn, walking out", atPrevious, 270, turned, 90},
      {"half-turn, looking at the side wall", atPrevious, 0, turned, 180},
  };
  for (const Move& move : moves) {
    SCOPED_TRACE(move.name);
    const Picture before = View(move.from, move.fromYaw);
    const Picture after = View(move.to, move.toYaw);
    ASSERT_FALSE(before.rgb.empty());
    const double same = MeanDifference(before, after);
    EXPECT_LT(same, 1.5);
    std::printf("%s: mean difference %.3f\n", move.name, same);
  }
  // The measure can tell: a step further along the run is another picture.
  const Picture here = View(atNext, 90);
  const Picture further = View(atNext + Vector3{0.6f, 0, 0}, 90);
  EXPECT_GT(MeanDifference(here, further), 3.0);
}

}  // namespace scenes_testing

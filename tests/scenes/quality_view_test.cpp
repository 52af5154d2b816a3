// The quality levels as a player meets them: each level's picture differs from the next one's in
// every one of four views of the restroom, and High draws the lamps' shadows at the lap start,
// where they change the picture.
// The tiles of a far side wall stay calm: no moiré of the grout lines.
//
// The comparison (a row per view, a column per level):
//   RESTROOM_PICTURES=/tmp build/dev/bin/scenes_tests --gtest_filter=QualityViewTest.*
// writes /tmp/quality-levels.png and /tmp/quality-levels.png.txt.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/platform.h"
#include "tests/scenes/view_fixture.h"

namespace scenes_testing {
namespace {

using engine::Vector3;
using L = GameLayout;

struct Spot {
  const char* name;
  Vector3 feet;
  float yaw;
};

// Four views of the restroom, and the lap start in the entrance corridor.
const Spot kViews[] = {
    {"mirror and sinks", {-1.4f, 0, 6.6f}, 340},
    {"cubicles", {0.8f, 0, 5.2f}, 270},
    {"urinals", {-0.5f, 0, 4.0f}, 60},
    {"towards the entrance", {1.0f, 0, 8.4f}, 205},
};
const Spot kLapStart{"lap start", L::Spawn(), L::kSpawnYaw};

const char* const kLevels[] = {"Low", "Medium", "High", "Ultra"};

// Luminance, 0..255.
double Luma(const Picture& p, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * p.width + x) * 3;
  return 0.2126 * p.rgb[i] + 0.7152 * p.rgb[i + 1] + 0.0722 * p.rgb[i + 2];
}

}  // namespace

class QualityViewTest : public ViewTest {
 protected:
  // The room at `level`, a few frames after the level was set (the post-processing follows the
  // level on the next frame), without what is drawn over it: the levels differ in the room, and
  // at the test's small window toilet 0's help board would hide a third of it.
  Picture AtLevel(int level) {
    engine::QualitySettings::SetQualityLevel(level);
    Tick(2);
    return Shoot(false);
  }
};

TEST_F(QualityViewTest, EachLevelDrawsAPictureOfItsOwnInEveryView) {
  if (!CanRender()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  if (!RunRendered()) return;
  // A hundredth of the picture: what a player sees at a glance, not a stray pixel.
  constexpr int kAtAGlance = kWidth * kHeight / 100;
  std::vector<std::pair<std::string, Picture>> sheet;
  for (const Spot& view : kViews) {
    SCOPED_TRACE(view.name);
    Open(view.feet, view.yaw);
    Picture previous;
    for (int level = 0; level < 4; ++level) {
      Picture picture = AtLevel(level);
      ASSERT_FALSE(picture.rgb.empty());
      if (level > 0) {
        const int changed = ChangedPixels(previous, picture, 8);
        EXPECT_GE(changed, kAtAGlance)
            << kLevels[level] << " hardly differs from " << kLevels[level - 1];
        std::printf("%s, %s against %s: %d pixels differ\n", view.name, kLevels[level],
                    kLevels[level - 1], changed);
      }
      sheet.emplace_back(std::string(view.name) + ", " + kLevels[level], picture);
      previous = std::move(picture);
    }
  }
  {
    SCOPED_TRACE(kLapStart.name);
    Open(kLapStart.feet, kLapStart.yaw);
    const Picture medium = AtLevel(1);
    const Picture high = AtLevel(2);
    EXPECT_GT(LastStats().shadowMaps, 0) << "High draws no shadow map at the lap start";
    const int changed = ChangedPixels(medium, high, 8);
    EXPECT_GE(changed, kAtAGlance) << "the lamps' shadows do not show at the lap start";
    std::printf("%s, High against Medium: %d pixels differ\n", kLapStart.name, changed);
    sheet.emplace_back(std::string(kLapStart.name) + ", Medium", medium);
    sheet.emplace_back(std::string(kLapStart.name) + ", High", high);
  }
  if (const auto path = PicturePath("quality-levels.png")) WriteContactSheet(*path, sheet, 4, 1);
}

// A side wall seen along its length must not shimmer: where a tile is a few pixels wide, thin
// grout lines read without filtering break into moiré bands that crawl as the player moves.
// Measured as how much the wall's far part changes between two views a step of 2 cm apart (the
// mean step in brightness, 0..255): 0.39 to 0.52 with the tiles read between two mip levels and
// a level smaller, 0.71 to 0.79 with the nearest level as they were read before.
TEST_F(QualityViewTest, AFarSideWallsTilesDoNotShimmer) {
  if (!CanRender()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  if (!RunRendered()) return;
  // At the start of the entrance corridor's middle run, looking along it: its south wall
  // fills the right of the picture, its far end towards the middle (the help board covers
  // the left).
  const Vector3 feet = L::InEntrance(L::kCorridor.OnRun(0.0f)) + Vector3{0, 0, 0.4f};
  auto change = [](const Picture& a, const Picture& b, int x0, int x1) {
    double sum = 0;
    int n = 0;
    for (int y = kHeight * 4 / 10; y < kHeight * 7 / 10; ++y) {
      for (int x = x0; x < x1; ++x) sum += std::fabs(Luma(a, x, y) - Luma(b, x, y)), ++n;
    }
    return sum / n;
  };
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE(kLevels[level]);
    Open(feet, 90);
    const Picture here = AtLevel(level);
    Open(feet + Vector3{0.02f, 0, 0}, 90);
    const Picture step = AtLevel(level);
    ASSERT_FALSE(here.rgb.empty());
    const double near = change(here, step, kWidth * 17 / 20, kWidth);
    const double far = change(here, step, kWidth * 62 / 100, kWidth * 70 / 100);
    std::printf("%s: near part changes %.2f, far part %.2f\n", kLevels[level], near, far);
    EXPECT_LT(far, 0.6) << "the far tiles shimmer";
  }
}

}  // namespace scenes_testing

// The quality levels as a player meets them: each level's picture differs from the next one's in
// every one of four views of the restroom, and High draws the lamps' shadows at the lap start.
// The tiles of a far side wall stay calm: no moiré of the grout lines.
//
// The comparison (a row per view, a column per level):
//   RESTROOM_LEVEL_SHEET=/tmp/levels.png build/dev/bin/scenes_tests
//       --gtest_filter=QualityViewTest.*  (one command line)
// writes /tmp/levels.png and /tmp/levels.png.txt.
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

const Spot kViews[] = {
    {"lap start", L::Spawn(), L::kSpawnYaw},
    {"mirror and sinks", {-1.4f, 0, 6.6f}, 340},
    {"cubicles", {0.8f, 0, 5.2f}, 270},
    {"urinals", {-0.5f, 0, 4.0f}, 60},
};

const char* const kLevels[] = {"Low", "Medium", "High", "Ultra"};

// Luminance, 0..255.
double Luma(const Picture& p, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * p.width + x) * 3;
  return 0.2126 * p.rgb[i] + 0.7152 * p.rgb[i + 1] + 0.0722 * p.rgb[i + 2];
}

}  // namespace

class QualityViewTest : public ViewTest {
 protected:
  // The view at `level`, a few frames after the level was set (the post-processing follows the
  // level on the next frame).
  Picture AtLevel(int level) {
    engine::QualitySettings::SetQualityLevel(level);
    Tick(2);
    return Shoot();
  }
};

TEST_F(QualityViewTest, EachLevelDrawsAPictureOfItsOwnInEveryView) {
  if (!CanRender()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  if (!RunRendered()) return;
  std::vector<std::pair<std::string, Picture>> sheet;
  for (const Spot& view : kViews) {
    SCOPED_TRACE(view.name);
    Open(view.feet, view.yaw);
    Picture previous;
    for (int level = 0; level < 4; ++level) {
      Picture picture = AtLevel(level);
      ASSERT_FALSE(picture.rgb.empty());
      if (level == 2 && view.name == kViews[0].name) {
        EXPECT_GT(LastStats().shadowMaps, 0) << "High draws no shadow map at the lap start";
      }
      if (level > 0) {
        // A hundredth of the picture: what a player sees at a glance, not a stray pixel.
        const int changed = ChangedPixels(previous, picture, 8);
        EXPECT_GE(changed, kWidth * kHeight / 100)
            << kLevels[level] << " hardly differs from " << kLevels[level - 1];
        std::printf("%s, %s against %s: %d pixels differ\n", view.name, kLevels[level],
                    kLevels[level - 1], changed);
      }
      sheet.emplace_back(std::string(view.name) + ", " + kLevels[level], picture);
      previous = std::move(picture);
    }
  }
  if (const char* path = std::getenv("RESTROOM_LEVEL_SHEET")) WriteContactSheet(path, sheet, 4, 1);
}

// A side wall of the restroom seen along its length: its far part, where a tile is a few pixels
// wide, must not break into the bands of light and dark that undersampled grout lines make.
// Measured as the mean step in brightness between neighbouring pixels across the wall's far
// half, against its near half, where the grout is resolved and the steps are real.
TEST_F(QualityViewTest, AFarSideWallsTilesShowNoMoire) {
  if (!CanRender()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  if (!RunRendered()) return;
  // In the entrance corridor's middle run, by its north wall, looking along it.
  const Vector3 feet = L::InEntrance(L::kCorridor.OnRun(0.9f)) + Vector3{0, 0, 0.45f};
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE(kLevels[level]);
    Open(feet, 90);
    const Picture p = AtLevel(level);
    ASSERT_FALSE(p.rgb.empty());
    if (const char* path = std::getenv("RESTROOM_LEVEL_SHEET")) {
      WriteContactSheet(std::string(path) + ".wall-" + kLevels[level] + ".png",
                        {{kLevels[level], p}}, 1, 1);
    }
    // The wall fills the left of the picture; its far end lies towards the centre.
    auto roughness = [&](int x0, int x1) {
      double sum = 0;
      int n = 0;
      for (int y = kHeight * 3 / 10; y < kHeight * 6 / 10; ++y) {
        for (int x = x0; x < x1; ++x) {
          sum += std::fabs(Luma(p, x + 1, y) - Luma(p, x, y)) +
                 std::fabs(Luma(p, x, y + 1) - Luma(p, x, y));
          ++n;
        }
      }
      return sum / n;
    };
    const double near = roughness(0, kWidth / 5);
    const double far = roughness(kWidth * 3 / 10, kWidth * 9 / 20);
    std::printf("%s: near %.2f, far %.2f\n", kLevels[level], near, far);
    EXPECT_LT(far, 4.0) << "the far tiles shimmer";
  }
}

}  // namespace scenes_testing

// The game itself, started under xvfb-run with Mesa's software renderer, renders the sample
// scene into PNG files whose pixels are checked here.

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/desktop/sample_scene.h"
#include "engine/math/matrix4x4.h"

#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using Layout = engine::desktop::SampleSceneLayout;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

using testing_support::OnPath;
using testing_support::ReadFile;

struct GameRun {
  int status = -1;
  std::string output;
};

// Runs the game with `args`; its terminal output, then its log file, kept for the checks and the
// failure message. Sanitizer leak reports about Mesa's and X's own allocations are not the
// game's to fix, so leak checking is off here.
GameRun Game(const fs::path& dir, const std::string& name, const std::string& prefix,
             const std::string& args) {
  const fs::path terminal = dir / (name + ".out");
  const fs::path log = dir / (name + ".log");
  const std::string command = prefix + " env ASAN_OPTIONS=detect_leaks=0 " + RESTROOM_GAME_BINARY +
                              " " + args + " --log " + log.string() + " >" + terminal.string() +
                              " 2>&1";
  GameRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.output = ReadFile(terminal) + ReadFile(log);
  return run;
}

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;

  static Picture Load(const fs::path& path) {
    Picture image;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 3);
    if (data) {
      image.rgb.assign(data, data + static_cast<std::size_t>(image.width) * image.height * 3);
      stbi_image_free(data);
    }
    return image;
  }
  const unsigned char* At(int x, int y) const {
    return &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
  }
  float Luminance(int x, int y) const {
    const unsigned char* p = At(x, y);
    return 0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2];
  }
  // Over a square of (2r+1)^2 pixels, clipped to the picture.
  float MeanLuminance(int cx, int cy, int r) const {
    double sum = 0;
    int n = 0;
    for (int y = std::max(0, cy - r); y <= std::min(height - 1, cy + r); ++y) {
      for (int x = std::max(0, cx - r); x <= std::min(width - 1, cx + r); ++x) {
        sum += Luminance(x, y);
        ++n;
      }
    }
    return n ? static_cast<float>(sum / n) : 0.0f;
  }
  int Count(int x0, int y0, int x1, int y1,
            const std::function<bool(const unsigned char*)>& test) const {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
    }
    return n;
  }
};

// Where the sample's camera puts a point of the room, in pixels from the top left.
struct Pixel {
  int x, y;
};
Pixel OnScreen(Vector3 world) {
  const Matrix4x4 vp =
      Matrix4x4::Perspective(Layout::kFieldOfView, static_cast<float>(kWidth) / kHeight, 0.05f,
                             50.0f) *
      Matrix4x4::View(Layout::kCameraPosition, Quaternion::Euler(Layout::kCameraPitch, 0, 0));
  const Vector3 ndc = vp.Project(world);
  return {static_cast<int>((ndc.x + 1) * 0.5f * kWidth),
          static_cast<int>((1 - ndc.y) * 0.5f * kHeight)};
}

class SampleSceneRender : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("restroom-render-" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }

  // An empty `quality` leaves the level to the game. The picture of the second frame: the room
  // stands still from the first (only the steam moves, and nothing here looks at it), and on the
  // software rasteriser every further frame at Ultra costs a tenth of a second.
  Picture Render(const std::string& quality) {
    const std::string name = quality.empty() ? "default" : quality;
    const fs::path png = dir / (name + ".png");
    const GameRun run =
        Game(dir, name, "xvfb-run -a -s \"-screen 0 1280x720x24\" env LIBGL_ALWAYS_SOFTWARE=1",
             "--sample --mute" + (quality.empty() ? std::string() : " --quality " + quality) +
                 " --frames 2 --screenshot " + png.string());
    EXPECT_EQ(run.status, 0) << run.output;
    outputs[name] = run.output;
    Picture image = Picture::Load(png);
    EXPECT_EQ(image.width, kWidth) << quality << ": no picture\n" << run.output;
    EXPECT_EQ(image.height, kHeight);
    return image;
  }

  fs::path dir;
  std::map<std::string, std::string> outputs;  // each run's log, by level
};

// One test renders both levels: xvfb-run's free-display search is not safe against another
// xvfb-run starting at the same moment, so the runs must not be split across parallel tests.
TEST_F(SampleSceneRender, ShowsTheRoomTheLabelTheLampThePicturesAndThePostPassAtUltra) {
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const Picture low = Render("Low");
  const Picture medium = Render("Medium");
  const Picture high = Render("High");
  const Picture ultra = Render("Ultra");
  const Picture unchosen = Render("");
  ASSERT_EQ(low.width, kWidth);
  ASSERT_EQ(medium.width, kWidth);
  ASSERT_EQ(high.width, kWidth);
  ASSERT_EQ(ultra.width, kWidth);

  {
    SCOPED_TRACE("on a software rasteriser the level is Low unless one is chosen, and it says so");
    const std::string line = "is a software rasteriser, so the quality level is Low";
    EXPECT_NE(outputs["default"].find(line), std::string::npos) << outputs["default"];
    EXPECT_EQ(outputs["High"].find(line), std::string::npos) << outputs["High"];
    ASSERT_EQ(unchosen.width, kWidth);
    // The picture is Low's (half resolution, no highlights), not High's.
    auto difference = [&](const Picture& a, const Picture& b) {
      double sum = 0;
      for (std::size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
      return sum / static_cast<double>(a.rgb.size());
    };
    // Low's sharp scale-up is close to High's filtered one, so the levels part by their light
    // (measured: 0.8 apart), and the unchosen picture is much nearer to Low's.
    const double fromLow = difference(unchosen, low), fromHigh = difference(unchosen, high);
    std::printf("unchosen: %.3f from Low, %.3f from High\n", fromLow, fromHigh);
    EXPECT_LT(fromLow, 0.25 * fromHigh);
    EXPECT_GT(fromHigh, 0.5);
  }
  {
    SCOPED_TRACE("the lamp's shadow map at High and Ultra: the ball shades the floor beside it");
    // The lamp, the ball's centre and this floor spot lie nearly on a line; the spot is in the
    // open as the camera sees it, clear of the ball's contact shadow.
    const Pixel shaded = OnScreen({0.0f, 0.0f, 0.65f});
    const Pixel open = OnScreen({0.3f, 0.0f, -0.3f});
    for (const auto& [name, image] : {std::pair{"High", &high}, std::pair{"Ultra", &ultra}}) {
      const float inShadow = image->MeanLuminance(shaded.x, shaded.y, 5);
      const float withoutMaps = medium.MeanLuminance(shaded.x, shaded.y, 5);
      EXPECT_LT(inShadow, 0.8f * withoutMaps)
          << name << ": " << inShadow << " against Medium's " << withoutMaps;
      EXPECT_NEAR(image->MeanLuminance(open.x, open.y, 5), medium.MeanLuminance(open.x, open.y, 5),
                  0.1f * medium.MeanLuminance(open.x, open.y, 5))
          << name << ": the open floor is lit alike";
    }
  }
  {
    SCOPED_TRACE("the ambient: no level leaves more than 5 % of the picture near black");
    for (const auto& [name, image] : {std::pair{"Low", &low}, std::pair{"Medium", &medium},
                                      std::pair{"High", &high}, std::pair{"Ultra", &ultra}}) {
      int black = 0;
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) black += image->Luminance(x, y) < 10.0f ? 1 : 0;
      }
      EXPECT_LE(black, kWidth * kHeight / 20) << name;
    }
  }
  {
    SCOPED_TRACE("Ultra's tone mapping keeps High's mid-tones: mean brightness within 15 %");
    const float meanHigh = high.MeanLuminance(kWidth / 2, kHeight / 2, kWidth);
    const float meanUltra = ultra.MeanLuminance(kWidth / 2, kHeight / 2, kWidth);
    EXPECT_NEAR(meanUltra / meanHigh, 1.0f, 0.15f) << meanHigh << " " << meanUltra;
    // A mid-grey wall spot away from the vignette and the bloom.
    const Pixel wall = OnScreen({0.0f, 1.0f, 3.99f});
    EXPECT_NEAR(ultra.MeanLuminance(wall.x, wall.y, 6), high.MeanLuminance(wall.x, wall.y, 6),
                0.1f * high.MeanLuminance(wall.x, wall.y, 6));
  }
  {
    SCOPED_TRACE("the poster from the texture library: its red band above cream paper");
    const Vector3 c = Layout::kPosterCentre;
    const float w = Layout::kPosterWidth, h = Layout::kPosterHeight;
    // Texture coordinates (u right, v up) on the poster to the screen.
    auto at = [&](float u, float v) {
      return OnScreen({c.x + (u - 0.5f) * w, c.y + (v - 0.5f) * h, c.z});
    };
    const Pixel band = at(0.5f, 0.885f);
    const Pixel paper = at(0.15f, 0.15f);
    for (const Picture* image : {&low, &high}) {
      const unsigned char* r = image->At(band.x, band.y);
      EXPECT_GT(r[0], r[1] + 40) << "band " << int(r[0]) << "," << int(r[1]) << "," << int(r[2]);
      EXPECT_GT(r[0], r[2] + 40);
      const unsigned char* p = image->At(paper.x, paper.y);
      EXPECT_GT(p[0] + p[1], 2 * r[1] + 120) << "paper " << int(p[0]) << "," << int(p[1]);
      EXPECT_GE(p[0] + 4, p[2]);  // cream, not the blue-grey tiles
    }
  }
  {
    SCOPED_TRACE("the UI image: the code's top left finder square, dark centre, light ring");
    const float module = Layout::kIconSize / static_cast<float>(Layout::kCodeModules + 4);
    // Module (mx, my) of the code, counted from its top left, past the two-module border.
    auto at = [&](float mx, float my) {
      return Pixel{static_cast<int>(Layout::kIconLeft + (mx + 2.5f) * module),
                   static_cast<int>(Layout::kIconTop + (my + 2.5f) * module)};
    };
    for (const Picture* image : {&low, &ultra}) {
      const Pixel centre = at(3, 3), ring = at(1, 3), edge = at(0, 3), border = at(-1.5f, 3);
      EXPECT_LT(image->MeanLuminance(centre.x, centre.y, 1), 40.0f);
      EXPECT_GT(image->MeanLuminance(ring.x, ring.y, 1), 215.0f);
      EXPECT_LT(image->MeanLuminance(edge.x, edge.y, 1), 40.0f);
      EXPECT_GT(image->MeanLuminance(border.x, border.y, 1), 215.0f);
      // The other two finders, mirrored: centres dark.
      const Pixel right = at(Layout::kCodeModules - 4, 3);
      const Pixel bottom = at(3, Layout::kCodeModules - 4);
      EXPECT_LT(image->MeanLuminance(right.x, right.y, 1), 40.0f);
      EXPECT_LT(image->MeanLuminance(bottom.x, bottom.y, 1), 40.0f);
    }
  }

  {
    SCOPED_TRACE("not blank: the room has light and dark parts");
    // Dark, not black: the ambient keeps the grout and the unlit sides above near-black.
    const int dark = medium.Count(0, 0, kWidth, kHeight,
                                  [](const unsigned char* p) { return p[0] + p[1] + p[2] < 150; });
    const int lit = medium.Count(0, 0, kWidth, kHeight,
                                 [](const unsigned char* p) { return p[0] + p[1] + p[2] > 300; });
    EXPECT_GT(dark, kWidth * kHeight / 50);
    EXPECT_GT(lit, kWidth * kHeight / 50);
  }
  {
    SCOPED_TRACE("the label: white text on its dark panel, where the layout puts it");
    const int x0 = static_cast<int>(Layout::kLabelLeft), y0 = static_cast<int>(Layout::kLabelTop);
    const int x1 = x0 + static_cast<int>(Layout::kLabelWidth);
    const int y1 = y0 + static_cast<int>(Layout::kLabelHeight);
    auto panel = [](const unsigned char* p) { return p[2] > p[0] + 8 && p[0] < 40 && p[1] < 45; };
    auto white = [](const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
    const int area = (x1 - x0) * (y1 - y0);
    EXPECT_GT(medium.Count(x0, y0, x1, y1, panel), area / 3);
    EXPECT_GT(medium.Count(x0, y0, x1, y1, white), area / 40);
    // The coloured run: yellow text inside the label.
    auto yellow = [](const unsigned char* p) { return p[0] > 200 && p[1] > 150 && p[2] < 120; };
    EXPECT_GT(medium.Count(x0, y0, x1, y1, yellow), 50);
    // Just below the panel there is no panel.
    EXPECT_LT(medium.Count(x0, y1 + 8, x1, y1 + 8 + (y1 - y0), panel), area / 50);
  }
  {
    SCOPED_TRACE("the lamp lights the wall beside it, not the far wall");
    const Vector3 lamp = Layout::kLampPosition;
    const Pixel nearWall = OnScreen({-2.99f, lamp.y - 0.3f, lamp.z});
    const Pixel farWall = OnScreen({2.99f, lamp.y - 0.3f, lamp.z});
    const Pixel nearFloor = OnScreen({lamp.x, 0.0f, lamp.z});
    const Pixel farFloor = OnScreen({-lamp.x + 1.0f, 0.0f, lamp.z});
    EXPECT_GT(medium.MeanLuminance(nearWall.x, nearWall.y, 10),
              2.0f * medium.MeanLuminance(farWall.x, farWall.y, 10) + 10.0f);
    EXPECT_GT(medium.MeanLuminance(nearFloor.x, nearFloor.y, 10),
              1.5f * medium.MeanLuminance(farFloor.x, farFloor.y, 10) + 5.0f);
  }
  {
    SCOPED_TRACE("Ultra differs: the bulb blooms and the corners darken");
    double difference = 0;
    for (std::size_t i = 0; i < medium.rgb.size(); ++i) {
      difference += std::abs(static_cast<int>(medium.rgb[i]) - static_cast<int>(ultra.rgb[i]));
    }
    EXPECT_GT(difference / static_cast<double>(medium.rgb.size()), 2.0);
    // Just outside the bulb's disc: only the bloom lights it.
    const Pixel bulb = OnScreen(Layout::kLampPosition);
    EXPECT_GT(ultra.MeanLuminance(bulb.x + 18, bulb.y, 3),
              medium.MeanLuminance(bulb.x + 18, bulb.y, 3) + 15.0f);
    const Pixel corner{kWidth - 40, kHeight - 40};
    EXPECT_LT(ultra.MeanLuminance(corner.x, corner.y, 30),
              medium.MeanLuminance(corner.x, corner.y, 30));
  }
}

TEST(DesktopStart, WithoutADisplayFailsAndNamesHeadless) {
  const fs::path dir = fs::temp_directory_path();
  const GameRun run =
      Game(dir, "restroom-no-display-" + std::to_string(getpid()),
           "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "--sample --mute");
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
  fs::remove(dir / ("restroom-no-display-" + std::to_string(getpid()) + ".log"));
}

TEST(DesktopStart, HeadlessRunsTheSampleWithoutAWindow) {
  const fs::path dir = fs::temp_directory_path();
  const std::string name = "restroom-headless-" + std::to_string(getpid());
  const GameRun run =
      Game(dir, name, "env -u DISPLAY -u WAYLAND_DISPLAY", "--sample --headless --frames 20");
  EXPECT_EQ(run.status, 0) << run.output;
  fs::remove(dir / (name + ".log"));
}

}  // namespace

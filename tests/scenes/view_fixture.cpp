/*
 * Renders the game scene for tests and compares or stores the pictures. RunRendered starts the
 * same test again as a child on a virtual display; in that child Open builds the scene, OpenCamera
 * makes the window and renderer once, and Shoot gathers the active scene, draws it and reads the
 * pixels back as a Picture. The comparing and writing helpers work on plain RGB arrays and need no
 * window. The fixture keeps the window size, so a new size drops the scene and then the camera,
 * which is made again when next needed.
 */
#include "tests/scenes/view_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "controller/move/orvik_player_rotation.h"
#include "engine/core/platform.h"
#include "engine/desktop/font_atlas.h"
#include "engine/desktop/render_frame.h"
#include "engine/desktop/renderer.h"
#include "engine/desktop/scene_view.h"
#include "engine/desktop/screenshot.h"
#include "engine/desktop/window.h"
#include "scenes/game/game_layout.h"
#include "scenes/game/game_scene.h"
#include "scenes/route/lap_route.h"
#include "tests/support/files.h"

namespace scenes_testing {
namespace {

namespace fs = std::filesystem;

// RunRendered sets this for the child. Its presence alone, whatever the value, marks a process as
// the child and stops it from starting another.
constexpr const char* kChildVariable = "RESTROOM_SCENES_VIEW_CHILD";
// The desktop backend's glyph size, so that signs read as they do in the game.
constexpr int kAtlasPixelSize = 48;

// Writes `text` in white on a dark strip at the top left of the RGBA image's tile at (ox, oy).
void Label(const engine::desktop::FontAtlas& font, const std::string& text, int ox, int oy,
           int tileWidth, int stride, std::vector<std::uint8_t>& rgba) {
  using engine::desktop::FontFace;
  const auto& metrics = font.Metrics(FontFace::kBold);
  const int strip = static_cast<int>(metrics.lineHeight) + 2;
  // Clips to the tile's strip, so a long name is cut at the tile's edge instead of running into
  // its neighbour. Alpha is left as it was.
  auto blend = [&](int x, int y, int value, float coverage) {
    if (x < ox || x >= ox + tileWidth || y < oy || y >= oy + strip) return;
    const std::size_t at = (static_cast<std::size_t>(y) * stride + x) * 4;
    for (int k = 0; k < 3; ++k) {
      // A weighted mix with the fraction dropped: a channel of 101 under black at 0.6 becomes 40.
      rgba[at + k] = static_cast<std::uint8_t>(rgba[at + k] * (1 - coverage) + value * coverage);
    }
  };
  for (int y = oy; y < oy + strip; ++y) {
    for (int x = ox; x < ox + tileWidth; ++x) blend(x, y, 0, 0.6f);
  }
  float pen = static_cast<float>(ox + 3);
  const int baseline = oy + 1 + static_cast<int>(metrics.ascender);
  for (char ch : text) {
    const auto* g = font.Find(FontFace::kBold, static_cast<char32_t>(ch));
    if (!g) g = &font.Fallback(FontFace::kBold);
    // The glyph's u0 and v0 are fractions of the atlas; adding a half rounds to the nearest texel,
    // so a product of 36.9999 gives 37 and not 36.
    const int ax = static_cast<int>(g->u0 * font.Width() + 0.5f);
    const int ay = static_cast<int>(g->v0 * font.Height() + 0.5f);
    for (int row = 0; row < g->height; ++row) {
      for (int col = 0; col < g->width; ++col) {
        const int value =
            font.Pixels()[static_cast<std::size_t>(ay + row) * font.Width() + ax + col];
        // y grows downwards while bearingY is measured up from the baseline, hence the
        // subtraction.
        blend(static_cast<int>(pen) + g->bearingX + col, baseline - g->bearingY + row, 255,
              value / 255.0f);
      }
    }
    // The pen stays a float so that fractional advances add up; it is cut to whole pixels only
    // when drawing.
    pen += g->advance;
  }
}

}  // namespace

// An empty or mismatched pair scores the maximum, so a failed shot never passes for an equal
// picture, and the division never meets a zero size.
double MeanDifference(const Picture& a, const Picture& b) {
  if (a.rgb.empty() || a.rgb.size() != b.rgb.size()) return 255.0;
  double sum = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) sum += std::abs(int(a.rgb[i]) - int(b.rgb[i]));
  return sum / static_cast<double>(a.rgb.size());
}

// A pixel counts once however many of its channels differ, and the limit itself is still
// tolerated: at 24, a difference of 24 is ignored and 25 counts. Pictures whose byte counts differ
// give the whole pixel count of `a`.
int ChangedPixels(const Picture& a, const Picture& b, int tolerance) {
  if (a.rgb.empty() || a.rgb.size() != b.rgb.size()) return a.width * a.height;
  int changed = 0;
  for (std::size_t i = 0; i + 2 < a.rgb.size(); i += 3) {
    bool differs = false;
    for (std::size_t c = 0; c < 3; ++c)
      differs = differs || std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])) > tolerance;
    changed += differs ? 1 : 0;
  }
  return changed;
}

// The first picture sets the tile size for the whole sheet. `columns` and `shrink` are divisors
// and must be above zero.
void WriteContactSheet(const std::string& path,
                       const std::vector<std::pair<std::string, Picture>>& sheet, int columns,
                       int shrink) {
  if (sheet.empty()) return;
  const int w = sheet.front().second.width / shrink, h = sheet.front().second.height / shrink;
  const int count = static_cast<int>(sheet.size());
  // Rounds up: 7 pictures in 3 columns need (7 + 2) / 3 = 3 rows.
  const int rows = (count + columns - 1) / columns;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * columns * h * rows * 4), 0);
  std::ofstream legend(path + ".txt");
  std::string error;
  const auto font = engine::desktop::FontAtlas::Build("", 12, &error);
  // Without a font the test fails, but the sheet is still written, only unlabelled.
  EXPECT_NE(font, nullptr) << error;
  for (int i = 0; i < count; ++i) {
    const Picture& p = sheet[static_cast<std::size_t>(i)].second;
    const std::string& name = sheet[static_cast<std::size_t>(i)].first;
    const int ox = (i % columns) * w, oy = (i / columns) * h;
    legend << "row " << i / columns + 1 << ", column " << i % columns + 1 << ": " << name << "\n";
    // A picture of another size keeps its place and its legend entry, but its tile stays
    // transparent.
    if (p.width / shrink != w || p.height / shrink != h) continue;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // Takes one pixel of each `shrink` x `shrink` block without averaging: at 4, tile pixel
        // (10, 5) comes from (40, 20).
        const std::size_t from = (static_cast<std::size_t>(shrink * y) * p.width + shrink * x) * 3;
        const std::size_t to = (static_cast<std::size_t>(oy + y) * w * columns + ox + x) * 4;
        for (int k = 0; k < 3; ++k) rgba[to + k] = p.rgb[from + k];
        rgba[to + 3] = 255;
      }
    }
    if (font) Label(*font, name, ox, oy, w, w * columns, rgba);
  }
  EXPECT_TRUE(engine::desktop::WritePng(path, w * columns, h * rows, rgba, &error)) << error;
}

std::optional<std::string> PicturePath(const std::string& fileName) {
  const char* folder = std::getenv("RESTROOM_PICTURES");
  if (!folder || !*folder) return std::nullopt;
  return (std::filesystem::path(folder) / fileName).string();
}

void KeepPicture(const Picture& picture, const std::string& fileName) {
  const std::optional<std::string> path = PicturePath(fileName);
  if (!path || picture.rgb.empty()) return;
  std::vector<std::uint8_t> rgba;
  rgba.reserve(picture.rgb.size() / 3 * 4);
  for (std::size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
    rgba.insert(rgba.end(), {picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2], 255});
  }
  std::string error;
  EXPECT_TRUE(engine::desktop::WritePng(*path, picture.width, picture.height, rgba, &error))
      << error;
}

// The window and the game's renderer, opened once for the whole test: what the desktop backend
// does each frame (gather the scene, render it at the quality level it would pick), done only
// for the frames a test photographs.
struct ViewTest::Camera {
  // Members are destroyed in reverse order, so the renderer goes before the window and the atlas
  // it was made with. Keep this order.
  std::unique_ptr<engine::desktop::FontAtlas> atlas;
  std::unique_ptr<engine::desktop::Window> window;
  std::unique_ptr<engine::desktop::Renderer> renderer;
  engine::desktop::SceneView view;
  engine::desktop::RenderFrame frame;
  bool software = false;
};

LoopSpots LoopMoveSpots() {
  using L = GameLayout;
  const float r = L::kCapsuleRadius;
  const float half = L::kTriggerThickness * 0.5f;
  // The capsule's centre stops half the trigger's thickness plus its own radius short of the
  // trigger's centre: below it on the run for the next trigger, above it for the previous one.
  const engine::Vector3 atNext = L::InExit(L::kCorridor.OnRun(L::kNextTriggerX - half - r));
  const engine::Vector3 atPrevious =
      L::InEntrance(L::kCorridor.OnRun(L::kPreviousTriggerX + half + r));
  const engine::Vector3 m = L::EntranceMiddle();
  // A half-turn about m sends p to 2m - p: with m.x = 5 and p.x = 3 the result is 7.
  return {atNext, atPrevious, {2 * m.x - atPrevious.x, 0, 2 * m.z - atPrevious.z}};
}

// Defined here and not in the header, because Camera is a complete type only in this file.
ViewTest::ViewTest() = default;
ViewTest::~ViewTest() {
  // The scene goes before the renderer that holds its meshes' buffers.
  engine::SceneManager::Reset();
}

bool ViewTest::CanRender() {
  return std::getenv(kChildVariable) || testing_support::OnPath("xvfb-run");
}

// The test body must stop when this answers false: the child has then already run it.
bool ViewTest::RunRendered() {
  if (std::getenv(kChildVariable)) return true;
  char self[4096] = {};
  // readlink writes no terminator; the zeroed buffer and the byte held back supply it.
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  EXPECT_GT(n, 0);
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string(info->test_suite_name()) + "." + info->name();
  const fs::path log = fs::temp_directory_path() / ("restroom-" + std::to_string(getpid()) + "-" +
                                                    info->test_suite_name() + ".log");
  // `-a` lets xvfb-run find a free display number, and leak detection is off so that leak reports
  // do not fail the run.
  const std::string command = std::string("xvfb-run -a -s \"-screen 0 2560x1440x24\" env ") +
                              kChildVariable +
                              "=1 LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 " + self +
                              " --gtest_filter=" + filter + " > " + log.string() + " 2>&1";
  const int raw = std::system(command.c_str());
  // A child ended by a signal has no exit status, so WIFEXITED is asked first.
  const bool passed = WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
  EXPECT_TRUE(passed) << "the rendered run failed; its output is in " << log.string();
  // Kept only to be read after a failure; a passing run's would pile up in the temporary folder.
  if (passed) fs::remove(log);
  return false;
}

void ViewTest::Open(engine::Vector3 feet, float yaw,
                    const std::function<void(GameManager&)>& configure) {
  engine::SceneManager::ClearBuild();
  engine::SceneManager::AddToBuild("Home", [](engine::Scene&) {});
  // The builder runs later, when the scene loads, so it captures its arguments by value.
  engine::SceneManager::AddToBuild("Game", [feet, yaw, configure](engine::Scene& scene) {
    BuildGameScene(scene);
    engine::GameObject* player = scene.Find("Player");
    player->transform().SetPosition(feet);
    player->transform().SetEulerAngles({0, yaw, 0});
    if (configure) {
      for (GameManager* game : scene.FindObjectsByType<GameManager>()) configure(*game);
    }
  });
  // Must come before LoadGame, since it may lower the default quality level that scenes read as
  // they wake.
  OpenCamera();
  // As the backend leaves them once its window is open.
  engine::Application::SetPlatform(engine::RuntimePlatform::kDesktop);
  engine::Screen::SetSize(_width, _height);
  engine::Screen::SetOrientation(engine::ScreenOrientation::kLandscapeLeft);
  LoadGame();
  Tick(3);
}

// Each step runs only if the one before it succeeded, so the single check on the renderer covers
// them all. `_camera` is set only on success; after a failure the next call tries again.
bool ViewTest::OpenCamera() {
  using namespace engine::desktop;
  if (_camera) return true;
  auto camera = std::make_unique<Camera>();
  std::string error;
  camera->atlas = FontAtlas::Build("", kAtlasPixelSize, &error);
  if (camera->atlas) {
    WindowOptions options;
    options.width = _width;
    options.height = _height;
    camera->window = Window::Open(options, &error);
  }
  if (camera->window) camera->renderer = Renderer::Create(*camera->atlas, &error);
  if (!camera->renderer) {
    ADD_FAILURE() << error;
    return false;
  }
  // As the backend does, before any scene wakes and reads the level.
  camera->software = IsSoftwareRenderer(camera->window->RendererName());
  if (camera->software) engine::QualitySettings::SetDefaultQualityLevel(0);
  _camera = std::move(camera);
  return true;
}

// Gives an empty Picture when the camera cannot be opened.
Picture ViewTest::Shoot(bool screenUi) {
  using namespace engine::desktop;
  if (!OpenCamera()) return {};
  Camera& c = *_camera;
  c.window->PollEvents([](const SDL_Event&) {});
  const int w = c.window->Width(), h = c.window->Height();
  c.view.Gather(engine::SceneManager::GetActiveScene(), *c.atlas, h, c.frame);
  // Has to fall between Gather, which fills the frame, and Render, which draws it.
  if (!screenUi) c.frame.screenUi.clear();
  c.renderer->Render(c.frame, w, h,
                     QualityProfileFor(engine::QualitySettings::GetQualityLevel(), c.software));
  // Read back, never shown: presenting would only copy the frame to the virtual display.
  const std::vector<std::uint8_t> rgba = c.renderer->ReadPixels(w, h);
  Picture picture;
  picture.width = w;
  picture.height = h;
  picture.rgb.resize(static_cast<std::size_t>(w) * h * 3);
  // Bounded by both arrays, so a short read leaves the remaining pixels black.
  for (std::size_t i = 0, j = 0; i + 3 < rgba.size() && j + 2 < picture.rgb.size();
       i += 4, j += 3) {
    picture.rgb[j] = rgba[i];
    picture.rgb[j + 1] = rgba[i + 1];
    picture.rgb[j + 2] = rgba[i + 2];
  }
  return picture;
}

void ViewTest::UseWindowSize(int width, int height) {
  engine::Screen::SetSize(width, height);
  if (width == _width && height == _height) return;
  // The scene goes before the renderer that holds its meshes' buffers.
  engine::SceneManager::Reset();
  _camera.reset();
  _width = width;
  _height = height;
}

// A stored camera always has a renderer, so only `_camera` needs checking; without one the stats
// are default values.
engine::desktop::RenderStats ViewTest::LastStats() const {
  return _camera ? _camera->renderer->Stats() : engine::desktop::RenderStats{};
}

Picture ViewTest::View(engine::Vector3 feet, float yaw,
                       const std::function<void(GameManager&)>& configure) {
  Open(feet, yaw, configure);
  return Shoot();
}

void ViewTest::TurnTo(float yaw) {
  using scenes::LapRoute;
  Player* player = PlayerObject().GetComponent<Player>();
  auto off = [&] { return LapRoute::Wrap(yaw - player->playerRotation->GetRotation()); };
  // The mouse axis is smoothed, so motion keeps arriving for a few frames after the hand stops:
  // the hand closes a third of what is left each frame, and stops once the heading has settled.
  for (int i = 0, still = 0; i < 240 && still < 10; ++i) {
    const float left = off();
    // Ten frames in a row within 0.5 end the loop; one frame outside restarts the count and moves
    // the mouse again. With 90 left, the first motion asks for 30.
    still = std::fabs(left) < 0.5f ? still + 1 : 0;
    if (still == 0) systems.Input().MoveMouseBy({LapRoute::TurnPixels(0.0f, left / 3.0f), 0});
    Tick();
  }
  EXPECT_LT(std::fabs(off()), 1.0f) << "the body did not turn to " << yaw;
}

}  // namespace scenes_testing

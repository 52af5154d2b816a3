// The renderer itself, on a real OpenGL context: the test starts itself again under xvfb-run
// with Mesa's software renderer, and that child opens a window and draws a corridor of twelve
// lamps at every quality level, counting what the renderer reports, and the screen's quads.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/desktop/font_atlas.h"
#include "engine/desktop/renderer.h"
#include "engine/desktop/window.h"
#include "engine/media/primitives.h"
#include "tests/support/counting_new.h"
#include "tests/support/files.h"

namespace {

using namespace engine::desktop;
using engine::Matrix4x4;
using engine::Mesh;
using engine::Primitives;
using testing_support::OnPath;

constexpr const char* kChildVariable = "RESTROOM_RENDERER_CHILD";

// Twelve 2 m floor tiles along z, a lamp of 3 m reach above each, the camera at the first.
RenderFrame Corridor(const Mesh& tile, int lamps, float range = 3.0f) {
  RenderFrame frame;
  for (int i = 0; i < 12; ++i) {
    DrawItem draw;
    draw.meshId = 1;
    draw.mesh = &tile;
    draw.indexCount = tile.Indices().size();
    draw.model = Matrix4x4::Translation({0.0f, 0.0f, 2.0f * static_cast<float>(i)});
    frame.draws.push_back(draw);
  }
  for (int i = 0; i < lamps; ++i) {
    LightItem lamp;
    lamp.position = {0.0f, 2.8f, 24.0f * static_cast<float>(i) / static_cast<float>(lamps)};
    lamp.range = range;
    lamp.intensity = 2.0f;
    frame.lights.push_back(lamp);
  }
  // Far enough back that every tile is in view: the renderer leaves out what is not.
  frame.camera.position = {0.0f, 1.6f, -4.0f};
  frame.camera.postProcess = false;
  return frame;
}

// The blob darkens the floor under it by about its strength and leaves the rest alone.
void CheckContactShadow(Renderer& renderer, const Mesh& tile) {
  RenderFrame frame = Corridor(tile, 12);
  frame.camera.position = {0.0f, 3.0f, 0.0f};
  frame.camera.rotation = engine::Quaternion::Euler(90.0f, 0.0f, 0.0f);  // straight down
  constexpr int kSize = 200;
  auto luminance = [&](int x, int y) {
    const auto pixels = renderer.ReadPixels(kSize, kSize);
    const std::size_t i = (static_cast<std::size_t>(y) * kSize + x) * 4;
    return 0.2126f * pixels[i] + 0.7152f * pixels[i + 1] + 0.0722f * pixels[i + 2];
  };
  renderer.Render(frame, kSize, kSize, QualityProfileFor(0));
  const float centreLit = luminance(kSize / 2, kSize / 2);
  const float edgeLit = luminance(10, kSize / 2);
  frame.contactShadows.push_back({{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, 0.8f});
  renderer.Render(frame, kSize, kSize, QualityProfileFor(0));
  EXPECT_EQ(renderer.Stats().contactShadows, 1);
  EXPECT_GT(centreLit, 40.0f) << "the floor is lit";
  EXPECT_LT(luminance(kSize / 2, kSize / 2), 0.5f * centreLit) << "under the blob";
  EXPECT_NEAR(luminance(10, kSize / 2), edgeLit, 1.0f) << "away from it";
}

// The screen's quads in one batch, a picture between two solid ones: each solid quad shows its
// colour whatever coordinates it came with, the picture its texture, and the one after it is
// solid again.
void CheckScreenQuads(Renderer& renderer) {
  RenderFrame frame;
  frame.camera.postProcess = false;
  frame.camera.background = engine::Color::Black();
  TextureImage green;
  green.width = green.height = 2;
  green.rgba = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
  auto quad = [](float left, engine::Color color) {
    ScreenQuad q;
    q.corners = {engine::Vector2{left, 10}, {left + 50, 10}, {left + 50, 40}, {left, 40}};
    q.color = color;
    return q;
  };
  frame.screenUi.push_back(quad(10, {1.0f, 0.0f, 0.0f, 1.0f}));
  ScreenQuad picture = quad(80, engine::Color::White());
  picture.u1 = picture.v1 = 1.0f;
  picture.textureId = 7;
  picture.texture = &green;
  frame.screenUi.push_back(picture);
  ScreenQuad blue = quad(150, {0.0f, 0.0f, 1.0f, 1.0f});
  blue.u0 = blue.u1 = blue.v0 = blue.v1 = 0.9f;  // far from the atlas' white texels
  frame.screenUi.push_back(blue);
  renderer.Render(frame, 320, 180, QualityProfileFor(0));
  const auto pixels = renderer.ReadPixels(320, 180);
  auto at = [&](int x, int y) { return &pixels[(static_cast<std::size_t>(y) * 320 + x) * 4]; };
  const struct {
    int x;
    int channel;
  } cases[] = {{35, 0}, {105, 1}, {175, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    const std::uint8_t* p = at(c.x, 25);
    for (int channel = 0; channel < 3; ++channel) {
      if (channel == c.channel) {
        EXPECT_GT(int{p[channel]}, 240);
      } else {
        EXPECT_LT(int{p[channel]}, 15);
      }
    }
  }
  EXPECT_LT(at(65, 25)[0] + at(65, 25)[1] + at(65, 25)[2], 15) << "between the quads";
}

// What was drawn a moment ago, drawn again: once the renderer's lists have their size, a frame
// allocates nothing, at every level (shadow maps, see-through surfaces, blobs, particles, the
// screen's quads and, at the top level, post-processing).
void CheckSteadyFrameAllocatesNothing(Renderer& renderer, const Mesh& tile) {
  RenderFrame frame = Corridor(tile, 12);
  frame.lights[0].shadows = LightItem::Shadows::kSoft;
  frame.draws[3].material.transparent = true;
  frame.draws[3].material.color.a = 0.5f;
  frame.contactShadows.push_back({{0.0f, 0.0f, 2.0f}, {1.0f, 1.0f}, 0.6f});
  frame.particles.push_back({{0.0f, 1.0f, 3.0f}, 0.2f, engine::Color::White()});
  ScreenQuad quad;
  quad.corners = {engine::Vector2{10, 10}, {60, 10}, {60, 40}, {10, 40}};
  quad.color = {1.0f, 0.2f, 0.2f, 0.8f};
  frame.screenUi.push_back(quad);
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE(level);
    frame.camera.postProcess = level == 3;
    for (int i = 0; i < 3; ++i) renderer.Render(frame, 320, 180, QualityProfileFor(level));
    const std::int64_t before = counting_new::OnThisThread();
    renderer.Render(frame, 320, 180, QualityProfileFor(level));
    EXPECT_EQ(counting_new::OnThisThread() - before, 0);
    EXPECT_EQ(renderer.Stats().draws, 12u);
  }
}

// The depth pre-pass takes what can hide much: a wall across the view, not the small tiles
// beyond it. On a software rasteriser the queued draws go to the driver every sixteen mesh
// draws (the pre-pass's, then the lit ones); when and how often changes nothing drawn.
void CheckDepthPassAndHandOvers(Renderer& renderer, const Mesh& tile) {
  RenderFrame frame = Corridor(tile, 12);
  // Forty tiles of as many colours, so no two share a batch, and a wall of its own colour.
  frame.draws.clear();
  for (int i = 0; i < 40; ++i) {
    DrawItem draw;
    draw.meshId = 1;
    draw.mesh = &tile;
    draw.indexCount = tile.Indices().size();
    draw.model = Matrix4x4::Translation(
        {2.0f * static_cast<float>(i % 4) - 3.0f, 0.0f, 2.0f * static_cast<float>(i / 4)});
    draw.material.color = {0.3f + 0.0125f * static_cast<float>(i), 0.5f, 0.4f, 1.0f};
    frame.draws.push_back(draw);
  }
  DrawItem wall = frame.draws.front();
  wall.model = Matrix4x4::TRS({0.0f, 1.0f, 1.0f}, engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f),
                              {3.0f, 1.0f, 3.0f});
  wall.material.color = {0.9f, 0.9f, 0.9f, 1.0f};
  frame.draws.push_back(wall);
  constexpr int kSize = 160;
  renderer.Render(frame, kSize, kSize, QualityProfileFor(0));
  const RenderStats stats = renderer.Stats();
  EXPECT_EQ(stats.drawCalls, 41u);
  EXPECT_EQ(stats.depthDraws, 1u) << "the wall alone: the nearest tile is 3.4 m off";
  EXPECT_EQ(stats.handOvers,
            static_cast<int>(stats.depthDraws + stats.drawCalls) / Renderer::kDrawsPerHandOver);
  const auto handedEverySixteen = renderer.ReadPixels(kSize, kSize);
  renderer.SetDrawsPerHandOver(0);
  renderer.Render(frame, kSize, kSize, QualityProfileFor(0));
  EXPECT_EQ(renderer.Stats().handOvers, 0);
  const auto neverHanded = renderer.ReadPixels(kSize, kSize);
  renderer.SetDrawsPerHandOver(1);
  renderer.Render(frame, kSize, kSize, QualityProfileFor(0));
  EXPECT_EQ(renderer.Stats().handOvers, static_cast<int>(stats.depthDraws + stats.drawCalls));
  EXPECT_TRUE(renderer.ReadPixels(kSize, kSize) == neverHanded) << "handed over after each draw";
  EXPECT_TRUE(handedEverySixteen == neverHanded);
  renderer.SetDrawsPerHandOver(Renderer::kDrawsPerHandOver);
}

// What the child checks; failures make its exit status non-zero.
void CheckOnScreen() {
  std::string error;
  auto atlas = FontAtlas::Build("", 16, &error);
  ASSERT_TRUE(atlas) << error;
  auto window = Window::Open({}, &error);
  ASSERT_TRUE(window) << error;
  auto renderer = Renderer::Create(*atlas, &error);
  ASSERT_TRUE(renderer) << error;
  const Mesh tile = Primitives::Plane(2.0f, 2.0f, 1);
  const RenderFrame twelve = Corridor(tile, 12);
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE(level);
    const QualityProfile quality = QualityProfileFor(level);
    renderer->Render(twelve, 320, 180, quality);
    const RenderStats stats = renderer->Stats();
    EXPECT_EQ(stats.draws, 12u);
    EXPECT_GE(stats.mostLightsOnADraw, 1);
    EXPECT_LE(stats.mostLightsOnADraw, quality.maxLights);
    EXPECT_LE(stats.mostLightsOnADraw, level == 0 ? 4 : 8);
    // Each tile pays for the few lamps over it, not for all twelve.
    EXPECT_LE(stats.lightsShaded, 12u * 3u);
    // Every tile is lit by some lamp, the far end too.
    EXPECT_GE(stats.lightsShaded, 12u);
  }
  // Lamps that all reach everything: the limit is what holds them back.
  const RenderFrame wide = Corridor(tile, 12, 60.0f);
  for (int level = 0; level < 4; ++level) {
    SCOPED_TRACE(level);
    renderer->Render(wide, 320, 180, QualityProfileFor(level));
    EXPECT_EQ(renderer->Stats().mostLightsOnADraw, level == 0 ? 4 : 8);
    EXPECT_EQ(renderer->Stats().lightsShaded, 12u * (level == 0 ? 4u : 8u));
  }
  CheckContactShadow(*renderer, tile);
  // A lamp that asks for shadows gets its map at High and Ultra only.
  RenderFrame shadowed = Corridor(tile, 12);
  shadowed.lights[0].shadows = LightItem::Shadows::kSoft;
  shadowed.lights[5].shadows = LightItem::Shadows::kHard;
  for (int level = 0; level < 4; ++level) {
    renderer->Render(shadowed, 320, 180, QualityProfileFor(level));
    EXPECT_EQ(renderer->Stats().shadowMaps, level >= 2 ? 2 : 0) << level;
  }
  // A still room keeps its maps; a caster that moves has its light's map drawn again.
  renderer->Render(shadowed, 320, 180, QualityProfileFor(3));
  EXPECT_EQ(renderer->Stats().shadowMaps, 2);
  EXPECT_EQ(renderer->Stats().shadowMapsDrawn, 0);
  shadowed.draws[5].model = Matrix4x4::Translation({0.0f, 0.5f, 10.0f});
  renderer->Render(shadowed, 320, 180, QualityProfileFor(3));
  EXPECT_EQ(renderer->Stats().shadowMapsDrawn, 1) << "lamp 5's, not lamp 0's";
  CheckScreenQuads(*renderer);
  CheckSteadyFrameAllocatesNothing(*renderer, tile);
  CheckDepthPassAndHandOvers(*renderer, tile);
}

TEST(RendererOnScreen, TwelveLampsShadeEachObjectWithAtMostItsLimitAndBlobsDarkenTheFloor) {
  if (std::getenv(kChildVariable)) {
    CheckOnScreen();
    return;
  }
  if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string log =
      testing::TempDir() + "renderer-lights-" + std::to_string(getpid()) + ".log";
  // Its own first display number, so it never races the sample scene's run for one.
  const std::string command = "xvfb-run -a -n 140 -s \"-screen 0 640x360x24\" env " +
                              std::string(kChildVariable) +
                              "=1 LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0 " + self +
                              " --gtest_filter=RendererOnScreen.* >" + log + " 2>&1";
  const int status = std::system(command.c_str());
  std::string output;
  if (FILE* f = std::fopen(log.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) output.append(buffer, n);
    std::fclose(f);
  }
  EXPECT_EQ(status, 0) << output;
  EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
  std::remove(log.c_str());
}

}  // namespace

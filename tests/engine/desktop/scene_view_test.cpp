#include "engine/desktop/scene_view.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/platform.h"
#include "engine/desktop/procedural_texture.h"
#include "engine/desktop/sample_scene.h"
#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "engine/media/media_system.h"
#include "engine/media/primitives.h"
#include "engine/media/renderer.h"
#include "engine/ui/canvas_group.h"
#include "tests/support/case_name.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;
using namespace engine::desktop;
using Layout = SampleSceneLayout;

// The sample scene read without a GPU: what the renderer would be handed.
class SampleSceneView : public testing_support::EngineTest {
 protected:
  SampleSceneView() {
    Screen::SetSize(1280, 720);
    runtime.AddSystem(media);
    std::string error;
    atlas = FontAtlas::Build("", 32, &error);
    EXPECT_NE(atlas, nullptr) << error;
    LoadScene(Layout::kName, BuildSampleScene);
  }

  const RenderFrame& Gather() {
    view.Gather(ActiveScene(), *atlas, 720, frame);
    return frame;
  }

  MediaSystem media;
  std::unique_ptr<FontAtlas> atlas;
  SceneView view;
  RenderFrame frame;
};

TEST_F(SampleSceneView, TheMainCameraLampAndSurfacesAreHandedOver) {
  Tick();
  const RenderFrame& f = Gather();
  EXPECT_TRUE(Vector3::ApproxEqual(f.camera.position, Layout::kCameraPosition));
  EXPECT_FLOAT_EQ(f.camera.fieldOfView, Layout::kFieldOfView);
  ASSERT_EQ(f.lights.size(), 1u);
  EXPECT_EQ(f.lights[0].kind, LightKind::kPoint);
  EXPECT_TRUE(Vector3::ApproxEqual(f.lights[0].position, Layout::kLampPosition));
  EXPECT_FLOAT_EQ(f.lights[0].range, 4.5f);
  int textured = 0, glowing = 0;
  for (const DrawItem& d : f.draws) {
    ASSERT_NE(d.mesh, nullptr);
    textured += d.material.texture ? 1 : 0;
    glowing += d.material.emissionIntensity > 1.0f ? 1 : 0;
  }
  EXPECT_GE(textured, 6) << "tiled floor and walls, and the poster";
  EXPECT_EQ(glowing, 1) << "the bulb";
  // Identical tile descriptions share one painted texture.
  EXPECT_LT(view.CachedTextures(), static_cast<std::size_t>(textured));

  // Switching the lamp off takes it out of the next frame.
  ActiveScene().Find("Lamp")->GetComponent<Light>()->SetEnabled(false);
  EXPECT_TRUE(Gather().lights.empty());
}

TEST_F(SampleSceneView, PostProcessingOnlyAtTheTopLevel) {
  const int top = static_cast<int>(QualitySettings::Names().size()) - 1;
  for (int level = 0; level <= top; ++level) {
    QualitySettings::SetQualityLevel(level);
    Tick();
    EXPECT_EQ(Gather().camera.postProcess, level == top) << QualitySettings::Names()[level];
  }
}

TEST_F(SampleSceneView, TheLabelIsLaidOutInsideItsPanel) {
  Tick();
  const RenderFrame& f = Gather();
  ASSERT_FALSE(f.screenUi.empty());
  // The panel comes first, as the parent; the glyphs follow inside it.
  const ScreenQuad& panel = f.screenUi.front();
  EXPECT_FALSE(panel.text);
  EXPECT_NEAR(panel.corners[0].x, Layout::kLabelLeft, 0.5f);
  EXPECT_NEAR(panel.corners[0].y, Layout::kLabelTop, 0.5f);
  EXPECT_NEAR(panel.corners[2].x, Layout::kLabelLeft + Layout::kLabelWidth, 0.5f);
  EXPECT_NEAR(panel.corners[2].y, Layout::kLabelTop + Layout::kLabelHeight, 0.5f);
  int glyphs = 0;
  bool yellow = false;
  for (std::size_t i = 1; i < f.screenUi.size(); ++i) {
    const ScreenQuad& q = f.screenUi[i];
    ++glyphs;
    for (const Vector2& c : q.corners) {
      EXPECT_GE(c.x, Layout::kLabelLeft - 1);
      EXPECT_LE(c.x, Layout::kLabelLeft + Layout::kLabelWidth + 1);
      EXPECT_GE(c.y, Layout::kLabelTop - 1);
      EXPECT_LE(c.y, Layout::kLabelTop + Layout::kLabelHeight + 1);
    }
    yellow = yellow || (q.color.r == 1.0f && q.color.b < 0.3f);
  }
  EXPECT_GT(glyphs, 40);
  EXPECT_TRUE(yellow) << "the <color> run";
  // A canvas group fades the label with it.
  GameObject* panelObject = ActiveScene().Find("Label Panel");
  panelObject->AddComponent<CanvasGroup>().SetAlpha(0.5f);
  const RenderFrame& faded = Gather();
  EXPECT_NEAR(faded.screenUi.back().color.a, 0.5f, 1e-4f);
}

TEST_F(SampleSceneView, SteamRisesAsCameraFacingParticlesAnd3DTextStandsInTheRoom) {
  EXPECT_TRUE(Gather().particles.empty());
  Tick(30);
  const RenderFrame& f = Gather();
  ASSERT_FALSE(f.particles.empty());
  for (const ParticleItem& p : f.particles) EXPECT_GT(p.position.y, 1.5f);
  ASSERT_EQ(f.worldUi.size(), 1u) << "the sign";
  EXPECT_GT(f.worldUi[0].quads.size(), 5u);
  const Vector3 signCorner = f.worldUi[0].model.MultiplyPoint(
      {f.worldUi[0].quads[0].corners[0].x, f.worldUi[0].quads[0].corners[0].y, 0});
  EXPECT_NEAR(signCorner.z, 3.95f, 1e-3f);
  EXPECT_NEAR(signCorner.y, 2.35f, 0.3f);
}

TEST_F(SampleSceneView, ReplacedMeshesGetFreshIdsAndEditsBumpTheRevision) {
  GameObject& object = Create("Extra");
  auto& renderer = object.AddComponent<MeshRenderer>();
  renderer.SetSharedMaterial(std::make_shared<Material>());
  renderer.SetSharedMesh(std::make_shared<Mesh>(Primitives::Cube()));
  auto idOf = [&] {
    for (const DrawItem& d : Gather().draws) {
      if (d.mesh == renderer.SharedMesh().get()) return std::pair{d.meshId, d.revision};
    }
    return std::pair<std::uint64_t, std::uint64_t>{0, 0};
  };
  const auto first = idOf();
  ASSERT_NE(first.first, 0u);
  EXPECT_EQ(idOf(), first);
  renderer.SharedMesh()->RecalculateNormals();
  EXPECT_EQ(idOf().first, first.first);
  EXPECT_NE(idOf().second, first.second);
  renderer.SetSharedMesh(std::make_shared<Mesh>(Primitives::Cube()));
  EXPECT_NE(idOf().first, first.first);
}

struct TextureCase {
  ProceduralTexture::Kind kind;
  // Texture coordinates and the colour expected there.
  float u, v;
  bool secondary;
};

class ProceduralTextures : public ::testing::TestWithParam<TextureCase> {};

TEST_P(ProceduralTextures, PaintTheirPattern) {
  std::string error;
  static const auto atlas = FontAtlas::Build("", 16, &error);
  ASSERT_NE(atlas, nullptr) << error;
  ProceduralTexture t;
  t.kind = GetParam().kind;
  t.primary = Color::White();
  t.secondary = Color::Black();
  t.columns = 4;
  t.rows = 4;
  t.lineWidth = 0.1f;
  t.width = t.height = 64;
  const TextureImage image = GenerateTexture(t, *atlas);
  const int x = static_cast<int>(GetParam().u * 64), y = static_cast<int>(GetParam().v * 64);
  const std::uint8_t red = image.rgba[(static_cast<std::size_t>(y) * 64 + x) * 4];
  EXPECT_EQ(red, GetParam().secondary ? 0 : 255) << GetParam().u << "," << GetParam().v;
}

std::string KindName(ProceduralTexture::Kind kind) {
  switch (kind) {
    case ProceduralTexture::Kind::kTiles:
      return "Tiles";
    case ProceduralTexture::Kind::kChecker:
      return "Checker";
    case ProceduralTexture::Kind::kStripes:
      return "Stripes";
    default:
      return "Other";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProceduralTextures,
    ::testing::Values(TextureCase{ProceduralTexture::Kind::kTiles, 0.125f, 0.125f, false},
                      TextureCase{ProceduralTexture::Kind::kTiles, 0.25f, 0.125f, true},
                      TextureCase{ProceduralTexture::Kind::kTiles, 0.125f, 0.5f, true},
                      TextureCase{ProceduralTexture::Kind::kChecker, 0.1f, 0.1f, false},
                      TextureCase{ProceduralTexture::Kind::kChecker, 0.35f, 0.1f, true},
                      TextureCase{ProceduralTexture::Kind::kStripes, 0.1f, 0.9f, false},
                      TextureCase{ProceduralTexture::Kind::kStripes, 0.3f, 0.9f, true}),
    [](const ::testing::TestParamInfo<TextureCase>& info) {
      return KindName(info.param.kind) + "At" + testing_support::NumberName(info.param.u) + "And" +
             testing_support::NumberName(info.param.v);
    });

TEST(PosterTexture, ShapesAndTextArePrinted) {
  std::string error;
  const auto atlas = FontAtlas::Build("", 32, &error);
  ASSERT_NE(atlas, nullptr) << error;
  ProceduralTexture t;
  t.kind = ProceduralTexture::Kind::kPoster;
  t.primary = Color::White();
  t.secondary = Color::Black();
  t.shapes = {{PosterShape::Kind::kRectangle, {0, 0.9f}, {1, 1}, Color::Red()},
              {PosterShape::Kind::kEllipse, {0.4f, 0.0f}, {0.6f, 0.2f}, Color::Blue()}};
  t.text = "OUT OF\nORDER";
  t.width = t.height = 128;
  const TextureImage image = GenerateTexture(t, *atlas);
  auto pixel = [&](float u, float v) {
    const std::size_t i =
        (static_cast<std::size_t>(v * 127) * 128 + static_cast<std::size_t>(u * 127)) * 4;
    return Color32{image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
  };
  EXPECT_EQ(pixel(0.5f, 0.95f), (Color32{255, 0, 0, 255})) << "the band along the top";
  EXPECT_EQ(pixel(0.5f, 0.1f), (Color32{0, 0, 255, 255})) << "the disc's centre";
  EXPECT_EQ(pixel(0.41f, 0.01f), (Color32{255, 255, 255, 255})) << "outside the disc";
  int ink = 0;
  for (int y = 40; y < 88; ++y) {
    for (int x = 0; x < 128; ++x)
      ink += image.rgba[(static_cast<std::size_t>(y) * 128 + x) * 4] < 100;
  }
  EXPECT_GT(ink, 200) << "the text in the middle";
  EXPECT_EQ(TextureKey(t), TextureKey(t));
  ProceduralTexture other = t;
  other.text = "OPEN";
  EXPECT_NE(TextureKey(t), TextureKey(other));
}

}  // namespace

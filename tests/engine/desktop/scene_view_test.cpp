/*
 * Builds the sample scene without a GPU and checks the frame a SceneView gathers from it, then
 * checks the pixels that GenerateTexture paints for each kind of picture. In the scene tests data
 * runs from the components through Gather into the fixture's one RenderFrame, whose draws, lights,
 * quads and blobs are compared with the layout's constants. That frame is refilled by every
 * gather, so references and pointers into it hold only until the next one. The texture tests need
 * no scene: they fill in a ProceduralTexture, paint it with a font atlas and read single pixels
 * back.
 */
#include "engine/desktop/scene_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/platform.h"
#include "engine/desktop/procedural_texture.h"
#include "engine/desktop/sample_scene.h"
#include "engine/media/camera.h"
#include "engine/media/contact_shadow.h"
#include "engine/media/light.h"
#include "engine/media/media_system.h"
#include "engine/media/primitives.h"
#include "engine/media/render_settings.h"
#include "engine/media/renderer.h"
#include "engine/media/texture_library.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "tests/support/case_name.h"
#include "tests/support/counting_new.h"
#include "tests/support/engine_test.h"

namespace {

using namespace engine;
using namespace engine::desktop;
using Layout = SampleSceneLayout;

// The sample scene read without a GPU: what the renderer would be handed.
class SampleSceneView : public testing_support::EngineTest {
 protected:
  // The 720 set here is the height Gather passes on, and the layout's pixel positions are checked
  // against it, so the two must change together. EXPECT is used for the atlas because gtest's
  // ASSERT returns from the function, which a constructor does not allow.
  SampleSceneView() {
    Screen::SetSize(1280, 720);
    runtime.AddSystem(media);
    std::string error;
    atlas = FontAtlas::Build("", 32, &error);
    EXPECT_NE(atlas, nullptr) << error;
    LoadScene(Layout::kName, BuildSampleScene);
  }

  // Refills the shared frame and returns a reference to it, not a copy. A test may therefore call
  // this once and then read `frame` directly, but whatever it took from an earlier gather must be
  // copied before the next call.
  const RenderFrame& Gather() {
    view.Gather(ActiveScene(), *atlas, 720, frame);
    return frame;
  }

  MediaSystem media;
  std::unique_ptr<FontAtlas> atlas;
  // One view serves the whole test, as the checks on steady mesh ids, on a single warning and on
  // allocation-free frames all compare one gather with the next.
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
    // An intensity above 1 marks a surface as glowing, and the bulb must be the only one.
    glowing += d.material.emissionIntensity > 1.0f ? 1 : 0;
  }
  EXPECT_GE(textured, 6) << "tiled floor and walls, and the poster";
  EXPECT_EQ(glowing, 1) << "the bulb";
  // Identical tile descriptions share one painted texture.
  EXPECT_LT(view.CachedTextures(), static_cast<std::size_t>(textured));

  // Switching the lamp off takes it out of the next frame.
  ActiveScene().Find("Lamp")->GetComponent<Light>()->SetEnabled(false);
  // No Tick comes between, so the switch must already show in the very next gather.
  EXPECT_TRUE(Gather().lights.empty());
}

// The key computed from a library entry is what ties it to a draw or a quad, so the test finds
// both pictures by key and not by their place in the lists.
TEST_F(SampleSceneView, PicturesComeFromTheTextureLibraryByName) {
  Tick();
  const ProceduralTexture* poster = TextureLibrary::Find(Layout::kPosterTexture);
  ASSERT_NE(poster, nullptr);
  const DrawItem* posterDraw = nullptr;
  for (const DrawItem& d : Gather().draws) {
    if (d.material.textureId == TextureKey(*poster)) posterDraw = &d;
  }
  ASSERT_NE(posterDraw, nullptr) << "the poster's material names its picture";
  ASSERT_NE(posterDraw->material.texture, nullptr);
  EXPECT_EQ(posterDraw->material.texture->width, poster->width);

  // The UI image of the code: a picture quad with its texture, v running up the quad.
  const ProceduralTexture* code = TextureLibrary::Find(Layout::kCodeTexture);
  ASSERT_NE(code, nullptr);
  const ScreenQuad* icon = nullptr;
  for (const ScreenQuad& q : frame.screenUi) {
    // Solid quads and glyphs carry texture id 0, so the code's image is the only quad this can
    // pick.
    if (q.textureId != 0) icon = &q;
  }
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->textureId, TextureKey(*code));
  ASSERT_NE(icon->texture, nullptr);
  EXPECT_NEAR(icon->corners[0].x, Layout::kIconLeft, 0.5f);
  EXPECT_NEAR(icon->corners[0].y, Layout::kIconTop, 0.5f);
  EXPECT_NEAR(icon->corners[2].x, Layout::kIconLeft + Layout::kIconSize, 0.5f);
  // Corner 0 is the top left one; v grows upwards while screen y grows downwards, so the quad
  // starts at v = 1.
  EXPECT_FLOAT_EQ(icon->v0, 1.0f);

  // Replacing a picture under its name changes what is drawn.
  ProceduralTexture other = *code;
  other.text = "another";
  TextureLibrary::Add(Layout::kCodeTexture, other);
  Gather();
  for (const ScreenQuad& q : frame.screenUi) {
    if (q.textureId != 0) {
      EXPECT_EQ(q.textureId, TextureKey(other));
    }
  }
}

TEST_F(SampleSceneView, AnUnknownPictureNameIsWarnedAboutOnceAndDrawsPlain) {
  Tick();
  ActiveScene().Find("Code Icon")->GetComponent<Image>()->SetSprite("No Such Picture");
  // Counted just before the gathers, so that warnings from building or ticking the scene do not
  // matter. Two gathers must then add exactly one.
  const std::size_t before = log.Count(LogType::kWarning);
  Gather();
  Gather();
  // With its name unknown the image falls back to id 0 like any solid quad, and no other quad in
  // the sample has a picture.
  for (const ScreenQuad& q : frame.screenUi) EXPECT_EQ(q.textureId, 0u);
  EXPECT_EQ(log.Count(LogType::kWarning), before + 1);
  EXPECT_TRUE(Logged(LogType::kWarning,
                     "Renderer: no texture named \"No Such Picture\" in the texture library"));
}

TEST_F(SampleSceneView, TheScenesRenderSettingsGiveTheAmbient) {
  Tick();
  const RenderSettings* settings = ActiveScene().FindFirstObjectByType<RenderSettings>();
  ASSERT_NE(settings, nullptr);
  // This gather also fills the ground colour that the next line reads from `frame`. The comparison
  // is exact, so the colours must arrive unaltered.
  EXPECT_EQ(Gather().ambientSky, settings->AmbientSkyColor());
  EXPECT_EQ(frame.ambientGround, settings->AmbientGroundColor());
  // Without one, the defaults: still no black side.
  ActiveScene().Find("Environment")->SetActive(false);
  // The settings belong to the Environment object, so deactivating it is enough to bring the
  // defaults back.
  EXPECT_EQ(Gather().ambientSky, RenderSettings::kDefaultSky);
  EXPECT_EQ(frame.ambientGround, RenderSettings::kDefaultGround);
}

TEST_F(SampleSceneView, PropsCastContactShadowsThatFadeAsTheyRise) {
  Tick();
  ASSERT_EQ(Gather().contactShadows.size(), 2u) << "the crate and the ball";
  // Gathers afresh on each call and returns a pointer into the new list, or null when the ball
  // casts nothing. The blob is told from the crate's by its x alone, so the two props must not
  // share an x.
  auto ballBlob = [&]() -> const ContactShadowItem* {
    for (const ContactShadowItem& blob : Gather().contactShadows) {
      if (std::fabs(blob.centre.x - Layout::kBallPosition.x) < 1e-3f) return &blob;
    }
    return nullptr;
  };
  const ContactShadowItem* resting = ballBlob();
  ASSERT_NE(resting, nullptr);
  EXPECT_NEAR(resting->centre.z, Layout::kBallPosition.z, 1e-3f);
  EXPECT_NEAR(resting->centre.y, 0.0f, 1e-5f) << "on the floor";
  EXPECT_NEAR(resting->size.x, 2 * Layout::kBallRadius * 1.6f, 1e-3f);
  // Copied out because the next ballBlob call refills the list that `resting` points into.
  const float full = resting->strength;
  EXPECT_GT(full, 0.5f);

  Transform& ball = ActiveScene().Find("Ball")->transform();
  // The blob fades linearly over 1.5 m: 0.75 m up leaves 1 - 0.75 / 1.5 = 0.5 of the strength, and
  // the 2 m tried below is past the end, so the blob is dropped from the list.
  ball.SetPosition(Layout::kBallPosition + Vector3{0, 0.75f, 0});
  const ContactShadowItem* raised = ballBlob();
  ASSERT_NE(raised, nullptr);
  EXPECT_NEAR(raised->strength, full * 0.5f, 1e-3f) << "half the fade height up: half as dark";
  EXPECT_NEAR(raised->centre.y, 0.0f, 1e-5f) << "still on the floor";
  ball.SetPosition(Layout::kBallPosition + Vector3{0, 2.0f, 0});
  EXPECT_EQ(ballBlob(), nullptr) << "too high to cast one";
}

// The top level is taken from the list of names, so adding a level moves the expectation with it.
// Each level gets a Tick before its gather.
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
  // Corner 0 is the top left and corner 2 the bottom right, so these two fix the whole rectangle.
  EXPECT_NEAR(panel.corners[0].x, Layout::kLabelLeft, 0.5f);
  EXPECT_NEAR(panel.corners[0].y, Layout::kLabelTop, 0.5f);
  EXPECT_NEAR(panel.corners[2].x, Layout::kLabelLeft + Layout::kLabelWidth, 0.5f);
  EXPECT_NEAR(panel.corners[2].y, Layout::kLabelTop + Layout::kLabelHeight, 0.5f);
  int glyphs = 0;
  bool yellow = false;
  for (std::size_t i = 1; i < f.screenUi.size(); ++i) {
    const ScreenQuad& q = f.screenUi[i];
    if (!q.text) continue;  // the code icon, after the label
    ++glyphs;
    for (const Vector2& c : q.corners) {
      // One pixel of slack on each side allows for glyph edges that round outwards.
      EXPECT_GE(c.x, Layout::kLabelLeft - 1);
      EXPECT_LE(c.x, Layout::kLabelLeft + Layout::kLabelWidth + 1);
      EXPECT_GE(c.y, Layout::kLabelTop - 1);
      EXPECT_LE(c.y, Layout::kLabelTop + Layout::kLabelHeight + 1);
    }
    // White text also has full red, so it is the low blue that singles out the yellow run.
    yellow = yellow || (q.color.r == 1.0f && q.color.b < 0.3f);
  }
  EXPECT_GT(glyphs, 40);
  EXPECT_TRUE(yellow) << "the <color> run";
  // A canvas group fades the label with it.
  GameObject* panelObject = ActiveScene().Find("Label Panel");
  panelObject->AddComponent<CanvasGroup>().SetAlpha(0.5f);
  // This refills the frame that `f` and `panel` refer to, so the checks on the unfaded label have
  // to come first.
  const RenderFrame& faded = Gather();
  // Searched from the back because the code icon follows the label. The group sits on the panel,
  // so a faded glyph shows that alpha passes down to children: 1 * 0.5 = 0.5.
  const auto lastGlyph = std::find_if(faded.screenUi.rbegin(), faded.screenUi.rend(),
                                      [](const ScreenQuad& q) { return q.text; });
  ASSERT_NE(lastGlyph, faded.screenUi.rend());
  EXPECT_NEAR(lastGlyph->color.a, 0.5f, 1e-4f);
}

TEST_F(SampleSceneView, SteamRisesAsCameraFacingParticlesAnd3DTextStandsInTheRoom) {
  // Nothing has been emitted before the first tick; the thirty that follow give the steam time to
  // appear.
  EXPECT_TRUE(Gather().particles.empty());
  Tick(30);
  const RenderFrame& f = Gather();
  ASSERT_FALSE(f.particles.empty());
  for (const ParticleItem& p : f.particles) EXPECT_GT(p.position.y, 1.5f);
  ASSERT_EQ(f.worldUi.size(), 1u) << "the sign";
  EXPECT_GT(f.worldUi[0].quads.size(), 5u);
  // World quads keep flat canvas coordinates, so the corner gets z = 0 and the batch's model
  // matrix carries it into the room.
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
  // Gathers again and looks up the draw by the renderer's current mesh. The pair {0, 0} means it
  // was not drawn, which is why a valid id must differ from 0.
  auto idOf = [&] {
    for (const DrawItem& d : Gather().draws) {
      if (d.mesh == renderer.SharedMesh().get()) return std::pair{d.meshId, d.revision};
    }
    return std::pair<std::uint64_t, std::uint64_t>{0, 0};
  };
  const auto first = idOf();
  ASSERT_NE(first.first, 0u);
  EXPECT_EQ(idOf(), first);
  // An edit in place keeps the id and changes the revision, so the same mesh can be told to have
  // new contents.
  renderer.SharedMesh()->RecalculateNormals();
  EXPECT_EQ(idOf().first, first.first);
  EXPECT_NE(idOf().second, first.second);
  // The geometry is the same cube again, yet the id must change: it follows the mesh object, not
  // its contents.
  renderer.SetSharedMesh(std::make_shared<Mesh>(Primitives::Cube()));
  EXPECT_NE(idOf().first, first.first);
}

// Every frame is gathered again from the scene; once the frame's lists have their size, doing
// so allocates nothing. The sample has 3D text, canvases, particles and pictures; a skinned
// strip whose bone moves is added, as its mesh is baked on every frame.
TEST_F(SampleSceneView, ASteadyFrameIsGatheredWithoutAllocating) {
  GameObject& strip = Create("Strip");
  strip.transform().SetPosition({0.0f, 5.0f, 0.0f});  // above the room, to be told apart
  GameObject& bone = ActiveScene().CreateGameObject("Bone", &strip.transform());
  auto mesh = std::make_shared<Mesh>(Primitives::Quad(1.0f, 1.0f));
  BoneWeight follows;
  follows.weight = {1.0f, 0.0f, 0.0f, 0.0f};
  // Each vertex follows the bone with full weight, so the baked mesh moves by exactly as much as
  // the bone does.
  mesh->SetBoneWeights(std::vector<BoneWeight>(mesh->Positions().size(), follows));
  auto& skinned = strip.AddComponent<SkinnedMeshRenderer>();
  skinned.SetSharedMesh(mesh);
  skinned.SetSharedMaterial(std::make_shared<Material>());
  skinned.SetBones({&bone.transform()});
  // Recorded after the bone is assigned and before it moves, so later positions count as offsets
  // from this rest pose.
  skinned.RecordBindPoses();
  // Lets the steam build up, so that the measured gathers have particles to handle.
  Tick(30);
  // Two frames to size the lists: the second keeps the first's world batches as spares.
  Gather();
  Gather();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // Only the bone changes between the gathers. There is no Tick in the loop, so the number of
    // particles stays put and the lists have no reason to grow.
    bone.transform().SetLocalPosition({0.0f, 0.1f * static_cast<float>(i + 1), 0.0f});
    // Read after the trace and the bone's move, so that only allocations made by the gather are
    // counted.
    const std::int64_t before = counting_new::OnThisThread();
    const RenderFrame& f = Gather();
    EXPECT_EQ(counting_new::OnThisThread() - before, 0);
    ASSERT_FALSE(f.worldUi.empty()) << "the sign's 3D text";
    // The strip is recognised by the y translation in its model matrix, which is exactly the 5 it
    // was placed at.
    const auto baked = std::find_if(f.draws.begin(), f.draws.end(),
                                    [](const DrawItem& d) { return d.model(1, 3) == 5.0f; });
    ASSERT_NE(baked, f.draws.end()) << "the strip, baked";
    // The quad is centred on its origin, so its baked centre lies at the bone's offset: 0.1, 0.2,
    // then 0.3.
    EXPECT_NEAR(baked->mesh->LocalBounds().center.y, 0.1f * static_cast<float>(i + 1), 1e-4f);
  }
}

struct TextureCase {
  ProceduralTexture::Kind kind;
  // Texture coordinates and the colour expected there.
  float u, v;
  // True expects the secondary colour, black, and false the primary, white.
  bool secondary;
};

class ProceduralTextures : public ::testing::TestWithParam<TextureCase> {};

TEST_P(ProceduralTextures, PaintTheirPattern) {
  std::string error;
  // Static, so the atlas is built once and shared by all cases; only the case that builds it can
  // receive an error text.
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
  // Truncates to a pixel, for example 0.35 * 64 = 22.4 to 22. Coordinates must stay below 1, as 1
  // would give 64, one past the last pixel.
  const int x = static_cast<int>(GetParam().u * 64), y = static_cast<int>(GetParam().v * 64);
  // The two colours are white and black, so the red channel alone tells them apart.
  const std::uint8_t red = image.rgba[(static_cast<std::size_t>(y) * 64 + x) * 4];
  EXPECT_EQ(red, GetParam().secondary ? 0 : 255) << GetParam().u << "," << GetParam().v;
}

// Gives the kind's part of a test name. Kinds without a case here all become "Other", so two of
// them at the same coordinates would clash, as gtest needs unique names.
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

// Four columns on 64 pixels make cells 16 wide. For tiles, 0.125 is pixel 8, the middle of the
// first tile, while 0.25 and 0.5 are pixels 16 and 32, on the lines between tiles. For the checker
// and the stripes, 0.1 is pixel 6 in the first column, and 0.35 and 0.3 are pixels 22 and 19 in
// the second.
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
      // Test names may hold only letters, digits and underscores, so the fractions go through
      // NumberName. The expected colour is not part of the name, so no two cases may share kind, u
      // and v.
      return KindName(info.param.kind) + "At" + testing_support::NumberName(info.param.u) + "And" +
             testing_support::NumberName(info.param.v);
    });

TEST(CodeTexture, HasFinderSquaresAndFollowsItsText) {
  std::string error;
  const auto atlas = FontAtlas::Build("", 16, &error);
  ASSERT_NE(atlas, nullptr) << error;
  ProceduralTexture t;
  t.kind = ProceduralTexture::Kind::kCode;
  t.primary = Color::White();
  t.secondary = Color::Black();
  t.columns = 21;
  t.text = "hello";
  // 21 modules and a border of 2 on each side make 25, so the picture is 100 pixels square.
  t.width = t.height = 25 * 4;  // 4 pixels a module, border of 2 modules
  const TextureImage image = GenerateTexture(t, *atlas);
  // Module (mx, my) from the code's top left; the image's rows run bottom first.
  auto dark = [&](int mx, int my) {
    // Samples inside the module, 2 pixels from its edge, and flips the row: module (0, 0) is x =
    // 10 and y = 99 - 10 = 89. An index of -1 lands in the border, at x = 6.
    const int x = (mx + 2) * 4 + 2, y = t.height - 1 - ((my + 2) * 4 + 2);
    return image.rgba[(static_cast<std::size_t>(y) * t.width + x) * 4] < 128;
  };
  // A finder is 7 modules wide, so the right and bottom ones start at 21 - 7 = 14. The bottom
  // right corner has none.
  for (const auto& [x0, y0] : {std::pair{0, 0}, std::pair{14, 0}, std::pair{0, 14}}) {
    SCOPED_TRACE(testing::Message() << x0 << "," << y0);
    EXPECT_TRUE(dark(x0, y0 + 3)) << "outer ring";
    EXPECT_FALSE(dark(x0 + 1, y0 + 3)) << "light ring";
    EXPECT_TRUE(dark(x0 + 3, y0 + 3)) << "centre";
  }
  EXPECT_FALSE(dark(-1, 5)) << "the quiet border";
  // The data modules: some dark, some light, and another text gives another pattern.
  int darkData = 0, differs = 0;
  ProceduralTexture other = t;
  other.text = "world";
  const TextureImage otherImage = GenerateTexture(other, *atlas);
  // From module 9 on in both directions the area is clear of all three finders, leaving 12 * 12 =
  // 144 modules.
  for (int my = 9; my < 21; ++my) {
    for (int mx = 9; mx < 21; ++mx) {
      darkData += dark(mx, my) ? 1 : 0;
      // The same position as in `dark`, worked out again because both pictures are read at this
      // index.
      const int x = (mx + 2) * 4 + 2, y = t.height - 1 - ((my + 2) * 4 + 2);
      const std::size_t i = (static_cast<std::size_t>(y) * t.width + x) * 4;
      differs += image.rgba[i] != otherImage.rgba[i] ? 1 : 0;
    }
  }
  // Between a quarter and three quarters must be dark, 37 to 107 of the 144, which rules out a
  // blank or solid area without fixing the pattern.
  EXPECT_GT(darkData, 144 / 4);
  EXPECT_LT(darkData, 144 * 3 / 4);
  EXPECT_GT(differs, 144 / 4);
  EXPECT_EQ(GenerateTexture(t, *atlas).rgba, image.rgba) << "the same text, the same picture";
}

TEST(PosterTexture, ShapesAndTextArePrinted) {
  std::string error;
  const auto atlas = FontAtlas::Build("", 32, &error);
  ASSERT_NE(atlas, nullptr) << error;
  ProceduralTexture t;
  t.kind = ProceduralTexture::Kind::kPoster;
  t.primary = Color::White();
  t.secondary = Color::Black();
  // Each shape is given by two opposite corners in texture coordinates, with v upwards: the band
  // fills the top tenth, and the ellipse fits a box centred on (0.5, 0.1).
  t.shapes = {{PosterShape::Kind::kRectangle, {0, 0.9f}, {1, 1}, Color::Red()},
              {PosterShape::Kind::kEllipse, {0.4f, 0.0f}, {0.6f, 0.2f}, Color::Blue()}};
  t.text = "OUT OF\nORDER";
  t.width = t.height = 128;
  const TextureImage image = GenerateTexture(t, *atlas);
  // Scales by 127 so that a coordinate of 1 still falls on the last pixel. Row 0 is the bottom, so
  // v needs no flip: 0.95 reads row 120, inside the band that starts at about 115.
  auto pixel = [&](float u, float v) {
    const std::size_t i =
        (static_cast<std::size_t>(v * 127) * 128 + static_cast<std::size_t>(u * 127)) * 4;
    return Color32{image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
  };
  EXPECT_EQ(pixel(0.5f, 0.95f), (Color32{255, 0, 0, 255})) << "the band along the top";
  EXPECT_EQ(pixel(0.5f, 0.1f), (Color32{0, 0, 255, 255})) << "the disc's centre";
  // Inside the ellipse's box but past its curve: 0.09 from the centre both ways, with radii of
  // 0.1, gives 0.81 + 0.81 = 1.62, above 1.
  EXPECT_EQ(pixel(0.41f, 0.01f), (Color32{255, 255, 255, 255})) << "outside the disc";
  int ink = 0;
  // These rows lie between the disc, which ends near row 26, and the band. The disc must stay out,
  // as blue has no red and would be counted as ink.
  for (int y = 40; y < 88; ++y) {
    for (int x = 0; x < 128; ++x)
      ink += image.rgba[(static_cast<std::size_t>(y) * 128 + x) * 4] < 100;
  }
  EXPECT_GT(ink, 200) << "the text in the middle";
  // The key depends on the description alone: equal ones agree, and a change of text is enough to
  // part them.
  EXPECT_EQ(TextureKey(t), TextureKey(t));
  ProceduralTexture other = t;
  other.text = "OPEN";
  EXPECT_NE(TextureKey(t), TextureKey(other));
}

}  // namespace

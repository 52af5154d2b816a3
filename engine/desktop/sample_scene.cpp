/*
 * Builds a small demonstration room in a Scene and registers that builder with the SceneManager by
 * name. BuildSampleScene makes the camera, puts two generated pictures into the texture library,
 * then adds the ambient light, room, props and UI. Solid objects go through Shape, which joins a
 * mesh to a material from Surface or Tiles; Panels calls it once for each 2 m piece of a room
 * surface. Materials and the UI icon refer to pictures by name, so the library must hold them
 * before the first frame is gathered. Positions shared with tests come from SampleSceneLayout.
 */
#include "engine/desktop/sample_scene.h"

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/platform.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/media/audio_source.h"
#include "engine/media/camera.h"
#include "engine/media/contact_shadow.h"
#include "engine/media/light.h"
#include "engine/media/material.h"
#include "engine/media/particle_system.h"
#include "engine/media/primitives.h"
#include "engine/media/render_settings.h"
#include "engine/media/renderer.h"
#include "engine/media/synth.h"
#include "engine/media/texture_library.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::desktop {
namespace {

using Layout = SampleSceneLayout;

// Post-processing only at the highest quality level, re-read every frame, as the game's camera
// does it.
class SamplePostProcessSwitch final : public Behaviour {
 public:
  void Awake() override { Apply(); }
  void Update() override { Apply(); }

 private:
  // Does nothing when the object has no PostProcessLayer. The layer is looked up on each call, so
  // no pointer to it is kept between frames.
  void Apply() {
    if (auto* layer = GetComponent<PostProcessLayer>()) {
      // The size becomes an int before 1 is taken off, so an empty list gives -1 rather than a
      // huge unsigned number. With four names the top is 3, and levels 0 to 2 switch the layer
      // off.
      const int top = static_cast<int>(QualitySettings::Names().size()) - 1;
      layer->SetEnabled(QualitySettings::GetQualityLevel() == top);
    }
  }
};

// Each call makes a new material, so a caller can go on to change the result without touching
// another surface.
MaterialPtr Surface(Color color, float smoothness = 0.3f) {
  auto m = std::make_shared<Material>();
  m->SetColor(color);
  m->SetSmoothness(smoothness);
  return m;
}

// The base colour stays white and both tile colours go into the texture. `tiling` should match the
// panel's proportions: the walls use {2, 3} on 2 by 3 m, one repeat a metre each way, which keeps
// the tiles square.
MaterialPtr Tiles(Color tile, Color grout, int count, Vector2 tiling) {
  auto m = Surface(Color::White(), 0.6f);
  ProceduralTexture t;
  t.kind = ProceduralTexture::Kind::kTiles;
  t.primary = tile;
  t.secondary = grout;
  t.columns = count;
  t.rows = count;
  t.lineWidth = 0.06f;
  m->SetTexture(t);
  m->SetTiling(tiling);
  return m;
}

// The mesh is taken by value and moved into a shared pointer of its own, while the material stays
// shared with whoever else holds it. The returned object lets the caller add components or a
// parent.
GameObject& Shape(Scene& scene, const char* name, Mesh mesh, MaterialPtr material, Vector3 position,
                  Vector3 euler = {}) {
  GameObject& object = scene.CreateGameObject(name);
  object.transform().SetPosition(position);
  object.transform().SetEulerAngles(euler);
  auto& renderer = object.AddComponent<MeshRenderer>();
  renderer.SetSharedMesh(std::make_shared<Mesh>(std::move(mesh)));
  renderer.SetSharedMaterial(std::move(material));
  return object;
}

// A room surface as 2 m panels, as the restroom's are: each panel is lit by the lamps that
// reach it, where one room-sized draw would be shaded with every lamp of the room. `across`
// runs along the surface's width, from `first` in steps of 2 m; the texture repeats within
// each panel as it did over the whole surface. Every panel is a copy of the one mesh.
void Panels(Scene& scene, const char* name, int count, Vector3 first, Vector3 across,
            const Mesh& mesh, const MaterialPtr& material, Vector3 euler = {}) {
  // `across` must have length 1 for the panels to meet. A floor row starting at z = -3 puts its
  // centres at -3, -1, 1 and 3, and with 1 m either side of each it covers -4 to 4.
  for (int i = 0; i < count; ++i) {
    Shape(scene, name, mesh, material, first + across * (2.0f * static_cast<float>(i)), euler);
  }
}

// The room spans x from -3 to 3, y from 0 to 3 and z from -4 to 4. Panel positions are centres, so
// each row starts 1 m in from the edge.
void BuildRoom(Scene& scene) {
  const Color tile{0.86f, 0.88f, 0.9f, 1.0f};
  const Color grout{0.45f, 0.47f, 0.5f, 1.0f};
  // The floor and the ceiling, 6 by 8 m: three rows of four panels.
  const auto floor = Tiles({0.55f, 0.6f, 0.62f, 1}, {0.2f, 0.22f, 0.24f, 1}, 4, {1, 1});
  const auto ceiling = Surface({0.7f, 0.7f, 0.68f, 1});
  const Mesh floorPanel = Primitives::Plane(2, 2, 3);
  const Mesh ceilingPanel = Primitives::Plane(2, 2, 1);
  for (int row = 0; row < 3; ++row) {
    const float x = -2.0f + 2.0f * static_cast<float>(row);
    Panels(scene, "Floor", 4, {x, 0, -3}, Vector3::Forward(), floorPanel, floor);
    // The same kind of plane as the floor, turned half over about X so that it faces down into the
    // room.
    Panels(scene, "Ceiling", 4, {x, 3, -3}, Vector3::Forward(), ceilingPanel, ceiling, {180, 0, 0});
  }
  // Quads face -Z: the back wall faces the camera as it is, the side walls are turned inwards.
  const auto walls = Tiles(tile, grout, 4, {2, 3});
  const Mesh panel = Primitives::Quad(2, 3);
  Panels(scene, "Back Wall", 3, {-2, 1.5f, 4}, Vector3::Right(), panel, walls);
  // A turn of -90 degrees about Y takes the quad's -Z face to +X, into the room from x = -3. The
  // right wall needs the opposite turn, and the front wall half a turn.
  Panels(scene, "Left Wall", 4, {-3, 1.5f, -3}, Vector3::Forward(), panel, walls, {0, -90, 0});
  Panels(scene, "Right Wall", 4, {3, 1.5f, -3}, Vector3::Forward(), panel, walls, {0, 90, 0});
  Panels(scene, "Front Wall", 3, {-2, 1.5f, -4}, Vector3::Right(), panel, walls, {0, 180, 0});

  auto poster = Surface(Color::White(), 0.1f);
  poster->SetTextureName(Layout::kPosterTexture);
  // The poster hangs at z = 3.98, 2 cm in front of the back wall, so the two do not compete for
  // the same depth. The code below keeps the same gap.
  Shape(scene, "Poster", Primitives::Quad(Layout::kPosterWidth, Layout::kPosterHeight), poster,
        Layout::kPosterCentre);
  auto code = Surface(Color::White(), 0.1f);
  code->SetTextureName(Layout::kCodeTexture);
  Shape(scene, "Code", Primitives::Quad(0.45f, 0.45f), code, {-0.3f, 1.45f, 3.98f});
}

// Registers both pictures under the names the materials and the icon use. Under an unknown name a
// material falls back to its own texture and the icon to a plain quad.
void AddPictures() {
  ProceduralTexture print;
  print.kind = ProceduralTexture::Kind::kPoster;
  print.primary = Layout::kPaperColor;
  print.secondary = {0.1f, 0.1f, 0.15f, 1};
  print.text = "WASH\nYOUR HANDS";
  // Corners are fractions of the picture with y rising from the bottom: the band from 0.82 to 0.95
  // lies near the top, at about rows 262 to 304 of 320.
  print.shapes = {
      {PosterShape::Kind::kRectangle, {0.05f, 0.82f}, {0.95f, 0.95f}, Layout::kBandColor},
      {PosterShape::Kind::kEllipse, {0.3f, 0.06f}, {0.7f, 0.26f}, {0.2f, 0.4f, 0.8f, 1}}};
  // 256 by 320 has the same proportions as the 1.0 by 1.25 m poster, so its pixels are square on
  // the wall.
  print.width = 256;
  print.height = 320;
  TextureLibrary::Add(Layout::kPosterTexture, print);

  ProceduralTexture code;
  code.kind = ProceduralTexture::Kind::kCode;
  code.primary = Color::White();
  code.secondary = {0.05f, 0.05f, 0.07f, 1};
  // Counts the modules without their border. The picture size adds the border's 4: (21 + 4) * 8 =
  // 200 pixels a side.
  code.columns = Layout::kCodeModules;
  code.text = Layout::kCodeText;
  // Whole pixels per module, sampled without blur.
  code.width = code.height = (Layout::kCodeModules + 4) * 8;
  TextureLibrary::Add(Layout::kCodeTexture, code);
}

// Gather reads the first RenderSettings it finds in the scene, so one object serves the whole
// room.
void BuildEnvironment(Scene& scene) {
  // Light off the pale tiles: a bright ceiling, a darker floor.
  auto& settings = scene.CreateGameObject("Environment").AddComponent<RenderSettings>();
  settings.SetAmbientSkyColor({0.36f, 0.37f, 0.4f, 1});
  settings.SetAmbientGroundColor({0.22f, 0.21f, 0.2f, 1});
}

void BuildProps(Scene& scene) {
  // The props stand on the floor: each has a soft contact shadow.
  Shape(scene, "Crate", Primitives::Cube({0.7f, 0.7f, 0.7f}), Surface({0.75f, 0.3f, 0.2f, 1}),
        {0.9f, 0.35f, 1.6f}, {0, 30, 0})
      .AddComponent<ContactShadow>();
  // The centre is one radius above the floor, so the ball touches y = 0 and its contact shadow is
  // not faded by height.
  Shape(scene, "Ball", Primitives::Sphere(Layout::kBallRadius),
        Surface({0.2f, 0.35f, 0.8f, 1}, 0.8f), Layout::kBallPosition)
      .AddComponent<ContactShadow>();
  Shape(scene, "Pipe", Primitives::Cylinder(0.2f, 1.5f), Surface({0.9f, 0.9f, 0.9f, 1}, 0.7f),
        {2.2f, 0.75f, 2.8f});

  GameObject& lamp = scene.CreateGameObject("Lamp");
  lamp.transform().SetPosition(Layout::kLampPosition);
  auto& light = lamp.AddComponent<Light>();
  light.SetType(LightType::kPoint);
  light.SetColor({1.0f, 0.85f, 0.6f, 1});
  light.SetIntensity(3.0f);
  // From z = 1.4 the light reaches the back wall 2.6 m away but not the front wall at 5.4 m, which
  // is left to the ambient light.
  light.SetRange(4.5f);
  // Soft shadows from the props at the levels that draw shadow maps.
  light.SetShadows(LightShadows::kSoft);
  auto bulbMaterial = Surface({1, 0.95f, 0.8f, 1});
  bulbMaterial->SetEmissionColor({1, 0.9f, 0.7f, 1});
  bulbMaterial->SetEmissionIntensity(6.0f);
  GameObject& bulb =
      Shape(scene, "Bulb", Primitives::Sphere(0.08f, 16, 12), bulbMaterial, Layout::kLampPosition);
  // The bulb gets its world position before its parent. It stays centred on the lamp only as long
  // as SetParent keeps the world position.
  bulb.transform().SetParent(&lamp.transform());
  // A quiet mains hum from the lamp.
  ToneSpec hum;
  hum.frequency = 100;
  hum.gain = 0.15f;
  auto& source = lamp.AddComponent<AudioSource>();
  // One second at 100 Hz is exactly 100 cycles, so the wave is at the same phase where the loop
  // joins. A length with a part cycle would jump there.
  source.SetClip(Synth(1.0f, 22050).Tone(0, 1.0f, hum).Build("Lamp Hum"));
  source.SetLoop(true);
  source.SetSpatialBlend(1.0f);
  // More than the room's diagonal of about 10.4 m, so the listener is within this distance
  // anywhere in the room.
  source.SetMaxDistance(12.0f);

  GameObject& steam = scene.CreateGameObject("Steam");
  steam.transform().SetPosition({2.2f, 1.55f, 2.8f});
  steam.transform().SetEulerAngles({-90, 0, 0});  // +Z up
  auto& particles = steam.AddComponent<ParticleSystem>();
  // A fixed seed makes the random choices repeat from run to run.
  particles.SetRandomSeed(7);
  // At 40 particles a second living at most 1.8 s, about 72 are alive at once, well under this
  // cap.
  particles.SetMaxParticles(200);
  particles.SetEmissionRate(40);
  particles.SetStartLifetime({1.2f, 1.8f});
  particles.SetStartSpeed({0.4f, 0.7f});
  particles.SetStartSize({0.12f, 0.2f});
  particles.SetStartColor({0.95f, 0.95f, 1.0f, 0.55f});
  particles.SetColorOverLifetime(Color::White(), Color::White().WithAlpha(0));
  particles.SetSizeOverLifetime(0.6f, 1.8f);
  ParticleShapeSettings cone;
  cone.type = ParticleShape::kCone;
  cone.angle = 12;
  cone.radius = 0.12f;
  particles.SetShape(cone);

  GameObject& sign = scene.CreateGameObject("Sign");
  sign.transform().SetPosition({-1.2f, 2.35f, 3.95f});
  auto& text = sign.AddComponent<TextMesh3D>();
  text.SetText("<b>TOILET</b> 0");
  text.SetFontSize(40);
  // Each layout unit becomes 1 cm in the room, so the font size of 40 stands for about 0.4 m.
  text.SetCharacterSize(0.01f);
  text.SetColor({0.1f, 0.1f, 0.12f, 1});
  text.SetAlignment(TextAlignment::kCenter);
}

void BuildLabel(Scene& scene) {
  GameObject& canvasObject = scene.CreateGameObject("Canvas");
  auto& canvas = canvasObject.AddComponent<Canvas>();
  canvas.SetRenderMode(RenderMode::kScreenSpaceOverlay);
  canvas.SetReferenceResolution({1280, 720}, 0.5f);

  GameObject& panel = scene.CreateGameObject("Label Panel", &canvasObject.transform());
  // Anchored and pivoted at the canvas's top left corner. Canvas y runs up, so the distance from
  // the top is negated.
  panel.AddComponent<RectTransform>().SetLayout({0, 1}, {0, 1}, {0, 1},
                                                {Layout::kLabelLeft, -Layout::kLabelTop},
                                                {Layout::kLabelWidth, Layout::kLabelHeight});
  panel.AddComponent<Image>().SetColor(Layout::kPanelColor);

  GameObject& label = scene.CreateGameObject("Label", &panel.transform());
  // Stretched over the whole panel and 24 units narrower, which leaves a 12 unit margin at each
  // side of the text.
  label.AddComponent<RectTransform>().SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-24, 0});
  auto& text = label.AddComponent<TextLabel>();
  text.SetText(
      "<b>Restroom Loop</b> sample: <color=#FFD040>light</color>, <s>shadow</s>, "
      "<size=26>ΑΒΓ Жж ●►↑↓</size>");
  text.SetFontSize(34);
  text.SetColor(Color::White());
  text.SetAlignment(TextAlignment::kLeft);

  GameObject& icon = scene.CreateGameObject("Code Icon", &canvasObject.transform());
  // Anchored to the top right corner, so the icon keeps its distance from the right edge at other
  // widths: 1096 - 1280 = -184 for its left side.
  icon.AddComponent<RectTransform>().SetLayout({1, 1}, {1, 1}, {0, 1},
                                               {Layout::kIconLeft - 1280.0f, -Layout::kIconTop},
                                               {Layout::kIconSize, Layout::kIconSize});
  auto& image = icon.AddComponent<Image>();
  image.SetSprite(Layout::kCodeTexture);
  image.SetColor(Color::White());
}

}  // namespace

void BuildSampleScene(Scene& scene) {
  GameObject& cameraObject = scene.CreateGameObject("Main Camera");
  cameraObject.SetTag(Camera::kMainCameraTag);
  cameraObject.transform().SetPosition(Layout::kCameraPosition);
  cameraObject.transform().SetEulerAngles({Layout::kCameraPitch, 0, 0});
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.SetFieldOfView(Layout::kFieldOfView);
  camera.SetNearClipPlane(0.05f);
  camera.SetFarClipPlane(50.0f);
  camera.SetBackgroundColor(Color::Black());
  cameraObject.AddComponent<AudioListener>();
  PostProcessProfile profile;
  profile.bloomIntensity = 0.9f;
  profile.vignetteIntensity = 0.5f;
  cameraObject.AddComponent<PostProcessLayer>().SetProfile(profile);
  // Added after the layer, so the switch finds it even if its Awake runs at once.
  cameraObject.AddComponent<SamplePostProcessSwitch>();

  AddPictures();
  BuildEnvironment(scene);
  BuildRoom(scene);
  BuildProps(scene);
  BuildLabel(scene);
}

// Hands over the builder function, not a built scene.
void RegisterSampleScene() {
  SceneManager::AddToBuild(SampleSceneLayout::kName, BuildSampleScene);
}

}  // namespace engine::desktop

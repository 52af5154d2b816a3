/*
 * Builds washroom fixtures from blocks, cylinders and quads, hanging the parts on a root made by
 * Group so that a fixture is placed and turned as one. Wall fixtures have the wall at z = 0 of
 * their frame and reach into the room along -z. A cubicle runs the other way, from its doorway at
 * z = 0 along +z, so the toilet at its far end faces the door. BuildCubicle relies on BuildDoor
 * and BuildToilet, BuildSign on WorldLabel, and BuildMirror on PosterPrint. Several builders
 * return the part a caller may change later, such as a lamp's light or a sign's label.
 */
#include "scenes/kit/fixtures.h"

#include "engine/core/scene.h"
#include "engine/media/primitives.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace kit {
namespace {

const Color kPorcelain{0.95f, 0.96f, 0.97f, 1.0f};
const Color kSteel{0.72f, 0.74f, 0.77f, 1.0f};
const Color kDark{0.08f, 0.08f, 0.1f, 1.0f};

}  // namespace

// The frame takes the caller's placement and the hinge below it carries only the door's own turn,
// so swinging the door never disturbs where it stands.
Door BuildDoor(engine::Scene& scene, const std::string& name, engine::Transform* parent,
               Vector3 position, Vector3 euler, float width, float height,
               engine::MaterialPtr material, bool solid) {
  engine::GameObject& frame = Group(scene, name + " Frame", parent, position, euler);
  Door door;
  // The half-turn lays the leaf along the frame's -x, so the closed position is a local yaw of 180
  // degrees, not 0. Code that swings the door has to start from there.
  door.hinge = &Group(scene, name, &frame.transform(), {}, {0.0f, 180.0f, 0.0f});
  // Centring the leaf half a width from the hinge puts its edge on the pivot. The 0.03 taken off
  // the width leaves a 1.5 cm gap at each side, and the leaf starts 0.12 m above the floor.
  door.leaf = &Block(scene, name + " Leaf", &door.hinge->transform(),
                     {width - 0.03f, height, 0.04f}, std::move(material),
                     {width * 0.5f, 0.12f + height * 0.5f, 0.0f}, solid ? Solid::kYes : Solid::kNo);
  // Placed in the leaf's frame, so it swings with the leaf. It sits near the free edge, and at 0.1
  // deep against the leaf's 0.04 it sticks out 3 cm on both faces.
  Block(scene, name + " Handle", &door.leaf->transform(), {0.03f, 0.12f, 0.1f}, Paint(kSteel, 0.8f),
        {width * 0.5f - 0.1f, 0.05f, 0.0f});
  return door;
}

// The origin is on the floor at the wall behind the tank.
engine::GameObject& BuildToilet(engine::Scene& scene, const std::string& name,
                                engine::Transform* parent, Vector3 position, Vector3 euler) {
  engine::GameObject& root = Group(scene, name, parent, position, euler);
  StandOnFloor(root, 0.45f);
  auto porcelain = Paint(kPorcelain, 0.8f);
  Shape(scene, name + " Bowl", &root.transform(), engine::Primitives::Cylinder(0.2f, 0.4f),
        porcelain, {0.0f, 0.2f, -0.3f});
  Shape(scene, name + " Seat", &root.transform(), engine::Primitives::Cylinder(0.22f, 0.04f),
        Paint({0.9f, 0.9f, 0.88f, 1.0f}, 0.5f), {0.0f, 0.42f, -0.3f});
  // The bowl is a solid cylinder, so the water cannot lie inside it. The seat's top is at 0.42 +
  // 0.02 = 0.44, and this thin disc rests on it from 0.44 to 0.45, narrower than the seat so that
  // a ring of seat shows round it.
  Shape(scene, name + " Water", &root.transform(), engine::Primitives::Cylinder(0.15f, 0.01f),
        Paint({0.55f, 0.75f, 0.85f, 1.0f}, 0.9f), {0.0f, 0.445f, -0.3f});
  Block(scene, name + " Tank", &root.transform(), {0.45f, 0.4f, 0.18f}, porcelain,
        {0.0f, 0.75f, -0.09f});
  Block(scene, name + " Button", &root.transform(), {0.08f, 0.02f, 0.06f}, Paint(kSteel, 0.8f),
        {0.0f, 0.96f, -0.09f});
  // One box stands in for all the parts. With the centre below it spans the floor to 0.9 m and z
  // from 0 to -0.6, so it has to be resized if the bowl or tank moves.
  root.AddComponent<engine::BoxCollider>().SetSize({0.45f, 0.9f, 0.6f});
  root.GetComponent<engine::BoxCollider>()->SetCenter({0.0f, 0.45f, -0.3f});
  return root;
}

// The origin is the middle of the doorway on the floor. Width is measured between the centre
// planes of the side panels, so the clear space inside is 4 cm less.
Cubicle BuildCubicle(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                     Vector3 position, Vector3 euler, float width, float depth, bool solidDoor) {
  Cubicle cubicle;
  cubicle.root = &Group(scene, name, parent, position, euler);
  engine::Transform* t = &cubicle.root->transform();
  auto partition = Paint({0.36f, 0.5f, 0.62f, 1.0f}, 0.4f);
  constexpr float kPanel = 0.04f;
  constexpr float kHeight = 2.05f;
  // Side -1 is the panel at -x and +1 the one at +x. Both start 0.1 m above the floor and end at
  // 2.15 m, level with the top of the rail.
  for (int side = -1; side <= 1; side += 2) {
    Block(scene, name + (side < 0 ? " Left" : " Right"), t, {kPanel, kHeight, depth}, partition,
          {side * width * 0.5f, 0.1f + kHeight * 0.5f, depth * 0.5f}, Solid::kYes);
  }
  Block(scene, name + " Top Rail", t, {width, 0.06f, kPanel},
        Paint({0.7f, 0.72f, 0.75f, 1.0f}, 0.7f), {0.0f, 2.12f, 0.0f});
  // Hinged at the +x panel: the leaf extends towards -x from there and closes the whole opening.
  // Its top is at 0.12 + 1.9 = 2.02 m, clear of the rail, whose underside is at 2.09 m.
  cubicle.door = BuildDoor(scene, name + " Door", t, {width * 0.5f, 0.0f, 0.0f}, {}, width, 1.9f,
                           partition, solidDoor);
  cubicle.toilet = &BuildToilet(scene, name + " Toilet", t, {0.0f, 0.0f, depth}, {});
  // Its outer face is at half the width less 0.04, which leaves 2 cm to the panel's inner face.
  Block(scene, name + " Paper Roll", t, {0.12f, 0.12f, 0.12f}, Paint(Color::White(), 0.1f),
        {width * 0.5f - 0.1f, 0.75f, depth * 0.6f});
  return cubicle;
}

// The heights are built in: the origin belongs on the floor line at the wall, and the lowest part,
// the bowl, starts at 0.57 m.
engine::GameObject& BuildUrinal(engine::Scene& scene, const std::string& name,
                                engine::Transform* parent, Vector3 position, Vector3 euler) {
  engine::GameObject& root = Group(scene, name, parent, position, euler);
  engine::Transform* t = &root.transform();
  auto porcelain = Paint(kPorcelain, 0.85f);
  Block(scene, name + " Back", t, {0.46f, 0.75f, 0.08f}, porcelain, {0.0f, 0.95f, -0.04f});
  Block(scene, name + " Bowl", t, {0.42f, 0.22f, 0.34f}, porcelain, {0.0f, 0.68f, -0.2f});
  Block(scene, name + " Left Lip", t, {0.05f, 0.55f, 0.3f}, porcelain, {-0.2f, 0.95f, -0.19f});
  Block(scene, name + " Right Lip", t, {0.05f, 0.55f, 0.3f}, porcelain, {0.2f, 0.95f, -0.19f});
  // Lies across the top of the bowl block, which ends at 0.68 + 0.11 = 0.79 m; half of its
  // thickness is sunk in.
  Block(scene, name + " Drain", t, {0.3f, 0.02f, 0.22f}, Paint({0.75f, 0.76f, 0.7f, 1.0f}, 0.6f),
        {0.0f, 0.8f, -0.2f});
  Shape(scene, name + " Pipe", t, engine::Primitives::Cylinder(0.025f, 0.5f), Paint(kSteel, 0.9f),
        {0.0f, 1.55f, -0.05f});
  root.AddComponent<engine::BoxCollider>().SetSize({0.46f, 0.8f, 0.36f});
  root.GetComponent<engine::BoxCollider>()->SetCenter({0.0f, 0.95f, -0.18f});
  return root;
}

// The origin is on the floor at the wall. Counter and cabinet are solid blocks themselves, so the
// root gets no box of its own as the toilet and urinal do.
engine::GameObject& BuildSink(engine::Scene& scene, const std::string& name,
                              engine::Transform* parent, Vector3 position, Vector3 euler) {
  engine::GameObject& root = Group(scene, name, parent, position, euler);
  StandOnFloor(root, 0.4f);
  engine::Transform* t = &root.transform();
  Block(scene, name + " Counter", t, {0.9f, 0.08f, 0.55f}, Paint({0.25f, 0.27f, 0.3f, 1.0f}, 0.7f),
        {0.0f, 0.86f, -0.275f}, Solid::kYes);
  Block(scene, name + " Cabinet", t, {0.86f, 0.8f, 0.5f}, Paint({0.45f, 0.47f, 0.5f, 1.0f}, 0.3f),
        {0.0f, 0.42f, -0.25f}, Solid::kYes);
  // Sunk into the counter, whose top is at 0.9 m, so that only the upper 2 cm of the disc shows.
  Shape(scene, name + " Basin", t, engine::Primitives::Cylinder(0.2f, 0.03f),
        Paint(kPorcelain, 0.9f), {0.0f, 0.905f, -0.3f});
  Shape(scene, name + " Tap", t, engine::Primitives::Cylinder(0.02f, 0.25f), Paint(kSteel, 0.95f),
        {0.0f, 1.02f, -0.08f});
  Block(scene, name + " Spout", t, {0.03f, 0.03f, 0.14f}, Paint(kSteel, 0.95f),
        {0.0f, 1.13f, -0.14f});
  return root;
}

// The origin is the centre of the mirror on the wall, and size is that of the glass; the frame
// adds 4 cm on every side.
engine::GameObject& BuildMirror(engine::Scene& scene, const std::string& name,
                                engine::Transform* parent, Vector3 position, Vector3 euler,
                                Vector2 size) {
  engine::GameObject& root = Group(scene, name, parent, position, euler);
  Block(scene, name + " Frame", &root.transform(), {size.x + 0.08f, size.y + 0.08f, 0.03f},
        Paint({0.2f, 0.2f, 0.22f, 1.0f}, 0.6f), {0.0f, 0.0f, -0.015f});
  // Where the level draws no reflection the glass shows a stand-in for one: the pale ceiling
  // with a lamp's glow at the top, the tiled wall across the room with its door, the floor.
  using Kind = engine::PosterShape::Kind;
  // Corners are fractions of the sheet, with y = 0 at the bottom. The paper colour shows as the
  // wall between the floor's 0.16 and the ceiling's 0.78. The lamp's ellipse runs to 1.08, past
  // the top edge, so it is not seen whole. The ceiling is listed before the lamp that lies on it.
  const std::vector<engine::PosterShape> room{
      {Kind::kRectangle, {0.0f, 0.78f}, {1.0f, 1.0f}, {0.8f, 0.82f, 0.82f, 1.0f}},
      {Kind::kEllipse, {0.3f, 0.86f}, {0.62f, 1.08f}, {0.97f, 0.97f, 0.93f, 1.0f}},
      {Kind::kRectangle, {0.0f, 0.0f}, {1.0f, 0.16f}, {0.45f, 0.5f, 0.54f, 1.0f}},
      {Kind::kRectangle, {0.58f, 0.16f}, {0.74f, 0.7f}, {0.36f, 0.4f, 0.44f, 1.0f}},
      {Kind::kRectangle, {0.12f, 0.3f}, {0.3f, 0.56f}, {0.6f, 0.64f, 0.68f, 1.0f}}};
  auto glass = Print(PosterPrint({0.68f, 0.73f, 0.76f, 1.0f}, Color::Black(), "", room, 256, 104));
  glass->SetColor({0.86f, 0.9f, 0.93f, 1.0f});
  glass->SetSmoothness(1.0f);
  glass->SetEmissionColor({0.2f, 0.24f, 0.28f, 1.0f});
  glass->SetEmissionIntensity(0.4f);
  glass->SetReflective(true);
  // The back of the glass touches the frame's front at -0.03, so its own face stands 1 cm proud
  // and is not hidden by the frame.
  Block(scene, name + " Glass", &root.transform(), {size.x, size.y, 0.01f}, glass,
        {0.0f, 0.0f, -0.035f});
  return root;
}

// The scale multiplies each size and offset instead of the root's transform, so the root's own
// scale stays free. At scale 2 the body measures 0.6 x 0.7 x 0.4 m. The origin is the centre of
// the body's back, on the wall.
engine::GameObject& BuildHandDryer(engine::Scene& scene, const std::string& name,
                                   engine::Transform* parent, Vector3 position, Vector3 euler,
                                   float scale) {
  engine::GameObject& root = Group(scene, name, parent, position, euler);
  engine::Transform* t = &root.transform();
  const float s = scale;
  Block(scene, name + " Body", t, {0.3f * s, 0.35f * s, 0.2f * s},
        Paint({0.85f, 0.86f, 0.88f, 1.0f}, 0.8f), {0.0f, 0.0f, -0.1f * s});
  Block(scene, name + " Nozzle", t, {0.12f * s, 0.08f * s, 0.1f * s}, Paint(kDark, 0.5f),
        {0.0f, -0.2f * s, -0.12f * s});
  Block(scene, name + " Badge", t, {0.1f * s, 0.04f * s, 0.01f * s},
        Glow({0.2f, 0.6f, 1.0f, 1.0f}, 1.5f), {0.0f, 0.08f * s, -0.205f * s});
  return root;
}

// Only the tank takes the given colour. The push plate hangs directly below it, its top meeting
// the tank's underside at -0.1.
engine::GameObject& BuildSoapDispenser(engine::Scene& scene, const std::string& name,
                                       engine::Transform* parent, Vector3 position, Vector3 euler,
                                       Color color) {
  engine::GameObject& root = Group(scene, name, parent, position, euler);
  Block(scene, name + " Tank", &root.transform(), {0.12f, 0.2f, 0.1f}, Tinted(color, 0.8f),
        {0.0f, 0.0f, -0.05f});
  Block(scene, name + " Push", &root.transform(), {0.08f, 0.04f, 0.06f}, Paint(kSteel, 0.8f),
        {0.0f, -0.12f, -0.07f});
  return root;
}

// The position is where the light itself sits. The glowing panel fills the 4 cm above it, so a
// caller places the lamp 0.04 below the ceiling, as BuildSCorridor does.
engine::Light& BuildCeilingLamp(engine::Scene& scene, const std::string& name,
                                engine::Transform* parent, Vector3 position, float intensity,
                                float range) {
  engine::GameObject& root = Group(scene, name, parent, position);
  Block(scene, name + " Panel", &root.transform(), {0.6f, 0.04f, 0.6f},
        Glow({1.0f, 0.98f, 0.94f, 1.0f}, 3.0f), {0.0f, 0.02f, 0.0f});
  // The fitting's rim hangs below the light: where shadows are drawn it keeps the light off the
  // tops of the walls, so each lamp throws a pool of light downwards.
  const engine::MaterialPtr rim = Paint({0.85f, 0.85f, 0.83f, 1.0f}, 0.4f);
  // Sides 0 and 1 run along x, 2 and 3 along z, with even sides at +0.32 and odd ones at -0.32.
  // The rim reaches 0.08 below the light at 0.31 from it, so with shadows the light first meets a
  // wall 0.8 m away about 0.8 x 0.08 / 0.31 = 0.21 m below the lamp.
  for (int side = 0; side < 4; ++side) {
    // The x pair is longer by two rim thicknesses, 0.66 against 0.62, so it covers the ends of the
    // z pair and the corners close without overlapping.
    const float along = side < 2 ? 0.66f : 0.62f;
    const float offset = side % 2 == 0 ? 0.32f : -0.32f;
    const Vector3 size = side < 2 ? Vector3{along, 0.12f, 0.02f} : Vector3{0.02f, 0.12f, along};
    const Vector3 at = side < 2 ? Vector3{0.0f, -0.02f, offset} : Vector3{offset, -0.02f, 0.0f};
    Block(scene, name + " Rim", &root.transform(), size, rim, at);
  }
  auto& light = root.AddComponent<engine::Light>();
  light.SetType(engine::LightType::kPoint);
  light.SetColor({1.0f, 0.97f, 0.92f, 1.0f});
  light.SetIntensity(intensity);
  light.SetRange(range);
  // Drawn where the quality level has shadow maps: hard at High, soft at Ultra.
  light.SetShadows(engine::LightShadows::kSoft);
  return light;
}

engine::MeshRenderer& BuildPoster(engine::Scene& scene, const std::string& name,
                                  engine::Transform* parent, Vector3 position, Vector3 euler,
                                  Vector2 size, engine::MaterialPtr print) {
  engine::GameObject& root = Group(scene, name, parent, position, euler);
  Block(scene, name + " Frame", &root.transform(), {size.x + 0.06f, size.y + 0.06f, 0.02f},
        Paint({0.15f, 0.15f, 0.17f, 1.0f}, 0.5f), {0.0f, 0.0f, -0.01f});
  // A quad faces -z, into the room.
  engine::GameObject& sheet =
      Shape(scene, name + " Print", &root.transform(), engine::Primitives::Quad(size.x, size.y),
            std::move(print), {0.0f, 0.0f, -0.025f});
  // Returns the sheet's renderer, not the frame's, so that a caller can change the picture. This
  // relies on Shape having given the sheet a MeshRenderer.
  return *sheet.GetComponent<engine::MeshRenderer>();
}

engine::TextLabel& BuildSign(engine::Scene& scene, const std::string& name,
                             engine::Transform* parent, Vector3 position, Vector3 euler,
                             Vector2 size, const std::string& text, float fontSize, Color board,
                             Color ink) {
  engine::GameObject& root = Group(scene, name, parent, position, euler);
  Block(scene, name + " Board", &root.transform(), {size.x, size.y, 0.03f}, Paint(board, 0.3f),
        {0.0f, 0.0f, -0.015f});
  // The text floats 5 mm in front of the board's face at -0.03 so the two do not flicker into each
  // other. At 92% of the board's size it keeps a 4% margin at each edge.
  return WorldLabel(scene, name + " Text", &root.transform(), {0.0f, 0.0f, -0.035f}, {},
                    size * 0.92f, text, fontSize, ink);
}

engine::TextLabel& WorldLabel(engine::Scene& scene, const std::string& name,
                              engine::Transform* parent, Vector3 position, Vector3 euler,
                              Vector2 size, const std::string& text, float fontSize, Color ink,
                              engine::TextAlignment alignment) {
  // A world-space canvas of kUnitsPerMetre units to the metre: font sizes read as on a
  // screen about that many pixels across a metre.
  constexpr float kUnitsPerMetre = 200.0f;
  engine::GameObject& canvas = Group(scene, name, parent, position, euler);
  // The scale and the size below cancel out: a label 0.6 m wide becomes 120 units, and 120 / 200
  // is 0.6 m again. A font size of 40 therefore stands for 0.2 m.
  canvas.transform().SetLocalScale(Vector3::One() * (1.0f / kUnitsPerMetre));
  canvas.AddComponent<engine::RectTransform>().SetSizeDelta(size * kUnitsPerMetre);
  canvas.AddComponent<engine::Canvas>(engine::RenderMode::kWorldSpace);
  engine::GameObject& labelObject = scene.CreateGameObject(name + " Label", &canvas.transform());
  // Anchors at opposite corners with zero offsets stretch the label over the whole canvas, so
  // alignment works within the size the caller gave.
  labelObject.AddComponent<engine::RectTransform>().SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0},
                                                              {0, 0});
  auto& label = labelObject.AddComponent<engine::TextLabel>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetColor(ink);
  label.SetAlignment(alignment);
  return label;
}

// Only fills in a description and draws nothing; a material comes from handing the result to
// Print, as BuildMirror does. Width and height set the texture's resolution, not the size of the
// poster in the room.
engine::ProceduralTexture PosterPrint(Color paper, Color ink, std::string text,
                                      std::vector<engine::PosterShape> shapes, int width,
                                      int height) {
  engine::ProceduralTexture print;
  print.kind = engine::ProceduralTexture::Kind::kPoster;
  print.primary = paper;
  print.secondary = ink;
  print.text = std::move(text);
  print.shapes = std::move(shapes);
  print.width = width;
  print.height = height;
  return print;
}

}  // namespace kit

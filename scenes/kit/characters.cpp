/*
 * Builds the characters and odd props of the scenes out of simple primitives with painted
 * materials, and makes the animation controllers that move some of them. Each builder creates a
 * root group, hangs its parts below it at fixed local offsets and hands back references or raw
 * pointers that carry no ownership. Builders and motion are tied together by child names alone:
 * the walk clip and the arm poses look up the shoulder and hip pivots of BuildHumanoid, the pop
 * clip looks up "Body" and the wobble clip "Pile". Renaming such a child stops its motion without
 * an error. The pose functions capture nothing and work from the sample they are given.
 */
#include "scenes/kit/characters.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/math/mathf.h"
#include "engine/media/animation_clip.h"
#include "engine/media/primitives.h"

namespace kit {
namespace {

// One full turn in radians: a normalized time running from 0 to 1, multiplied by this, takes a
// sine through exactly one cycle, so a clip ends on the pose it began with.
constexpr float kTau = 2.0f * engine::Mathf::PI;

// Makes one box of a humanoid with a mesh of its own, and returns the renderer so that
// BuildHumanoid can list it. The size goes into the mesh and not into the transform, which keeps
// the object's scale free of it.
engine::SkinnedMeshRenderer& Part(engine::Scene& scene, const std::string& name,
                                  engine::Transform* parent, Vector3 size, Vector3 position,
                                  engine::MaterialPtr material) {
  engine::GameObject& object = Group(scene, name, parent, position);
  auto& renderer = object.AddComponent<engine::SkinnedMeshRenderer>();
  renderer.SetSharedMesh(std::make_shared<engine::Mesh>(engine::Primitives::Cube(size)));
  renderer.SetSharedMaterial(std::move(material));
  return renderer;
}

// Sets the pivot's whole local rotation, so repeated calls don't add up and any yaw or roll it had
// is lost. A pivot that isn't found is skipped silently, which lets a pose run on a body without
// that limb.
void Swing(engine::Transform& root, const char* pivot, float degrees) {
  if (engine::Transform* t = root.Find(pivot)) t->SetLocalEulerAngles({degrees, 0.0f, 0.0f});
}

Vector3 Scaled(Vector3 v, float s) {
  return v * s;
}

}  // namespace

// The order is a contract with BuildHumanoid: 0 torso, 1 and 2 left and right arm, 3 and 4 left
// and right leg, 5 head, 6 hair. BuildHumanoid adds its parts in the same order, so an index here
// is also the index in the humanoid's renderers and materials.
std::vector<engine::MaterialPtr> Outfit(const HumanoidLook& look) {
  return {Paint(look.shirt, 0.2f),    Paint(look.shirt, 0.2f),    Paint(look.shirt, 0.2f),
          Paint(look.trousers, 0.2f), Paint(look.trousers, 0.2f), Paint(look.skin, 0.35f),
          Paint(look.hair, 0.1f)};
}

// The measures are written for a look of height 1.75 and scaled from there. Limbs hang from pivot
// groups at their joints, so that turning a pivot swings the limb from the shoulder or hip instead
// of about its middle.
Humanoid BuildHumanoid(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                       Vector3 position, Vector3 euler, const HumanoidLook& look) {
  Humanoid h;
  h.root = &Group(scene, name, parent, position, euler);
  StandOnFloor(*h.root);
  engine::Transform* root = &h.root->transform();
  // A height of 1.4, for example, gives s = 0.8 and puts the shoulder pivots at 1.48 * 0.8 =
  // 1.184. Sizes and offsets must both go through Scaled, or the parts drift apart on short and
  // tall figures.
  const float s = look.height / 1.75f;
  const std::vector<engine::MaterialPtr> outfit = Outfit(look);
  // Fills both lists together so that renderers[i] wears materials[i]. Hands, shoes, eyes and
  // mouth are plain blocks that bypass this, so a change of outfit made through the lists leaves
  // them alone.
  auto add = [&](engine::SkinnedMeshRenderer& renderer, const engine::MaterialPtr& material) {
    h.renderers.push_back(&renderer);
    h.materials.push_back(material);
  };
  add(Part(scene, name + " Torso", root, Scaled({0.42f, 0.6f, 0.24f}, s), Scaled({0, 1.22f, 0}, s),
           outfit[0]),
      outfit[0]);
  for (int side = -1; side <= 1; side += 2) {
    // The pivots carry fixed names without the character's name in front, because Swing looks them
    // up by exactly these strings.
    const char* pivot = side < 0 ? "Shoulder L" : "Shoulder R";
    engine::GameObject& shoulder = Group(scene, pivot, root, Scaled({side * 0.28f, 1.48f, 0}, s));
    add(Part(scene, name + " Arm", &shoulder.transform(), Scaled({0.13f, 0.6f, 0.14f}, s),
             Scaled({0, -0.28f, 0}, s), outfit[side < 0 ? 1 : 2]),
        outfit[side < 0 ? 1 : 2]);
    // A child of the shoulder and not of the arm: it still follows the swing, and its offset is
    // measured from the joint.
    Block(scene, name + " Hand", &shoulder.transform(), Scaled({0.11f, 0.11f, 0.11f}, s),
          Paint(look.skin, 0.35f), Scaled({0, -0.62f, 0}, s));
  }
  for (int side = -1; side <= 1; side += 2) {
    const char* pivot = side < 0 ? "Hip L" : "Hip R";
    engine::GameObject& hip = Group(scene, pivot, root, Scaled({side * 0.11f, 0.92f, 0}, s));
    add(Part(scene, name + " Leg", &hip.transform(), Scaled({0.17f, 0.84f, 0.19f}, s),
             Scaled({0, -0.42f, 0}, s), outfit[side < 0 ? 3 : 4]),
        outfit[side < 0 ? 3 : 4]);
    // The hip is at 0.92 and the shoe's centre 0.875 below it, at 0.045; with a height of 0.09 the
    // shoe's underside comes to exactly 0, the root's own level.
    Block(scene, name + " Shoe", &hip.transform(), Scaled({0.18f, 0.09f, 0.3f}, s),
          Paint(look.shoes, 0.4f), Scaled({0, -0.875f, 0.05f}, s));
  }
  // Head, hair, eyes and mouth all hang from this group, so turning the neck carries the whole
  // face along. Turning the head alone would leave the rest of the face behind.
  h.neck = &Group(scene, "Neck", root, Scaled({0, 1.52f, 0}, s));
  engine::Transform* neck = &h.neck->transform();
  h.head = &Part(scene, name + " Head", neck, Scaled({0.26f, 0.3f, 0.27f}, s),
                 Scaled({0, 0.2f, 0}, s), outfit[5]);
  add(*h.head, outfit[5]);
  add(Part(scene, name + " Hair", neck, Scaled({0.28f, 0.08f, 0.29f}, s),
           Scaled({0, 0.36f, -0.01f}, s), outfit[6]),
      outfit[6]);
  auto eye = Paint({0.05f, 0.05f, 0.08f, 1.0f}, 0.6f);
  for (int side = -1; side <= 1; side += 2) {
    Block(scene, name + " Eye", neck, Scaled({0.04f, 0.04f, 0.02f}, s), eye,
          Scaled({side * 0.06f, 0.24f, 0.14f}, s));
  }
  Block(scene, name + " Mouth", neck, Scaled({0.1f, 0.02f, 0.02f}, s),
        Paint({0.5f, 0.2f, 0.2f, 1.0f}), Scaled({0, 0.12f, 0.14f}, s));
  return h;
}

// One looping clip that both moves the body along z at the given speed and swings the limbs. It is
// meant for the root of a humanoid, since the pivots are looked up below the animated object. An
// empty stepEvent gives a silent walk.
std::shared_ptr<const engine::AnimatorController> WalkController(float speed,
                                                                 std::string stepEvent) {
  auto controller = std::make_shared<engine::AnimatorController>("Walk");
  engine::AnimatorState walk;
  walk.name = "Walk";
  walk.clip.name = "Walk";
  // About 0.7 m per stride.
  walk.clip.length = std::max(0.5f, 1.4f / std::max(speed, 0.1f));
  // A cycle holds two strides, 1.4 m. At speed 1.4 it lasts 1 s; from 2.8 upwards it stays at 0.5
  // s, so faster walkers take longer strides instead of whirring legs. The inner limit of 0.1
  // keeps a speed of zero from dividing by zero and gives a 14 s cycle.
  walk.clip.loop = true;
  walk.clip.rootVelocity = {0.0f, 0.0f, speed};
  walk.clip.pose = [](const engine::AnimationSample& sample) {
    const float swing = std::sin(sample.normalizedTime * kTau);
    engine::Transform& t = sample.target.transform();
    // Each arm goes against the leg on its own side, as in a natural walk: when the left hip is at
    // 28 degrees, the left shoulder is at -22 and the right one at 22.
    Swing(t, "Hip L", 28.0f * swing);
    Swing(t, "Hip R", -28.0f * swing);
    Swing(t, "Shoulder L", -22.0f * swing);
    Swing(t, "Shoulder R", 22.0f * swing);
  };
  // The sine peaks at a quarter and at three quarters of the cycle, where the legs are furthest
  // apart, so the event falls as a foot lands: at 0.25 s and 0.75 s for a 1 s cycle. The times are
  // taken from the clip's length, which therefore has to be set first.
  if (!stepEvent.empty()) {
    walk.clip.events = {{walk.clip.length * 0.25f, stepEvent},
                        {walk.clip.length * 0.75f, stepEvent}};
  }
  controller->AddState(std::move(walk));
  return controller;
}

// A still pose, written once: both arms brought forward by 35 degrees. A walk clip playing on the
// same body writes the same shoulder pivots and would replace it.
void StandAtFixture(Humanoid& humanoid) {
  engine::Transform& t = humanoid.root->transform();
  Swing(t, "Shoulder L", -35.0f);
  Swing(t, "Shoulder R", -35.0f);
}

// Reaches twice as far forward as StandAtFixture. Just the arms change here; lowering or tilting
// the body is up to the caller, through the root.
void KneelIntoBowl(Humanoid& humanoid) {
  engine::Transform& t = humanoid.root->transform();
  Swing(t, "Shoulder L", -70.0f);
  Swing(t, "Shoulder R", -70.0f);
}

// The bowl is 0.42 high with its centre at 0.21, so it stands on the root's level. The head has a
// group of its own, which lets it be turned or moved with its whole face.
engine::GameObject& BuildToiletWithHead(engine::Scene& scene, const std::string& name,
                                        engine::Transform* parent, Vector3 position,
                                        Vector3 euler) {
  engine::GameObject& root = Group(scene, name, parent, position, euler);
  StandOnFloor(root);
  engine::Transform* t = &root.transform();
  auto porcelain = Paint({0.96f, 0.96f, 0.97f, 1.0f}, 0.85f);
  Shape(scene, name + " Bowl", t, engine::Primitives::Cylinder(0.24f, 0.42f), porcelain,
        {0, 0.21f, 0.05f});
  Block(scene, name + " Tank", t, {0.46f, 0.42f, 0.2f}, porcelain, {0, 0.7f, -0.18f});
  Block(scene, name + " Lid", t, {0.44f, 0.5f, 0.03f}, porcelain, {0, 0.68f, -0.06f}, Solid::kNo,
        {-12, 0, 0});
  // The face's radius is 0.17, so its lowest point is at 0.62 - 0.17 = 0.45, just clear of the
  // bowl's rim at 0.42.
  engine::GameObject& head = Group(scene, name + " Head", t, {0, 0.62f, 0.07f});
  Shape(scene, name + " Face", &head.transform(), engine::Primitives::Sphere(0.17f),
        Paint({0.93f, 0.74f, 0.6f, 1.0f}, 0.35f), {});
  auto dark = Paint({0.05f, 0.05f, 0.05f, 1.0f}, 0.6f);
  for (int side = -1; side <= 1; side += 2) {
    Shape(scene, name + " Eye", &head.transform(), engine::Primitives::Sphere(0.035f),
          Paint(Color::White(), 0.8f), {side * 0.06f, 0.04f, 0.14f});
    // Centred on the very front of the eyeball (0.14 + 0.035 = 0.175), so that half of the pupil
    // stands out and isn't swallowed by the white.
    Shape(scene, name + " Pupil", &head.transform(), engine::Primitives::Sphere(0.016f), dark,
          {side * 0.06f, 0.04f, 0.175f});
    // The tilt is mirrored by side, so the brows slope symmetrically, with their outer ends lower
    // than their inner ones.
    Block(scene, name + " Brow", &head.transform(), {0.07f, 0.015f, 0.02f}, dark,
          {side * 0.06f, 0.1f, 0.15f}, Solid::kNo, {0, 0, side * -15.0f});
  }
  Block(scene, name + " Mouth", &head.transform(), {0.12f, 0.05f, 0.03f},
        Paint({0.45f, 0.05f, 0.08f, 1.0f}), {0, -0.07f, 0.15f});
  Block(scene, name + " Hair", &head.transform(), {0.26f, 0.06f, 0.26f},
        Paint({0.15f, 0.1f, 0.05f, 1.0f}), {0, 0.15f, -0.01f});
  return root;
}

// Fins, legs and face hang from the root and not from the body, because the body's uneven scale
// would stretch and skew its children.
engine::GameObject& BuildShark(engine::Scene& scene, const std::string& name,
                               engine::Transform* parent, Vector3 position, Vector3 euler) {
  engine::GameObject& root = Group(scene, name, parent, position, euler);
  StandOnFloor(root);
  engine::Transform* t = &root.transform();
  auto skin = Paint({0.42f, 0.55f, 0.68f, 1.0f}, 0.6f);
  auto belly = Paint({0.92f, 0.93f, 0.95f, 1.0f}, 0.5f);
  engine::GameObject& body =
      Shape(scene, name + " Body", t, engine::Primitives::Sphere(0.5f), skin, {0, 0.75f, 0});
  // Draws the sphere of radius 0.5 out into a long ellipsoid, 0.8 to each end along z and 0.275 to
  // each side.
  body.transform().SetLocalScale({0.55f, 0.55f, 1.6f});
  engine::GameObject& under =
      Shape(scene, name + " Belly", t, engine::Primitives::Sphere(0.45f), belly, {0, 0.68f, 0.05f});
  under.transform().SetLocalScale({0.5f, 0.4f, 1.45f});
  Block(scene, name + " Dorsal Fin", t, {0.05f, 0.35f, 0.3f}, skin, {0, 1.12f, -0.05f}, Solid::kNo,
        {-25, 0, 0});
  Block(scene, name + " Tail", t, {0.05f, 0.45f, 0.25f}, skin, {0, 0.85f, -0.85f}, Solid::kNo,
        {30, 0, 0});
  for (int side = -1; side <= 1; side += 2) {
    Block(scene, name + " Fin", t, {0.35f, 0.04f, 0.18f}, skin, {side * 0.35f, 0.65f, 0.2f},
          Solid::kNo, {0, 0, side * -25.0f});
    Shape(scene, name + " Eye", t, engine::Primitives::Sphere(0.04f),
          Paint({0.02f, 0.02f, 0.02f, 1.0f}, 0.9f), {side * 0.22f, 0.88f, 0.55f});
    Block(scene, name + " Leg", t, {0.1f, 0.45f, 0.1f}, skin, {side * 0.14f, 0.25f, 0});
    Block(scene, name + " Sneaker", t, {0.16f, 0.1f, 0.3f}, Paint({0.1f, 0.35f, 0.95f, 1.0f}, 0.4f),
          {side * 0.14f, 0.05f, 0.06f});
    // One hundredth larger than the sneaker in width and length, so that a white rim shows around
    // it.
    Block(scene, name + " Sole", t, {0.17f, 0.03f, 0.31f}, Paint(Color::White(), 0.4f),
          {side * 0.14f, 0.0f, 0.06f});
  }
  Block(scene, name + " Teeth", t, {0.3f, 0.04f, 0.05f}, Paint(Color::White(), 0.7f),
        {0, 0.62f, 0.72f});
  return root;
}

// Returns the mouth beside the root so that a caller can reach it without a search by name.
LogWithBat BuildLogWithBat(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                           Vector3 position, Vector3 euler) {
  LogWithBat log;
  log.root = &Group(scene, name, parent, position, euler);
  StandOnFloor(*log.root);
  engine::Transform* t = &log.root->transform();
  auto wood = Paint({0.55f, 0.36f, 0.2f, 1.0f}, 0.2f);
  Shape(scene, name + " Trunk", t, engine::Primitives::Cylinder(0.22f, 1.3f), wood, {0, 0.85f, 0});
  // The trunk ends at 0.85 + 0.65 = 1.5 and this disc, 0.02 thick, starts there. Its smaller
  // radius leaves a ring of bark around the cut face.
  Shape(scene, name + " Top", t, engine::Primitives::Cylinder(0.2f, 0.02f),
        Paint({0.8f, 0.62f, 0.4f, 1.0f}), {0, 1.51f, 0});
  auto dark = Paint({0.04f, 0.03f, 0.02f, 1.0f}, 0.6f);
  for (int side = -1; side <= 1; side += 2) {
    Shape(scene, name + " Eye", t, engine::Primitives::Sphere(0.045f), Paint(Color::White(), 0.8f),
          {side * 0.08f, 1.25f, 0.2f});
    Shape(scene, name + " Pupil", t, engine::Primitives::Sphere(0.02f), dark,
          {side * 0.08f, 1.25f, 0.24f});
    Block(scene, name + " Leg", t, {0.08f, 0.25f, 0.08f}, wood, {side * 0.1f, 0.1f, 0});
    Block(scene, name + " Arm", t, {0.06f, 0.45f, 0.06f}, wood, {side * 0.27f, 0.95f, 0.05f},
          Solid::kNo, {0, 0, side * 20.0f});
  }
  log.mouth = &Block(scene, name + " Mouth", t, {0.16f, 0.06f, 0.03f}, dark, {0, 1.08f, 0.215f});
  engine::GameObject& bat =
      Shape(scene, name + " Bat", t, engine::Primitives::Cylinder(0.04f, 0.8f),
            Paint({0.85f, 0.75f, 0.55f, 1.0f}, 0.5f), {0.38f, 0.95f, 0.2f}, {30, 0, -15});
  // A child of the bat, so its offset runs along the tilted handle and the thick end stays in line
  // with it.
  Shape(scene, name + " Bat Head", &bat.transform(), engine::Primitives::Cylinder(0.06f, 0.35f),
        Paint({0.85f, 0.75f, 0.55f, 1.0f}, 0.5f), {0, 0.3f, 0});
  return log;
}

// The parts sit under an inner "Body" group, which PopController moves. The root keeps the place
// and facing the caller chose, and the clip's offsets are relative to it.
engine::GameObject& BuildHiddenCreature(engine::Scene& scene, const std::string& name,
                                        engine::Transform* parent, Vector3 position,
                                        Vector3 euler) {
  engine::GameObject& root = Group(scene, name, parent, position, euler);
  StandOnFloor(root);
  engine::GameObject& body = Group(scene, "Body", &root.transform());
  engine::Transform* t = &body.transform();
  auto skin = Paint({0.6f, 0.65f, 0.6f, 1.0f}, 0.4f);
  Shape(scene, name + " Torso", t, engine::Primitives::Sphere(0.22f), skin, {0, 0.3f, 0});
  Shape(scene, name + " Head", t, engine::Primitives::Sphere(0.2f), skin, {0, 0.62f, 0.02f});
  for (int side = -1; side <= 1; side += 2) {
    Shape(scene, name + " Eye", t, engine::Primitives::Sphere(0.07f),
          Glow({1.0f, 0.95f, 0.5f, 1.0f}, 1.5f), {side * 0.08f, 0.66f, 0.17f});
    Shape(scene, name + " Pupil", t, engine::Primitives::Sphere(0.03f),
          Paint({0.0f, 0.0f, 0.0f, 1.0f}, 0.9f), {side * 0.08f, 0.66f, 0.235f});
    Block(scene, name + " Arm", t, {0.06f, 0.3f, 0.06f}, skin, {side * 0.22f, 0.35f, 0.08f},
          Solid::kNo, {-40, 0, 0});
  }
  return root;
}

// Plays once over 2 s: up by 0.25 s, shivering until 1 s, toppled by 1.5 s, then lying still to
// the end. It needs a child named "Body" and does nothing without one.
std::shared_ptr<const engine::AnimatorController> PopController() {
  auto controller = std::make_shared<engine::AnimatorController>("Pop");
  engine::AnimatorState pop;
  pop.name = "Pop";
  pop.clip.name = "Pop";
  pop.clip.length = 2.0f;
  pop.clip.loop = false;
  pop.clip.pose = [](const engine::AnimationSample& sample) {
    engine::Transform* body = sample.target.transform().Find("Body");
    if (!body) return;
    const float t = sample.time;
    // Up in a quarter second, a shiver, then over backwards as its cry fades.
    const float rise = std::min(t / 0.25f, 1.0f);
    // Stays 0 for the first second, then runs to 1 in half a second; height and tilt both follow
    // it, so they finish together.
    const float fall = t > 1.0f ? std::min((t - 1.0f) / 0.5f, 1.0f) : 0.0f;
    // Four degrees to either side, between nine and ten times a second, and off as soon as the
    // fall begins.
    const float shiver = t < 1.0f ? std::sin(t * 60.0f) * 4.0f : 0.0f;
    // Blends from the raised height of 0.5 to a resting height of 0.1. At t = 1.25, fall is 0.5,
    // so the body is at 0.25 + 0.05 = 0.3 and tilted back by 42.5 degrees.
    body->SetLocalPosition({0.0f, 0.5f * rise * (1.0f - fall) + 0.1f * fall, 0.0f});
    body->SetLocalEulerAngles({-85.0f * fall, 0.0f, shiver});
  };
  controller->AddState(std::move(pop));
  return controller;
}

// Stands about two units tall: the legs reach 0.955, the torso runs from 0.95 to 1.65 and the head
// tops out at 2.01. There is no inner group, so it moves as a whole, by its root.
engine::GameObject& BuildLurker(engine::Scene& scene, const std::string& name,
                                engine::Transform* parent, Vector3 position, Vector3 euler) {
  engine::GameObject& root = Group(scene, name, parent, position, euler);
  StandOnFloor(root);
  engine::Transform* t = &root.transform();
  auto pale = Paint({0.86f, 0.84f, 0.8f, 1.0f}, 0.3f);
  auto rag = Paint({0.3f, 0.27f, 0.25f, 1.0f}, 0.1f);
  Block(scene, name + " Torso", t, {0.34f, 0.7f, 0.2f}, rag, {0, 1.3f, 0});
  Shape(scene, name + " Head", t, engine::Primitives::Sphere(0.16f), pale, {0, 1.85f, 0.02f});
  Block(scene, name + " Hair", t, {0.3f, 0.45f, 0.3f}, Paint({0.02f, 0.02f, 0.02f, 1.0f}),
        {0, 1.78f, -0.04f});
  for (int side = -1; side <= 1; side += 2) {
    // At z = 0.15 the eyes lie in front of the hair block, whose front is at 0.11, so the hair
    // can't cover their glow.
    Shape(scene, name + " Eye", t, engine::Primitives::Sphere(0.03f),
          Glow({1.0f, 0.1f, 0.05f, 1.0f}, 3.0f), {side * 0.05f, 1.87f, 0.15f});
    Block(scene, name + " Arm", t, {0.07f, 0.9f, 0.07f}, pale, {side * 0.23f, 1.25f, 0.15f},
          Solid::kNo, {-50, 0, 0});
    Block(scene, name + " Leg", t, {0.1f, 0.95f, 0.1f}, pale, {side * 0.1f, 0.48f, 0});
  }
  return root;
}

// The scale is multiplied into each size and offset, and the root's own scale isn't touched. The
// root's origin is the bottom of the wrist, so the position given is where the hand rises from.
engine::GameObject& BuildHand(engine::Scene& scene, const std::string& name,
                              engine::Transform* parent, Vector3 position, Vector3 euler,
                              float scale) {
  engine::GameObject& root = Group(scene, name, parent, position, euler);
  engine::Transform* t = &root.transform();
  const float s = scale;
  auto skin = Paint({0.93f, 0.74f, 0.6f, 1.0f}, 0.35f);
  Block(scene, name + " Wrist", t, {0.16f * s, 0.2f * s, 0.1f * s}, Paint({0.2f, 0.3f, 0.6f, 1.0f}),
        {0, 0.1f * s, 0});
  Block(scene, name + " Palm", t, {0.2f * s, 0.18f * s, 0.1f * s}, skin, {0, 0.29f * s, 0});
  // Curled fingers either side of the raised one.
  const float xs[] = {-0.075f, -0.025f, 0.075f};
  // The fingers stand 0.05 apart; the list leaves out 0.025, the slot of the raised one.
  for (float x : xs) {
    Block(scene, name + " Knuckle", t, {0.045f * s, 0.06f * s, 0.11f * s}, skin,
          {x * s, 0.41f * s, 0.02f * s});
  }
  // Fills the free slot. Its lower end, 0.51 - 0.13 = 0.38, meets the top of the palm at 0.29 +
  // 0.09 = 0.38.
  Block(scene, name + " Middle Finger", t, {0.045f * s, 0.26f * s, 0.06f * s}, skin,
        {0.025f * s, 0.51f * s, 0});
  Block(scene, name + " Thumb", t, {0.05f * s, 0.1f * s, 0.05f * s}, skin,
        {-0.12f * s, 0.3f * s, 0.04f * s}, Solid::kNo, {0, 0, 35});
  return root;
}

engine::GameObject& BuildPoo(engine::Scene& scene, const std::string& name,
                             engine::Transform* parent, Vector3 position, float scale) {
  engine::GameObject& root = Group(scene, name, parent, position);
  StandOnFloor(root, 0.5f);
  // WobbleController scales this group and not the root. Its origin is at the base, so the pile
  // squashes down towards the floor instead of about its middle.
  engine::GameObject& pile = Group(scene, "Pile", &root.transform());
  auto brown = Paint({0.4f, 0.24f, 0.1f, 1.0f}, 0.6f);
  const float s = scale;
  const float radii[] = {0.13f, 0.1f, 0.07f, 0.035f};
  float y = 0.05f * s;
  for (float r : radii) {
    engine::GameObject& ring = Shape(scene, name + " Swirl", &pile.transform(),
                                     engine::Primitives::Sphere(r * s, 16, 10), brown, {0, y, 0});
    ring.transform().SetLocalScale({1.0f, 0.6f, 1.0f});
    // Steps by 0.9 of the radius while the balls are flattened to 0.6 of it, so that neighbours
    // still meet. At scale 1 the centres come to 0.05, 0.167, 0.257 and 0.32.
    y += r * s * 0.9f;
  }
  for (int side = -1; side <= 1; side += 2) {
    Shape(scene, name + " Eye", &pile.transform(), engine::Primitives::Sphere(0.025f * s),
          Paint(Color::White(), 0.8f), {side * 0.04f * s, 0.14f * s, 0.1f * s});
  }
  return root;
}

// Squash and stretch in a 0.8 s cycle: at the sine's peak the pile is 1.12 wide and 0.85 high,
// half a cycle later 0.88 wide and 1.15 high. It starts and ends at its normal size, so repeats
// join without a jump.
std::shared_ptr<const engine::AnimatorController> WobbleController() {
  auto controller = std::make_shared<engine::AnimatorController>("Wobble");
  engine::AnimatorState wobble;
  wobble.name = "Wobble";
  wobble.clip.name = "Wobble";
  wobble.clip.length = 0.8f;
  wobble.clip.pose = [](const engine::AnimationSample& sample) {
    engine::Transform* pile = sample.target.transform().Find("Pile");
    if (!pile) return;
    const float w = std::sin(sample.normalizedTime * kTau);
    pile->SetLocalScale({1.0f + 0.12f * w, 1.0f - 0.15f * w, 1.0f + 0.12f * w});
  };
  controller->AddState(std::move(wobble));
  return controller;
}

}  // namespace kit

#include "scenes/game/anomaly_set.h"

#include <string>

#include "engine/media/animation.h"
#include "engine/media/animator.h"
#include "engine/media/primitives.h"
#include "engine/media/texture_library.h"
#include "engine/physics/rigidbody.h"
#include "game/anomalies/big_hand_dryer.h"
#include "game/anomalies/big_toilet_papers.h"
#include "game/anomalies/coin_in_urinal.h"
#include "game/anomalies/diarrhea.h"
#include "game/anomalies/fire_sprinkler_system.h"
#include "game/anomalies/hand_dryer.h"
#include "game/anomalies/head_in_toilet.h"
#include "game/anomalies/infinite_pee.h"
#include "game/anomalies/middle_finger.h"
#include "game/anomalies/npc_hidden.h"
#include "game/anomalies/pt_door.h"
#include "game/anomalies/skibidi_toilet.h"
#include "game/anomalies/soap.h"
#include "game/anomalies/tralalero_tralala.h"
#include "game/anomalies/trashes.h"
#include "game/anomalies/tung_tung_tung_sahur.h"
#include "game/flamethrower/flamethrower.h"
#include "scenes/game/game_layout.h"
#include "scenes/kit/effects.h"
#include "scenes/kit/sounds.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::PosterShape;
using engine::Scene;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using L = GameLayout;

const Color kRed{0.9f, 0.1f, 0.1f, 1};
const Color kPink{1.0f, 0.45f, 0.7f, 1};
const Color kBrown{0.4f, 0.24f, 0.1f, 1};
const Color kWhite{0.97f, 0.97f, 0.95f, 1};

// A trigger volume from the floor to the ceiling, `size` across, centred `offset` from the object.
engine::BoxCollider& RoomTrigger(GameObject& object, Vector2 size, Vector3 offset,
                                 const char* tag) {
  return kit::AddTrigger(
      object, {size.x, L::kCeiling, size.y},
      offset + Vector3{0, L::kCeiling * 0.5f - object.transform().Position().y, 0}, tag);
}

// An arrow painted on the floor, pointing along -z (back to the entrance) unless turned.
void FloorArrow(Scene& scene, Transform* parent, Vector3 position, float yaw, Color color) {
  GameObject& arrow = kit::Group(scene, "Arrow", parent, position, {0, yaw, 0});
  auto paint = kit::Glow(color, 0.6f);
  kit::Block(scene, "Shaft", &arrow.transform(), {0.16f, 0.01f, 0.8f}, paint, {0, 0.005f, 0.2f});
  kit::Block(scene, "Head Left", &arrow.transform(), {0.14f, 0.01f, 0.5f}, paint,
             {-0.12f, 0.006f, -0.3f}, kit::Solid::kNo, {0, -40, 0});
  kit::Block(scene, "Head Right", &arrow.transform(), {0.14f, 0.01f, 0.5f}, paint,
             {0.12f, 0.006f, -0.3f}, kit::Solid::kNo, {0, 40, 0});
}

// The rude doodle version: a shaft with two balls at its tail and a rounded tip.
void DoodleArrow(Scene& scene, Transform* parent, Vector3 position, float yaw) {
  GameObject& arrow = kit::Group(scene, "Doodle", parent, position, {0, yaw, 0});
  auto paint = kit::Glow(kPink, 0.6f);
  kit::Block(scene, "Shaft", &arrow.transform(), {0.2f, 0.01f, 0.9f}, paint, {0, 0.005f, 0});
  for (int side = -1; side <= 1; side += 2) {
    kit::Shape(scene, "Ball", &arrow.transform(), engine::Primitives::Cylinder(0.16f, 0.01f), paint,
               {side * 0.15f, 0.005f, 0.5f});
  }
  kit::Shape(scene, "Tip", &arrow.transform(), engine::Primitives::Cylinder(0.12f, 0.012f), paint,
             {0, 0.006f, -0.45f});
}

// A QR code of 21 x 21 modules drawn from a string, kept in the texture library under its name.
engine::MaterialPtr QrPrint() {
  constexpr const char* kName = "QR Code";
  engine::ProceduralTexture code;
  code.kind = engine::ProceduralTexture::Kind::kCode;
  code.text = "https://restroom-loop.example/you-found-me";
  code.columns = 21;
  code.primary = Color::White();
  code.secondary = {0.05f, 0.05f, 0.06f, 1};
  code.width = code.height = 200;
  engine::TextureLibrary::Add(kName, code);
  auto material = kit::Paint(Color::White(), 0.1f);
  material->SetTextureName(kName);
  return material;
}

engine::MaterialPtr ChangedAd(int index) {
  switch (index) {
    case 0:
      return kit::Print(kit::PosterPrint(
          {0.85f, 0.65f, 0.3f, 1}, {0.3f, 0.15f, 0.05f, 1}, "\n\n\n\nSUNNY\nPOOLA",
          {{PosterShape::Kind::kEllipse, {0.25f, 0.5f}, {0.75f, 0.9f}, kBrown},
           {PosterShape::Kind::kEllipse, {0.35f, 0.72f}, {0.45f, 0.8f}, Color::White()},
           {PosterShape::Kind::kEllipse, {0.55f, 0.72f}, {0.65f, 0.8f}, Color::White()}}));
    case 1:
      return kit::Print(kit::PosterPrint(
          {0.55f, 0.1f, 0.1f, 1}, {1, 1, 1, 1}, "\n\n\n\nDON'T\nTURN AROUND",
          {{PosterShape::Kind::kRectangle, {0.3f, 0.45f}, {0.7f, 0.9f}, {0.9f, 0.95f, 1.0f, 1}},
           {PosterShape::Kind::kEllipse, {0.35f, 0.78f}, {0.65f, 0.95f}, kRed}}));
    default:
      return kit::Print(kit::PosterPrint(
          {0.05f, 0.05f, 0.06f, 1}, {0.9f, 0.1f, 0.1f, 1}, "\n\n\n\nI SEE\nYOU",
          {{PosterShape::Kind::kEllipse, {0.15f, 0.6f}, {0.45f, 0.8f}, Color::White()},
           {PosterShape::Kind::kEllipse, {0.55f, 0.6f}, {0.85f, 0.8f}, Color::White()},
           {PosterShape::Kind::kEllipse, {0.25f, 0.64f}, {0.35f, 0.76f}, kRed},
           {PosterShape::Kind::kEllipse, {0.65f, 0.64f}, {0.75f, 0.76f}, kRed}}));
  }
}

// A legacy clip that bobs and sways the singing head.
engine::AnimationClipPtr SingClip() {
  auto clip = std::make_shared<engine::AnimationClip>();
  clip->name = "Sing";
  clip->length = 0.7f;
  clip->pose = [](const engine::AnimationSample& sample) {
    engine::Transform* head = sample.target.transform().Find("Skibidi Toilet Head");
    if (!head) return;
    const float t = sample.normalizedTime * 2.0f * engine::Mathf::PI;
    head->SetLocalPosition({0, 0.62f + 0.06f * std::sin(t * 2.0f), 0.07f});
    head->SetLocalEulerAngles({0, 0, 12.0f * std::sin(t)});
  };
  return clip;
}

GameObject& Roll(Scene& scene, const std::string& name, Transform* parent, Vector3 position) {
  GameObject& roll = kit::Shape(scene, name, parent, engine::Primitives::Cylinder(0.3f, 0.55f),
                                kit::Paint(kWhite, 0.15f), position, {90, 0, 0});
  kit::Shape(scene, name + " Core", &roll.transform(), engine::Primitives::Cylinder(0.08f, 0.56f),
             kit::Paint({0.6f, 0.45f, 0.3f, 1}), {});
  roll.AddComponent<engine::BoxCollider>().SetSize({0.6f, 0.55f, 0.6f});
  roll.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  kit::StandOnFloor(roll, 0.5f);
  return roll;
}

}  // namespace

void BuildAnomalies(Scene& scene, const Restroom& restroom, const Cast& cast,
                    AnomaliesManager& manager) {
  const kit::SoundBank& sounds = kit::Sounds();
  GameObject& root = kit::Group(scene, "Anomalies", &restroom.root->transform());
  Transform* t = &root.transform();
  const Vector2 max = L::kRoomMax, min = L::kRoomMin;

  // Arrows and the rude ones: painted on the floor of the way through, pointing back.
  GameObject& arrows = kit::Group(scene, "Arrows", t);
  for (float z : {2.5f, 5.0f, 7.5f}) FloorArrow(scene, &arrows.transform(), {0.0f, 0, z}, 0, kRed);
  manager._arrows = arrows;
  GameObject& doodles = kit::Group(scene, "Penis Arrows", t);
  for (float z : {3.0f, 6.5f}) DoodleArrow(scene, &doodles.transform(), {0.4f, 0, z}, 0);
  manager._penisArrows = doodles;

  // Two poos that wobble, each with a fart when the player steps close.
  const Vector3 pooSpots[] = {{0.9f, 0, 5.6f}, {-0.9f, 0, 7.2f}};
  for (int i = 0; i < 2; ++i) {
    GameObject& poo = kit::BuildPoo(scene, "Poo 0" + std::to_string(i + 1), t, pooSpots[i], 1.6f);
    auto& wobble = poo.AddComponent<engine::Animator>();
    wobble.SetController(kit::WobbleController());
    wobble.SetEnabled(false);
    RoomTrigger(poo, {1.2f, 1.2f}, {}, "FartTrigger");
    kit::AddNoticedSound(poo, sounds.fart);
    (i == 0 ? manager._poo01 : manager._poo02) = poo;
  }

  // The flamethrower: a red box on the west wall by cubicle 3 that trembles when armed.
  {
    GameObject& device = kit::Group(scene, "Flamethrower", t, {min.x, 1.2f, 7.8f}, {0, 270, 0});
    kit::Block(scene, "Flamethrower Case", &device.transform(), {0.35f, 0.3f, 0.25f},
               kit::Paint({0.75f, 0.1f, 0.08f, 1}, 0.5f), {0, 0, -0.125f});
    kit::Shape(scene, "Flamethrower Nozzle", &device.transform(),
               engine::Primitives::Cylinder(0.04f, 0.2f), kit::Paint({0.2f, 0.2f, 0.22f, 1}, 0.8f),
               {0, -0.05f, -0.33f}, {90, 0, 0});
    GameObject& flames =
        kit::Group(scene, "Flames", &device.transform(), {0, -0.05f, -0.45f}, {0, 180, 0});
    kit::EmitterLook fire;
    fire.color = {1.0f, 0.55f, 0.1f, 0.9f};
    fire.rate = 120;
    fire.speed = {3.0f, 4.5f};
    fire.lifetime = {0.3f, 0.5f};
    fire.size = {0.12f, 0.25f};
    fire.coneAngle = 12;
    kit::AddEmitter(flames, fire).SetPlayOnAwake(true);
    auto& glow = flames.AddComponent<engine::Light>();
    glow.SetColor({1.0f, 0.5f, 0.1f, 1});
    glow.SetIntensity(2.5f);
    glow.SetRange(3.0f);
    kit::AddNoticedSound(flames, sounds.flame, 1.0f, true).SetPlayOnAwake(true);
    auto& trigger = RoomTrigger(device, {1.8f, 2.0f}, {0, 0, -1.3f}, "FlamethrowerTrigger");
    trigger.SetEnabled(false);
    auto& prop = device.AddComponent<Flamethrower>();
    prop._flameParticles = flames;
    prop._collider = &trigger;
    flames.SetActive(false);
    manager._flamethrower = prop;
  }

  // A bin by the hand dryer; the spill comes out of it.
  {
    const Vector3 bin{-1.4f, 0, max.y - 0.35f};
    kit::Shape(scene, "Bin", t, engine::Primitives::Cylinder(0.2f, 0.6f),
               kit::Paint({0.3f, 0.32f, 0.35f, 1}, 0.6f), bin + Vector3{0, 0.3f, 0});
    GameObject& spill = kit::Group(scene, "Trashes", t, bin + Vector3{0, 0.8f, 0});
    RoomTrigger(spill, {2.2f, 2.2f}, {0, 0, -0.8f}, "TrashesTrigger");
    kit::AddSound(spill, sounds.trash);
    GameObject& container = kit::Group(scene, "Spilled Trash", t);
    auto& prop = spill.AddComponent<Trashes>();
    prop._container = container.transform();
    prop._template = engine::Prefab{"Trash", [](GameObject& piece) {
                                      engine::Scene& s = piece.scene();
                                      kit::Shape(s, "Crumpled Paper", &piece.transform(),
                                                 engine::Primitives::Sphere(0.07f, 10, 8),
                                                 kit::Paint({0.85f, 0.85f, 0.8f, 1}, 0.1f), {});
                                      piece.AddComponent<engine::SphereCollider>().SetRadius(0.07f);
                                      piece.AddComponent<engine::Rigidbody>().SetMass(0.05f);
                                      kit::StandOnFloor(piece, 0.4f);
                                    }};
    manager._trashes = prop;
  }

  // The walker's squid-game look and its kazoo.
  for (auto* renderer : cast.walker.renderers) manager._npcMeshRenderer.push_back(renderer);
  manager._npcMaterials = cast.walker.materials;
  manager._squidGameMaterials = cast.squidGameMaterials;
  manager._squidGameKazoo = cast.kazoo;
  manager._securityCamera = cast.securityCamera;
  manager._npcHead = cast.walker.head;
  manager._toiletPaperOnNPC = cast.toiletPaper;
  manager._npcPee = cast.peeing.root;

  // The toilet with the singing head, out in the room by the urinals.
  {
    GameObject& toilet =
        kit::BuildToiletWithHead(scene, "Skibidi Toilet", t, {2.7f, 0, 6.6f}, {0, 270, 0});
    RoomTrigger(toilet, {2.4f, 2.4f}, {0, 0, 0.6f}, "SkibidiToiletTrigger");
    kit::AddNoticedSound(toilet, sounds.skibidiTheme, 1.0f, true)
        .SetGroup(engine::AudioGroup::kMusic);
    auto& animation = toilet.AddComponent<engine::Animation>();
    auto clip = SingClip();
    animation.SetClip(clip);
    animation.SetPlayAutomatically(false);
    GameObject& light = kit::Group(scene, "Skibidi Light", &toilet.transform(), {0, 1.6f, 0.5f});
    auto& lamp = light.AddComponent<engine::Light>();
    lamp.SetIntensity(2.0f);
    lamp.SetRange(4.0f);
    light.SetActive(false);
    toilet.AddComponent<SkibidiToilet>()._light = light;
    manager._skibidiToilet = toilet;
  }

  // The hidden creature crouching in the corner behind the shark's spot.
  {
    GameObject& spot = kit::Group(scene, "NPC Hidden", t, {3.3f, 0, 9.3f}, {0, 200, 0});
    auto& prop = spot.AddComponent<NPCHidden>();
    const engine::AudioClipPtr cry = sounds.hiddenDie;
    prop._template = engine::Prefab{
        "Hidden Character", [cry](GameObject& copy) {
          engine::Scene& s = copy.scene();
          kit::BuildHiddenCreature(s, "Creature", &copy.transform(), {}, {});
          auto& animator = copy.AddComponent<engine::Animator>();
          animator.SetController(kit::PopController());
          animator.SetEnabled(false);
          kit::AddNoticedSound(copy, cry);
          copy.AddComponent<NPCHidden>();
          GameObject& volume = s.CreateGameObject("Hidden Trigger", &copy.transform());
          kit::AddTrigger(volume, {2.4f, L::kCeiling, 2.4f}, {0, L::kCeiling * 0.5f, 1.0f},
                          "NPCHiddenTrigger");
        }};
    manager._npcHidden = spot;
  }

  // A plunger stuck on the mirror.
  {
    GameObject& plunger =
        kit::Group(scene, "Toilet Suction Cup", t, {-3.0f, 1.7f, max.y - 0.04f}, {-90, 0, 0});
    kit::Shape(scene, "Cup", &plunger.transform(), engine::Primitives::Sphere(0.1f),
               kit::Paint({0.7f, 0.05f, 0.05f, 1}, 0.7f), {0, 0.02f, 0});
    kit::Shape(scene, "Handle", &plunger.transform(), engine::Primitives::Cylinder(0.018f, 0.5f),
               kit::Paint({0.6f, 0.4f, 0.2f, 1}), {0, 0.3f, 0});
    manager._toiletSuctionCup = plunger;
  }

  manager._bigMessage = restroom.bigMessage;

  // Sputters behind cubicle 3's door, a puddle creeping out; the explosion splatters it.
  {
    const Vector3 front = restroom.cubicles[2].root->transform().Position();
    GameObject& diarrhea = kit::Group(scene, "Diarrhea", t, front + Vector3{0, 0, 0});
    RoomTrigger(diarrhea, {2.0f, 1.6f}, {1.1f, 0, 0}, "DiarrheaTrigger");
    kit::AddNoticedSound(diarrhea, sounds.diarrhea);
    GameObject& puddle = kit::Shape(scene, "Diarrhea Puddle", &diarrhea.transform(),
                                    engine::Primitives::Cylinder(0.55f, 0.01f),
                                    kit::Paint(kBrown, 0.8f), {-0.2f, 0.006f, 0});
    puddle.transform().SetLocalScale({1.0f, 1.0f, 1.4f});
    kit::EmitterLook stink;
    stink.color = {0.5f, 0.6f, 0.2f, 0.35f};
    stink.rate = 12;
    stink.speed = {0.2f, 0.4f};
    stink.lifetime = {1.5f, 2.5f};
    stink.size = {0.15f, 0.3f};
    kit::Emitter(scene, "Stink", &diarrhea.transform(), {-0.5f, 1.0f, 0}, {-90, 0, 0}, stink)
        .SetPlayOnAwake(true);
    GameObject& blast = kit::Group(scene, "Explosion", &diarrhea.transform(), {-0.6f, 1.0f, 0});
    for (int i = 0; i < 7; ++i) {
      const float a = static_cast<float>(i) * 0.9f;
      kit::Shape(scene, "Splatter", &blast.transform(),
                 engine::Primitives::Sphere(0.18f + 0.05f * (i % 3)), kit::Paint(kBrown, 0.8f),
                 {0.5f * std::cos(a), 0.8f * std::sin(a * 1.3f), 0.7f * std::sin(a)});
    }
    kit::EmitterLook burst;
    burst.color = kBrown;
    burst.rate = 300;
    burst.speed = {3, 6};
    burst.coneAngle = 80;
    burst.gravity = 1.0f;
    kit::AddEmitter(blast, burst).SetPlayOnAwake(true);
    blast.SetActive(false);
    auto& prop = diarrhea.AddComponent<Diarrhea>();
    prop._explosionFx = blast;
    prop._explosionSfx = sounds.explosion;
    manager._diarrhea = diarrhea;
  }

  // The three advertisements and their changed prints.
  manager._ad01 = restroom.ads[0];
  manager._ad02 = restroom.ads[1];
  manager._ad03 = restroom.ads[2];
  manager._originalAdMaterial01 = restroom.adMaterials[0];
  manager._originalAdMaterial02 = restroom.adMaterials[1];
  manager._originalAdMaterial03 = restroom.adMaterials[2];
  manager._anomalyAdMaterial01 = ChangedAd(0);
  manager._anomalyAdMaterial02 = ChangedAd(1);
  manager._anomalyAdMaterial03 = ChangedAd(2);

  // A coin glinting in urinal 3.
  {
    GameObject& coin = kit::Group(scene, "Coin In Urinal", t,
                                  restroom.urinals[2]->transform().Position(), {0, 90, 0});
    kit::Shape(scene, "Coin", &coin.transform(), engine::Primitives::Cylinder(0.08f, 0.015f),
               kit::Glow({1.0f, 0.8f, 0.2f, 1}, 2.5f), {0, 0.82f, -0.2f});
    RoomTrigger(coin, {1.6f, 1.6f}, {0, 0, -1.1f}, "CoinInUrinalTrigger");
    kit::AddNoticedSound(coin, sounds.coin);
    kit::EmitterLook sparkle;
    sparkle.color = {1.0f, 0.9f, 0.4f, 1};
    sparkle.rate = 25;
    sparkle.speed = {0.3f, 0.8f};
    sparkle.size = {0.03f, 0.06f};
    sparkle.coneAngle = 40;
    auto& particles = kit::Emitter(scene, "Coin Sparkle", &coin.transform(), {0, 0.85f, -0.2f},
                                   {-90, 0, 0}, sparkle);
    auto& prop = coin.AddComponent<CoinInUrinal>();
    prop._coinParticleSystem = particles;
    manager._coinInUrinal = prop;
  }

  // A QR code pinned on the east wall.
  {
    engine::MeshRenderer& poster = kit::BuildPoster(scene, "QR Code", t, {max.x, 1.55f, 7.9f},
                                                    {0, 90, 0}, {0.5f, 0.5f}, QrPrint());
    manager._qrCode = &poster.transform().Parent()->gameObject();
  }

  // Someone with his head down cubicle 2's toilet.
  {
    const Vector3 cubicle = restroom.cubicles[1].root->transform().Position();
    // Bent over from the feet so far that the head is down the bowl and the legs lie out of the
    // cubicle's door.
    kit::Humanoid head = kit::BuildHumanoid(
        scene, "Head In Toilet", t, cubicle + Vector3{0.23f, 0, 0}, {70, 270, 0}, WalkerLook());
    kit::KneelIntoBowl(head);
    head.root->AddComponent<HeadInToilet>()._npcPee = cast.peeing.root;
    manager._headInToiet = head.root;
  }

  // Pee spreading over the floor from urinal 1, for the whole walk.
  {
    const Vector3 urinal = restroom.urinals[0]->transform().Position();
    GameObject& pee = kit::Group(scene, "Infinite Pee", t, urinal + Vector3{-0.9f, 0.004f, 0});
    kit::AddNoticedSound(pee, sounds.infinitePee);
    GameObject& puddle =
        kit::Shape(scene, "Pee Puddle", &pee.transform(), engine::Primitives::Cylinder(1.2f, 0.01f),
                   kit::Tinted({0.95f, 0.85f, 0.2f, 0.8f}, 0.95f), {});
    puddle.transform().SetLocalScale(Vector3::Zero());
    auto& prop = pee.AddComponent<InfinitePee>();
    prop._peepee = puddle;
    manager._infinitePee = pee;
  }

  // A sprinkler in the ceiling over the way through; poos come down with its spray.
  {
    GameObject& sprinkler =
        kit::Group(scene, "Fire Sprinkler System", t, {0.2f, L::kCeiling - 0.05f, 5.0f});
    kit::Shape(scene, "Sprinkler Head", &sprinkler.transform(),
               engine::Primitives::Cylinder(0.12f, 0.1f), kit::Paint(kRed, 0.7f), {});
    kit::Block(scene, "Sprinkler Pipe", &sprinkler.transform(), {0.08f, 0.08f, 2.4f},
               kit::Paint(kRed, 0.6f), {0, 0.02f, 0});
    kit::EmitterLook spray;
    spray.color = {0.7f, 0.85f, 1.0f, 0.7f};
    spray.rate = 150;
    spray.speed = {1.0f, 2.5f};
    spray.lifetime = {0.8f, 1.2f};
    spray.coneAngle = 60;
    spray.gravity = 1.0f;
    spray.maxParticles = 300;
    kit::Emitter(scene, "Spray", &sprinkler.transform(), {0, -0.06f, 0}, {90, 0, 0}, spray);
    RoomTrigger(sprinkler, {3.0f, 3.0f}, {}, "FireSprinklerSystemTrigger");
    kit::AddNoticedSound(sprinkler, sounds.sprinkler);
    auto& prop = sprinkler.AddComponent<FireSprinklerSystem>();
    // Children of the sprinkler, so that its switch-off hides them even after a spray that ran to
    // its end (its reset then leaves them shown).
    const Vector3 spots[] = {{-0.8f, 0, 4.2f}, {1.0f, 0, 4.6f}, {0.3f, 0, 6.0f}, {-0.4f, 0, 5.4f}};
    const Vector3 head = sprinkler.transform().Position();
    int n = 0;
    for (Vector3 p : spots) {
      prop._poos.push_back(&kit::BuildPoo(scene, "Sprinkled Poo " + std::to_string(++n),
                                          &sprinkler.transform(), p - head, 0.9f));
    }
    manager._fireSprinklerSystem = prop;
  }

  // Two copies of the walker at urinals 2 and 3, in place of the man at urinal 1.
  for (int i = 0; i < 2; ++i) {
    const Vector3 urinal =
        restroom.urinals[static_cast<std::size_t>(i + 1)]->transform().Position();
    kit::Humanoid clone =
        kit::BuildHumanoid(scene, "NPC Clone " + std::to_string(i + 1), t,
                           urinal - Vector3{0.45f, 0, 0}, {0, 90, 0}, WalkerLook());
    kit::StandAtFixture(clone);
    (i == 0 ? manager._npcClone1 : manager._npcClone2) = clone.root;
  }

  // A second counter over the real one, with a number that cannot be.
  {
    engine::TextLabel& counter = *restroom.counter;
    GameObject& board = counter.transform().Parent()->Parent()->gameObject();
    engine::TextLabel& wrong = kit::BuildSign(
        scene, "Toilet Panel", t, board.transform().Position() + Vector3{0.03f, 0, 0}, {0, 270, 0},
        {1.1f, 0.45f}, "Toilet -1", 64, {0.35f, 0.05f, 0.05f, 1}, {1.0f, 0.85f, 0.3f, 1});
    manager._toiletPanel = &wrong.transform().Parent()->Parent()->gameObject();
  }

  // A hand dryer three times the size on the west wall by the sinks; it pulls the player in.
  {
    GameObject& dryer =
        kit::BuildHandDryer(scene, "Big Hand Dryer", t, {min.x, 1.5f, 9.2f}, {0, 270, 0}, 3.0f);
    RoomTrigger(dryer, {2.2f, 2.2f}, {0, 0, -1.4f}, "BigHandDryerTrigger");
    kit::AddNoticedSound(dryer, sounds.handDryer);
    kit::EmitterLook blast;
    blast.color = {0.9f, 0.95f, 1.0f, 0.4f};
    blast.rate = 120;
    blast.speed = {3, 5};
    blast.coneAngle = 20;
    auto& particles =
        kit::Emitter(scene, "Blast", &dryer.transform(), {0, -0.65f, -0.4f}, {60, 180, 0}, blast);
    GameObject& target = kit::Group(scene, "Big Hand Dryer Target", t, {min.x + 0.6f, 0.05f, 9.2f});
    dryer.AddComponent<HandDryer>();
    auto& prop = dryer.AddComponent<BigHandDryer>();
    prop._particleSystem = particles;
    prop.target = target;
    manager._bigHandDryer = prop;
  }

  // Giant toilet rolls that drop from the ceiling over the way through.
  {
    GameObject& papers = kit::Group(scene, "Big Toilet Papers", t, {0.0f, 0, 4.2f});
    RoomTrigger(papers, {3.0f, 1.5f}, {}, "BigToiletPapersTrigger");
    auto& prop = papers.AddComponent<BigToiletPapers>();
    const Vector3 spots[] = {{-0.9f, 2.4f, 0.9f},
                             {0.1f, 2.45f, 1.3f},
                             {1.0f, 2.4f, 0.7f},
                             {-0.4f, 2.45f, 2.0f},
                             {0.6f, 2.4f, 2.2f}};
    int n = 0;
    for (Vector3 p : spots) {
      prop._toiletPapers.push_back(
          &Roll(scene, "Big Toilet Paper " + std::to_string(++n), &papers.transform(), p));
    }
    manager._bigToiletPapers = prop;
  }

  // The lurker in cubicle 3, whose door creeps open.
  {
    const kit::Cubicle& cubicle = restroom.cubicles[2];
    const Vector3 front = cubicle.root->transform().Position();
    GameObject& door = kit::Group(scene, "PT Door", t, front);
    RoomTrigger(door, {1.8f, 2.0f}, {1.3f, 0, 0}, "PTDoorTrigger");
    // The prop plays its slam and its fart on this source.
    kit::AddNoticedSound(door, sounds.doorCreak);
    GameObject& lurker =
        kit::BuildLurker(scene, "PT Lurker", &door.transform(), {-0.8f, 0, 0}, {0, 90, 0});
    GameObject& landing = kit::Group(scene, "PT Landing", t, front + Vector3{1.4f, 0, 0});
    kit::EmitterLook cloud;
    cloud.color = {0.55f, 0.5f, 0.2f, 0.5f};
    cloud.rate = 0;
    cloud.looping = false;
    cloud.speed = {0.5f, 1.2f};
    cloud.size = {0.3f, 0.5f};
    cloud.coneAngle = 70;
    auto& puff =
        kit::Emitter(scene, "PT Fart", &landing.transform(), {0, 0.4f, 0}, {-90, 0, 0}, cloud);
    puff.SetBursts({{0.0f, 40}});
    auto& prop = door.AddComponent<PTDoor>();
    prop._door = cubicle.door.hinge;
    prop._character = lurker;
    prop._doorCloseSound = sounds.doorSlam;
    prop._fartSound = sounds.fart;
    prop._particleSystem = puff;
    prop._characterPosition = landing.transform();
    manager._ptDoor = door;
  }

  // A poo seen in the mirror: not drawn by the lottery, shown only when asked for by name.
  {
    GameObject& cracked =
        kit::BuildMirror(scene, "Poo Mirror", t, {-2.6f, 1.6f, max.y - 0.01f}, {}, {2.1f, 0.85f});
    cracked.SetActive(false);
    manager._mirror = cracked;
    GameObject& reflection =
        kit::BuildPoo(scene, "Poo In Mirror", t, {-2.3f, 1.3f, max.y - 0.07f}, 1.4f);
    reflection.SetActive(false);
    manager._pooInMirror = reflection;
  }

  // The shark in sneakers by the sinks: shown when armed, thrown about when the player comes.
  {
    GameObject& prop = kit::Group(scene, "Tralalero Tralala", t, {0.4f, 0, 8.3f});
    GameObject& shark = kit::BuildShark(scene, "Shark", t, {0.4f, 0.02f, 8.3f}, {0, 180, 0});
    shark.AddComponent<engine::BoxCollider>().SetSize({0.6f, 1.1f, 1.7f});
    shark.GetComponent<engine::BoxCollider>()->SetCenter({0, 0.62f, 0});
    shark.AddComponent<engine::Rigidbody>().SetMass(8.0f);
    kit::EmitterLook notes;
    notes.color = {0.4f, 0.7f, 1.0f, 0.9f};
    notes.rate = 30;
    notes.speed = {0.5f, 1.5f};
    notes.size = {0.06f, 0.1f};
    notes.coneAngle = 50;
    auto& particles =
        kit::Emitter(scene, "Shark Splash", &shark.transform(), {0, 1.0f, 0}, {-90, 0, 0}, notes);
    auto& armed = prop.AddComponent<TralaleroTralala>();
    armed._shark = shark;
    armed._particles = particles;
    // The volume lives on the shark, so it can only fire while the shark is shown; it carries a
    // TralaleroTralala of its own, as the trigger handling expects.
    GameObject& volume = kit::Group(scene, "Tralalero Trigger", &shark.transform());
    kit::AddTrigger(volume, {2.4f, L::kCeiling, 2.4f}, {0, L::kCeiling * 0.5f, 0.8f},
                    "TralaleroTralalaTrigger");
    kit::AddNoticedSound(volume, sounds.tralaleroTheme).SetGroup(engine::AudioGroup::kMusic);
    auto& show = volume.AddComponent<TralaleroTralala>();
    show._shark = shark;
    show._particles = particles;
    manager._tralaleroTralala = prop;
  }

  // Soap oozing out of the dispenser, and its puddle under the sinks.
  {
    GameObject& soap = kit::Group(scene, "Soap", t, restroom.soapDispenser->transform().Position());
    GameObject& blob =
        kit::Shape(scene, "Soap Ooze", &soap.transform(), engine::Primitives::Sphere(0.12f),
                   kit::Tinted({1.0f, 0.5f, 0.8f, 0.9f}), {0, -0.15f, -0.1f});
    blob.transform().SetLocalScale({1.0f, 1.8f, 1.0f});
    RoomTrigger(soap, {1.6f, 1.6f}, {0, 0, -0.9f}, "SoapTrigger");
    kit::AddSound(soap, sounds.soap);
    kit::EmitterLook bubbles;
    bubbles.color = {1.0f, 0.7f, 0.9f, 0.8f};
    bubbles.rate = 0;
    bubbles.looping = false;
    bubbles.speed = {0.5f, 1.5f};
    bubbles.size = {0.04f, 0.09f};
    bubbles.coneAngle = 60;
    auto& particles = kit::AddEmitter(soap, bubbles);
    particles.SetBursts({{0.0f, 40}});
    soap.AddComponent<Soap>();
    manager._soap = soap;
    GameObject& drop =
        kit::Shape(scene, "Soap Drop", t, engine::Primitives::Cylinder(0.5f, 0.01f),
                   kit::Tinted({1.0f, 0.5f, 0.8f, 0.8f}), {-2.6f, 0.005f, max.y - 0.7f});
    manager._soapDrop = drop;
  }

  // A poo in urinal 2.
  {
    GameObject& urinal = *restroom.urinals[1];
    GameObject& poo = kit::BuildPoo(scene, "Poo In Urinal", t,
                                    urinal.transform().TransformPoint({0, 0.79f, -0.2f}), 0.7f);
    manager._pooInUrinal = poo;
  }

  // The log with the bat, standing in the north-west corner.
  {
    kit::LogWithBat log =
        kit::BuildLogWithBat(scene, "Tung Tung Tung Sahur", t, {-3.4f, 0, 9.3f}, {0, 150, 0});
    RoomTrigger(*log.root, {2.6f, 2.6f}, {0, 0, 1.0f}, "TungTungTungSahurTrigger");
    kit::AddNoticedSound(*log.root, sounds.tungTheme).SetGroup(engine::AudioGroup::kMusic);
    log.root->AddComponent<TungTungTungSahur>()._mouth = log.mouth;
    manager._tungTungTungSahur = log.root;
  }

  // A hole gaping in cubicle 2's floor, in front of the toilet: stepping in ends the run.
  {
    const Vector3 cubicle = restroom.cubicles[1].root->transform().Position();
    GameObject& hole = kit::Group(scene, "Hole In Toilet", t, cubicle + Vector3{-0.85f, 0, 0});
    kit::Shape(scene, "Hole", &hole.transform(), engine::Primitives::Cylinder(0.5f, 0.01f),
               kit::Paint({0.0f, 0.0f, 0.0f, 1}, 0.0f), {0, 0.006f, 0});
    kit::Shape(scene, "Hole Rim", &hole.transform(), engine::Primitives::Cylinder(0.56f, 0.008f),
               kit::Paint({0.25f, 0.2f, 0.15f, 1}, 0.2f), {0, 0.004f, 0});
    kit::AddTrigger(hole, {0.7f, 0.6f, 0.7f}, {0, 0.3f, 0}, "HoleInToiletTrigger");
    manager._holeInToilet = hole;
  }

  // A poo on the light switch by the entrance.
  {
    GameObject& poo = kit::BuildPoo(
        scene, "Poo On Switch", t,
        restroom.lightSwitch->transform().Position() + Vector3{0, 0.05f, 0.04f}, 0.35f);
    manager._pooOnSwitch = poo;
  }

  // A giant hand giving the finger from cubicle 2's toilet.
  {
    const Vector3 toilet = restroom.cubicles[1].toilet->transform().Position();
    GameObject& hand = kit::BuildHand(scene, "Middle Finger", t, toilet + Vector3{0.3f, 0.3f, 0},
                                      {0, 90, 0}, 1.6f);
    RoomTrigger(hand, {2.0f, 1.5f}, {0, 0, 2.0f}, "MiddleFingerTrigger");
    kit::AddNoticedSound(hand, sounds.middleFinger);
    hand.AddComponent<MiddleFinger>();
    manager._middleFinger = hand;
  }
}

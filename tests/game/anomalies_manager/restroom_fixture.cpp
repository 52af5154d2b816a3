/*
 * Builds the restroom scene in code and turns its state into text that tests can compare. Build
 * creates the objects, wires them into the manager and the props, and keeps plain pointers to the
 * pieces that tests act on. Snapshot flattens a scene into a map from object path and aspect to a
 * value, and Differences lists where two such maps disagree, so a test can take one picture of the
 * normal room and hold later ones against it. MessageTexts backs the big message with a table in a
 * temporary directory that lasts as long as the object does.
 */
#include "tests/game/anomalies_manager/restroom_fixture.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/media/animation.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/media/light.h"
#include "engine/media/particle_system.h"
#include "engine/media/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources/resources.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"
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
#include "game/localization/localization.h"

namespace anomalies_testing {

using engine::GameObject;
using engine::Vector3;

// The length comes from the number of samples: at 1000 a second, 0.5 s gives 500 zeros and 29 s
// gives 29000, so even long clips stay small. Rounding instead of truncating keeps a product that
// lands a hair under a whole number from losing a sample.
engine::AudioClipPtr Clip(const std::string& name, float seconds) {
  constexpr int kRate = 1000;
  return std::make_shared<engine::AudioClip>(
      name, kRate,
      std::vector<float>(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f));
}

MessageTexts::MessageTexts() {
  // The process id separates test processes that run at the same time, and the counter separates
  // instances within one process, so no instance overwrites or deletes another's table.
  static std::atomic<int> counter{0};
  _root = std::filesystem::temp_directory_path() /
          ("restroom_messages_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  std::filesystem::create_directories(_root);
  {
    // The inner scope closes the stream, and so flushes the rows to disk, before the table is
    // loaded below.
    std::ofstream out(_root / "Messages.tsv", std::ios::binary);
    out << "Key\tEnglish\n-\t-\n"
        << "message_default\t" << kDefault << "\n"
        << "message_1\t" << kDryYourHands << "\n"
        << "message_2\t" << kNoAnomaly << "\n"
        << "message_3\t" << kGreatGame << "\n";
  }
  // The root has to be set first, because AddTSV is given only the table's bare name and no
  // directory.
  engine::Resources::SetRoot(_root);
  Localization::AddTSV("Messages", "English");
}

// The root is cleared before its directory disappears. The removal uses the error_code overload,
// so a directory that cannot be deleted does not throw out of a destructor, which would end the
// process.
MessageTexts::~MessageTexts() {
  engine::Resources::ClearRoot();
  std::error_code ignored;
  std::filesystem::remove_all(_root, ignored);
}

namespace {

// The scene owns the object and the caller gets a reference to it. A parent is passed on as its
// transform, and a child is left where its parent puts it. Callers that need a certain pose set it
// afterwards, which overrides the grid spot given here.
GameObject& Make(engine::Scene& scene, const std::string& name, bool active = true,
                 GameObject* parent = nullptr) {
  GameObject& object = scene.CreateGameObject(name, parent ? &parent->transform() : nullptr);
  object.SetActive(active);
  // Each root stands on its own spot, 3 apart, so that the trigger volumes do not overlap.
  if (!parent) {
    // The spots form rows of ten: spot 12 gives x = 3 * (12 % 10) = 6 and z = 3 * (12 / 10) = 3.
    // The integer division is what starts a new row.
    const int spot = static_cast<int>(scene.RootObjects().size());
    object.transform().SetPosition(
        {3.0f * static_cast<float>(spot % 10), 0, 3.0f * static_cast<float>(spot / 10)});
  }
  return object;
}

// Playing on awake is turned off so that switching an object on does not start its sound. A
// snapshot that says "playing" then means that some code asked for it.
engine::AudioSource& Audio(GameObject& object, float seconds) {
  auto& audio = object.AddComponent<engine::AudioSource>();
  audio.SetClip(Clip(object.Name() + " sound", seconds));
  audio.SetPlayOnAwake(false);
  return audio;
}

// As with the sounds, an emitter must not start merely because its object became active, since
// Snapshot records whether it plays.
engine::ParticleSystem& Emitter(GameObject& object) {
  auto& emitter = object.AddComponent<engine::ParticleSystem>();
  emitter.SetPlayOnAwake(false);
  return emitter;
}

engine::BoxCollider& Volume(GameObject& object) {
  auto& volume = object.AddComponent<engine::BoxCollider>();
  volume.SetIsTrigger(true);
  return volume;
}

// Snapshot tells materials apart by name alone, so each look needs a name of its own, or a swapped
// material would go unnoticed.
engine::MaterialPtr Look(const std::string& name) {
  return std::make_shared<engine::Material>(name);
}

}  // namespace

// Fills the manager's fields directly through `m`. The pointers kept in the struct do not own
// anything and hold only while the scene keeps its objects. Call it once per Restroom: the look
// lists are appended to, so a second call would hand the new manager four looks for its two
// meshes.
void Restroom::Build(engine::Scene& scene) {
  managerObject = &Make(scene, "AnomaliesManager");
  manager = &managerObject->AddComponent<RecordingManager>();
  AnomaliesManager& m = *manager;
  runController = &Make(scene, "GameManager").AddComponent<RunControllerStub>();

  // Plain objects: shown only by their anomaly.
  m._toiletSuctionCup = Make(scene, "ToiletSuctionCup", false);
  m._qrCode = Make(scene, "QRCode", false);
  m._toiletPaperOnNPC = Make(scene, "ToiletPaperOnNPC", false);
  m._toiletPanel = Make(scene, "ToiletPanel", false);
  m._npcClone1 = Make(scene, "NPCClone1", false);
  m._npcClone2 = Make(scene, "NPCClone2", false);
  m._holeInToilet = Make(scene, "HoleInToilet", false);
  m._securityCamera = Make(scene, "SecurityCamera", false);
  m._arrows = Make(scene, "Arrows", false);
  m._penisArrows = Make(scene, "PenisArrows", false);
  m._pooInUrinal = Make(scene, "PooInUrinal", false);
  m._mirror = Make(scene, "Mirror", false);
  m._pooInMirror = Make(scene, "PooInMirror", false);
  m._pooOnSwitch = Make(scene, "PooOnSwitch", false);
  m._soapDrop = Make(scene, "SoapDrop", false);
  // The animators start disabled, so an enabled one in a later snapshot shows that the switch-on
  // reached it.
  for (const char* name : {"Poo01", "Poo02"}) {
    GameObject& poo = Make(scene, name, false);
    poo.AddComponent<engine::Animator>().SetEnabled(false);
    (std::string(name) == "Poo01" ? m._poo01 : m._poo02) = poo;
  }

  // Unlike the plain objects above, this one starts active, because the normal room shows it. The
  // manager and the HeadInToilet script share the same object, so either can hide or show it.
  GameObject& npcPee = Make(scene, "NPCPee");
  m._npcPee = npcPee;
  GameObject& head = Make(scene, "HeadInToilet", false);
  head.AddComponent<HeadInToilet>()._npcPee = npcPee;
  m._headInToiet = head;

  // The label starts with the same text that MessageTexts stores under the default key, so the
  // room reads the same before and after a reset puts the default back.
  auto& message = Make(scene, "BigMessage").AddComponent<engine::TextLabel>();
  message.SetText(MessageTexts::kDefault);
  m._bigMessage = message;

  // The walking character: its head, its meshes and their looks, its kazoo.
  GameObject& npc = Make(scene, "NPC");
  m._npcHead = Make(scene, "Head", true, &npc).AddComponent<engine::SkinnedMeshRenderer>();
  // Index i ties together one mesh, its normal look and its squid look. The three lists must stay
  // in step, since the manager receives them as separate lists.
  for (int i = 0; i < 2; ++i) {
    auto& body = Make(scene, "Mesh" + std::to_string(i), true, &npc)
                     .AddComponent<engine::SkinnedMeshRenderer>();
    npcLooks.push_back(Look("NPC look " + std::to_string(i)));
    squidLooks.push_back(Look("Squid look " + std::to_string(i)));
    body.SetSharedMaterial(npcLooks.back());
    m._npcMeshRenderer.push_back(body);
  }
  // Copied only after the loop has filled both lists. The copies share the material objects, so
  // tests can compare a renderer's material with `npcLooks` or `squidLooks` by pointer.
  m._npcMaterials = npcLooks;
  m._squidGameMaterials = squidLooks;
  GameObject& kazooObject = Make(scene, "Kazoo", false, &npc);
  kazoo = &Audio(kazooObject, 3.0f);
  m._squidGameKazoo = *kazoo;

  // The three advertisements.
  engine::Ref<engine::MeshRenderer>* ads[] = {&m._ad01, &m._ad02, &m._ad03};
  // These tables of pointers to the manager's numbered fields let one loop wire all three ads.
  // Entry i must mean the same ad in each table: i = 1 fills _ad02, _originalAdMaterial02 and
  // _anomalyAdMaterial02, and names the object "Ad02" and its looks "Ad 2" and "Changed ad 2".
  engine::MaterialPtr* originals[] = {&m._originalAdMaterial01, &m._originalAdMaterial02,
                                      &m._originalAdMaterial03};
  engine::MaterialPtr* changed[] = {&m._anomalyAdMaterial01, &m._anomalyAdMaterial02,
                                    &m._anomalyAdMaterial03};
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i + 1);
    originalAds[i] = Look("Ad " + n);
    anomalyAds[i] = Look("Changed ad " + n);
    auto& ad = Make(scene, "Ad0" + n).AddComponent<engine::MeshRenderer>();
    ad.SetSharedMaterial(originalAds[i]);
    *ads[i] = ad;
    *originals[i] = originalAds[i];
    *changed[i] = anomalyAds[i];
  }

  // Character props.
  {
    GameObject& object = Make(scene, "SkibidiToilet", false);
    object.transform().SetLocalPosition({2, 0.4f, 1});
    Volume(object);
    object.AddComponent<engine::Animation>();
    Audio(object, 5.0f);
    skibidi = &object.AddComponent<SkibidiToilet>();
    // The light is a root of its own and not a child of the prop, so switching the prop's object
    // off does not hide it as well.
    GameObject& light = Make(scene, "SkibidiLight", false);
    light.AddComponent<engine::Light>();
    skibidi->_light = light;
    m._skibidiToilet = object;
  }
  {
    GameObject& object = Make(scene, "NPCHidden", false);
    object.transform().SetPosition({-3, 0, 4});
    npcHidden = &object.AddComponent<NPCHidden>();
    // The template is a name plus a function that furnishes a new root, so each copy gets its own
    // sound, animator, volume and NPCHidden script. The animator is disabled here, so a copy does
    // not animate until something enables it.
    npcHidden->_template = {"HiddenNPC", [](GameObject& root) {
                              Audio(root, 1.5f);
                              root.AddComponent<engine::Animator>().SetEnabled(false);
                              Volume(root);
                              root.AddComponent<NPCHidden>();
                            }};
    m._npcHidden = object;
  }
  {
    GameObject& object = Make(scene, "PTDoor", false);
    Audio(object, 0.1f);
    // The leaf, the character and the landing are active roots outside the prop. They stay in the
    // room while the prop is off, so a leaf left turned or a character left at the landing shows
    // up as a changed pose.
    GameObject& door = Make(scene, "PTDoorLeaf");
    door.transform().SetLocalEulerAngles({0, 90, 0});
    GameObject& character = Make(scene, "PTCharacter");
    character.transform().SetPosition({5, 0, 5});
    GameObject& landing = Make(scene, "PTLanding");
    landing.transform().SetPosition({5, 0, 3});
    // Under the prop, so that the reset hides a puff still going.
    GameObject& puff = Make(scene, "PTPuff", true, &object);
    ptDoor = &object.AddComponent<PTDoor>();
    ptDoor->_door = door;
    ptDoor->_character = character;
    ptDoor->_characterPosition = landing.transform();
    ptDoor->_particleSystem = Emitter(puff);
    ptDoor->_doorCloseSound = Clip("door close", 0.5f);
    ptDoor->_fartSound = Clip("fart", 0.5f);
    m._ptDoor = object;
  }
  {
    // The anomaly's prop, switched off for good by the start-up reset, and the shark with the
    // song's trigger volume and its own TralaleroTralala.
    GameObject& object = Make(scene, "TralaleroTralala");
    Audio(object, 4.0f);
    tralalero = &object.AddComponent<TralaleroTralala>();
    GameObject& shark = Make(scene, "Shark", false);
    shark.transform().SetPosition({-2, 1, -2});
    shark.AddComponent<engine::SphereCollider>();
    shark.AddComponent<engine::Rigidbody>();
    Volume(shark);
    Audio(shark, 4.0f);
    // The sparkles are an active root apart from the shark, so their emitter has an entry in the
    // snapshot even while the shark is hidden.
    GameObject& sparkles = Make(scene, "SharkSparkles");
    tralalero->_shark = shark;
    tralalero->_particles = Emitter(sparkles);
    // Both scripts refer to the same shark and the same emitter. The prop's own script sits on an
    // object that stays off, so the show is started through this one.
    sharkVolume = &shark.AddComponent<TralaleroTralala>();
    sharkVolume->_shark = shark;
    sharkVolume->_particles = tralalero->_particles;
    m._tralaleroTralala = object;
  }
  {
    GameObject& object = Make(scene, "TungTungTungSahur", false);
    object.transform().SetLocalPosition({1, 0.5f, -3});
    Audio(object, 1.0f);
    GameObject& mouth = Make(scene, "Mouth", true, &object);
    tung = &object.AddComponent<TungTungTungSahur>();
    tung->_mouth = mouth;
    m._tungTungTungSahur = object;
  }
  {
    GameObject& object = Make(scene, "MiddleFinger", false);
    object.transform().SetPosition({0, 1, 6});
    Audio(object, 0.5f);
    middleFinger = &object.AddComponent<MiddleFinger>();
    m._middleFinger = object;
  }

  // Fixture props.
  {
    GameObject& object = Make(scene, "CoinInUrinal", false);
    Audio(object, 2.0f);
    coin = &object.AddComponent<CoinInUrinal>();
    coin->_coinParticleSystem = Emitter(Make(scene, "CoinSparkle", false, &object));
    // This field takes the script, while others such as _infinitePee take the object. The same
    // split runs through the props below, so check the field before copying a block.
    m._coinInUrinal = *coin;
  }
  {
    GameObject& object = Make(scene, "InfinitePee", false);
    Audio(object, 30.0f);
    pee = &object.AddComponent<InfinitePee>();
    GameObject& stream = Make(scene, "PeeStream", true, &object);
    // At rest the stream is active but has no size. The scale is part of the pose that Snapshot
    // records, so a stream that has grown and was not shrunk back counts as a difference.
    stream.transform().SetLocalScale(Vector3::Zero());
    pee->_peepee = stream;
    m._infinitePee = object;
  }
  {
    GameObject& object = Make(scene, "Diarrhea", false);
    object.transform().SetLocalPosition({4, 0, -1});
    // This clip and the 30 s one of InfinitePee are the longest in the room. The show tests wait
    // 31 s to get past both, so a longer clip here needs a longer wait there.
    Audio(object, 29.0f);
    diarrhea = &object.AddComponent<Diarrhea>();
    diarrhea->_explosionFx = Make(scene, "Explosion", false);
    diarrhea->_explosionSfx = Clip("explosion", 1.0f);
    m._diarrhea = object;
  }
  {
    // The flamethrower's object is active in the normal room too. What tells armed from unarmed is
    // its collider, which the start-up reset disables and the switch-on enables.
    GameObject& object = Make(scene, "Flamethrower");
    object.transform().SetLocalPosition({-4, 1.2f, 0});
    flamethrower = &object.AddComponent<Flamethrower>();
    auto& volume = Volume(object);
    flamethrower->_collider = volume;
    flamethrower->_flameParticles = Make(scene, "Flames", false, &object);
    m._flamethrower = *flamethrower;
  }
  {
    GameObject& object = Make(scene, "BigHandDryer", false);
    Volume(object);
    Audio(object, 2.5f);
    bigHandDryer = &object.AddComponent<BigHandDryer>();
    // Two scripts share this object and its one audio source. Starting the show takes a call to
    // each of them.
    bigHandDryerSound = &object.AddComponent<HandDryer>();
    bigHandDryer->_particleSystem = Emitter(Make(scene, "Blast", true, &object));
    bigHandDryer->target = Make(scene, "PullTarget");
    m._bigHandDryer = *bigHandDryer;
  }
  {
    GameObject& object = Make(scene, "Trashes", false);
    object.transform().SetPosition({3, 0.8f, 2});
    Volume(object);
    Audio(object, 1.0f);
    trashes = &object.AddComponent<Trashes>();
    trashes->_template = {"Trash",
                          [](GameObject& root) { root.AddComponent<engine::BoxCollider>(); }};
    // The container is an active root outside the prop, so bags spawned into it are not hidden
    // when the prop's object goes off. Any bag left behind appears in the next snapshot as a new
    // entry.
    GameObject& container = Make(scene, "TrashContainer");
    trashContainer = &container.transform();
    trashes->_container = container.transform();
    m._trashes = *trashes;
  }
  {
    GameObject& object = Make(scene, "BigToiletPapers", false);
    Volume(object);
    toiletPapers = &object.AddComponent<BigToiletPapers>();
    for (int i = 0; i < 3; ++i) {
      // Hidden at rest: the arming hides them anyway, and the switch-off leaves them so.
      GameObject& piece = Make(scene, "Roll" + std::to_string(i), false, &object);
      // Each roll gets a pose of its own: i = 2 rests at (2, 3, 0.5), turned 60 degrees about y. A
      // roll put back in another's place is therefore noticed.
      piece.transform().SetLocalPosition({static_cast<float>(i), 3, 0.5f});
      piece.transform().SetLocalEulerAngles({0, 30.0f * static_cast<float>(i), 90});
      piece.AddComponent<engine::BoxCollider>();
      // Kinematic bodies are not moved by gravity, so the rolls keep their rest pose. Snapshot
      // records this flag even on hidden objects, so a roll left dynamic after its fall is caught.
      piece.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
      toiletPapers->_toiletPapers.push_back(piece);
    }
    m._bigToiletPapers = *toiletPapers;
  }
  {
    GameObject& object = Make(scene, "FireSprinklerSystem", false);
    Volume(object);
    Audio(object, 3.0f);
    // No field hands this emitter to the script, unlike those of the coin and the big dryer. It
    // only sits on a child of the prop, so keep it below that object.
    Emitter(Make(scene, "Spray", true, &object));
    sprinkler = &object.AddComponent<FireSprinklerSystem>();
    for (const char* name : {"SprinklerPoo1", "SprinklerPoo2"}) {
      // Under the sprinkler, so that a spray that ended by itself leaves them hidden with it.
      sprinkler->_poos.push_back(Make(scene, name, false, &object));
    }
    m._fireSprinklerSystem = *sprinkler;
  }
  {
    GameObject& object = Make(scene, "Soap", false);
    Audio(object, 0.5f);
    Emitter(object);
    soap = &object.AddComponent<Soap>();
    m._soap = object;
  }
}

namespace {

// Works to three decimals, so 1.0004 and 1.0 both become "1.000" while 1.002 stays apart.
std::string Number(float value) {
  // Rounded, and without a negative zero, so that float noise does not count as a change.
  float rounded = std::round(value * 1000.0f) / 1000.0f;
  // Negative zero compares equal to zero, so this replaces it with a positive one. Without it,
  // -0.0004 would print as "-0.000" and differ from "0.000".
  if (rounded == 0.0f) rounded = 0.0f;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(rounded));
  return buffer;
}

std::string Text(Vector3 v) {
  return Number(v.x) + " " + Number(v.y) + " " + Number(v.z);
}

std::string Text(engine::Quaternion q) {
  // q and -q are the same rotation.
  const float sign = q.w < 0 ? -1.0f : 1.0f;
  // The sign is applied to all four parts, so (0, -0.707, 0, -0.707) prints as "0.000 0.707 0.000
  // 0.707", the same text as its opposite. Zeros that turn negative on the way are tidied up by
  // Number.
  return Number(sign * q.x) + " " + Number(sign * q.y) + " " + Number(sign * q.z) + " " +
         Number(sign * q.w);
}

// Climbs from the object to its root and puts each name in front, giving for example
// "BigHandDryer/Blast". A root's path is just its name.
std::string Path(const GameObject& object) {
  std::string path = object.Name();
  for (const engine::Transform* t = object.transform().Parent(); t; t = t->Parent()) {
    path = t->gameObject().Name() + "/" + path;
  }
  return path;
}

}  // namespace

// Goes through the components twice: first for colliders and bodies, which count on hidden objects
// too, then for what can be seen or heard, which counts only on active ones. Test tables spell
// these keys and values out, so changing a word here means changing it there.
std::map<std::string, std::string> Snapshot(const engine::Scene& scene) {
  std::map<std::string, std::string> picture;
  // This count belongs to the tween system and not to one object, so a delayed call that outlives
  // its prop still shows, as "1" where the normal room has "0".
  picture["(tweens and delayed calls)"] = std::to_string(engine::Tween::ActiveCount());
  std::map<std::string, int> seen;
  for (const auto& owned : scene.Objects()) {
    const GameObject& object = *owned;
    // An object marked for destruction may still be in the list, but it counts as gone already.
    if (object.IsDestroyRequested()) continue;
    // The first object with a given path keeps the plain key and later ones get a number: three
    // equal paths become "X", "X#1" and "X#2". Without that they would overwrite one another, and
    // a leftover copy could go unseen.
    std::string key = Path(object);
    // Copies share their template's name.
    if (const int n = seen[key]++; n > 0) key += "#" + std::to_string(n);
    const engine::Transform& t = object.transform();
    // Under a hidden parent an object's own flag shows nothing; the next arming sets it.
    const engine::Transform* parent = t.Parent();
    // SprinklerPoo1 reads "hidden" while the sprinkler is off, whatever its own flag says, and
    // "off" once the sprinkler is on but the poo is not. A root can only be "on" or "off".
    picture[key + " active"] = object.ActiveInHierarchy()                            ? "on"
                               : parent && !parent->gameObject().ActiveInHierarchy() ? "hidden"
                                                                                     : "off";
    // Poses are taken for inactive objects as well, so a prop that was hidden without being moved
    // back is still found out.
    picture[key + " pose"] =
        Text(t.LocalPosition()) + " | " + Text(t.LocalRotation()) + " | " + Text(t.LocalScale());
    for (const auto& component : object.Components()) {
      if (auto* collider = dynamic_cast<const engine::Collider*>(component.get())) {
        picture[key + " collider"] = collider->Enabled() ? "enabled" : "disabled";
      }
      if (auto* body = dynamic_cast<const engine::Rigidbody*>(component.get())) {
        picture[key + " body"] = body->IsKinematic() ? "kinematic" : "dynamic";
      }
    }
    // From here on an inactive object adds nothing. Switching one on therefore adds entries as
    // well as changing its active flag, and Differences lists those as new.
    if (!object.ActiveInHierarchy()) continue;
    for (const auto& component : object.Components()) {
      const engine::Component* c = component.get();
      if (auto* audio = dynamic_cast<const engine::AudioSource*>(c)) {
        // Joins the source's main state with its one-shots: "silent +1" means that the clip is not
        // playing but one overlapping sound still is.
        picture[key + " audio"] = std::string(audio->IsPlaying() ? "playing" : "silent") + " +" +
                                  std::to_string(audio->PlayingOneShotCount());
      } else if (auto* emitter = dynamic_cast<const engine::ParticleSystem*>(c)) {
        picture[key + " emitter"] = emitter->IsPlaying() ? "playing" : "stopped";
      } else if (auto* renderer = dynamic_cast<const engine::Renderer*>(c)) {
        std::string looks = renderer->Enabled() ? "enabled" : "disabled";
        // Materials are listed in slot order, so two swapped slots count as a change. An empty
        // slot is written out instead of being dereferenced.
        for (const auto& material : renderer->SharedMaterials()) {
          looks += " " + (material ? material->Name() : std::string("(none)"));
        }
        picture[key + " renderer"] = looks;
      } else if (auto* light = dynamic_cast<const engine::Light*>(c)) {
        picture[key + " light"] = light->Enabled() ? "enabled" : "disabled";
      } else if (auto* text = dynamic_cast<const engine::TextComponent*>(c)) {
        picture[key + " text"] = text->Text();
      } else if (auto* animator = dynamic_cast<const engine::Animator*>(c)) {
        picture[key + " animator"] = animator->Enabled() ? "enabled" : "disabled";
      }
    }
  }
  return picture;
}

// The first pass finds entries that vanished or changed, the second only those that are new, so a
// key gives one line at most. An empty result means that the two pictures are equal.
std::vector<std::string> Differences(const std::map<std::string, std::string>& before,
                                     const std::map<std::string, std::string>& after) {
  std::vector<std::string> lines;
  for (const auto& [key, value] : before) {
    const auto it = after.find(key);
    if (it == after.end()) {
      lines.push_back(key + ": " + value + " -> (gone)");
    } else if (it->second != value) {
      lines.push_back(key + ": " + value + " -> " + it->second);
    }
  }
  for (const auto& [key, value] : after) {
    if (!before.count(key)) lines.push_back(key + ": (new) -> " + value);
  }
  return lines;
}

}  // namespace anomalies_testing

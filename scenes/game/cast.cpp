#include "scenes/game/cast.h"

#include "engine/media/animator.h"
#include "engine/media/primitives.h"
#include "game/run_flow/footstep_sound_player.h"
#include "game/run_flow/private_door.h"
#include "scenes/kit/effects.h"
#include "scenes/kit/sounds.h"

namespace {

using engine::Color;
using engine::Vector3;

// Slow enough that the walker's turn towards each waypoint never circles it.
constexpr float kWalkSpeed = 1.0f;

}  // namespace

kit::HumanoidLook WalkerLook() {
  kit::HumanoidLook look;
  look.shirt = {0.75f, 0.2f, 0.15f, 1};
  look.trousers = {0.2f, 0.25f, 0.4f, 1};
  look.hair = {0.1f, 0.08f, 0.06f, 1};
  return look;
}

Cast BuildCast(engine::Scene& scene, const Restroom& restroom) {
  Cast cast;
  const kit::SoundBank& sounds = kit::Sounds();
  engine::Transform* root = &restroom.root->transform();
  const kit::HumanoidLook look = WalkerLook();
  // In cubicle 1, facing its door.
  const Vector3 cubicle = restroom.cubicles[0].root->transform().Position();
  cast.walker =
      kit::BuildHumanoid(scene, "NPC", root, cubicle + Vector3{-0.75f, 0, 0}, {0, 90, 0}, look);
  engine::GameObject& walker = *cast.walker.root;
  auto& animator = walker.AddComponent<engine::Animator>();
  animator.SetController(kit::WalkController(kWalkSpeed, "PlayFootstep"));
  animator.SetApplyRootMotion(true);
  cast.npc = &walker.AddComponent<NPC>();
  for (engine::Transform* waypoint : restroom.waypoints) cast.npc->_waypoints.push_back(waypoint);
  cast.npc->_privateDoor = restroom.privateDoor.hinge->GetComponent<PrivateDoor>();

  // Its steps: the walk clip calls PlayFootstep twice a cycle.
  auto& steps = walker.AddComponent<FootstepSoundPlayer>();
  steps._audioSource = &kit::AddSound(walker, sounds.walkerStep01, 0.6f);
  steps._footstepClips = {sounds.walkerStep01, sounds.walkerStep02};
  steps._volume = 0.6f;

  engine::GameObject& kazoo = kit::Group(scene, "Squid Game Kazoo", &walker.transform());
  cast.kazoo = &kit::AddNoticedSound(kazoo, sounds.kazoo, 1.0f, true);
  kazoo.SetActive(false);
  cast.npc->_squidGameKazoo = cast.kazoo;

  kit::HumanoidLook squid = look;
  squid.shirt = {0.1f, 0.55f, 0.45f, 1};
  squid.trousers = {0.1f, 0.55f, 0.45f, 1};
  // The tracksuit over torso, arms and legs; the walker's own head and hair.
  cast.squidGameMaterials = kit::Outfit(squid);
  cast.squidGameMaterials[5] = cast.walker.materials[5];
  cast.squidGameMaterials[6] = cast.walker.materials[6];
  cast.toiletPaper = &kit::Group(scene, "Toilet Paper On NPC", &walker.transform());
  kit::Block(scene, "Paper Trail", &cast.toiletPaper->transform(), {0.11f, 0.006f, 1.1f},
             kit::Paint({0.97f, 0.97f, 0.95f, 1}, 0.1f), {0.11f, 0.005f, -0.6f});
  kit::Block(scene, "Paper Scrap", &cast.toiletPaper->transform(), {0.11f, 0.006f, 0.3f},
             kit::Paint({0.97f, 0.97f, 0.95f, 1}, 0.1f), {0.14f, 0.005f, -1.25f}, kit::Solid::kNo,
             {0, 15, 0});

  cast.securityCamera = &kit::Group(scene, "Security Camera", &cast.walker.neck->transform());
  engine::Transform* cam = &cast.securityCamera->transform();
  kit::Block(scene, "Camera Body", cam, {0.24f, 0.2f, 0.36f},
             kit::Paint({0.85f, 0.86f, 0.88f, 1}, 0.6f), {0, 0.2f, 0});
  kit::Shape(scene, "Camera Lens", cam, engine::Primitives::Cylinder(0.07f, 0.06f),
             kit::Paint({0.05f, 0.05f, 0.08f, 1}, 0.95f), {0, 0.2f, 0.2f}, {90, 0, 0});
  kit::Block(scene, "Camera Light", cam, {0.03f, 0.03f, 0.02f}, kit::Glow({1, 0.1f, 0.1f, 1}, 4.0f),
             {0.08f, 0.28f, 0.185f});

  // The flush and the pee come from cubicle 1 and urinal 1.
  engine::GameObject& flush =
      kit::Group(scene, "Toilet Flush", root, cubicle + Vector3{-1.2f, 0.6f, 0});
  cast.toiletFlush = &kit::AddSound(flush, sounds.flush, 1.0f);

  const Vector3 urinal = restroom.urinals[0]->transform().Position();
  kit::HumanoidLook man;
  man.shirt = {0.3f, 0.5f, 0.3f, 1};
  man.trousers = {0.35f, 0.3f, 0.25f, 1};
  man.hair = {0.55f, 0.5f, 0.45f, 1};
  man.height = 1.8f;
  cast.peeing =
      kit::BuildHumanoid(scene, "NPC Pee", root, urinal - Vector3{0.45f, 0, 0}, {0, 90, 0}, man);
  kit::StandAtFixture(cast.peeing);
  engine::GameObject& pee = kit::Group(scene, "Normal Pee", root, urinal + Vector3{-0.2f, 0.8f, 0});
  cast.normalPee = &kit::AddSound(pee, sounds.pee, 1.0f);
  return cast;
}

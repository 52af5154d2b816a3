#include "scenes/game/cast.h"

#include "engine/media/animator.h"
#include "game/run_flow/footstep_sound_player.h"
#include "game/run_flow/private_door.h"
#include "scenes/game/anomalies/anomaly_builder.h"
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
  steps._audioSource = &kit::AddSound(walker, sounds.walkerStep01, 1.0f);
  steps._footstepClips = {sounds.walkerStep01, sounds.walkerStep02};
  steps._volume = 0.6f;

  DressForSquidGame(scene, cast);
  DressWithToiletPaper(scene, cast);
  DressWithSecurityCamera(scene, cast);

  // The flush and the pee come from cubicle 1 and urinal 1.
  engine::GameObject& flush =
      kit::Group(scene, "Toilet Flush", root, cubicle + Vector3{-1.2f, 0.6f, 0});
  cast.toiletFlush = &kit::AddSound(flush, sounds.flush, 1.0f);
  // The room's own life, heard across it: the flush and the pee are full within 1.8 m.
  cast.toiletFlush->SetMinDistance(1.8f);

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
  cast.normalPee->SetMinDistance(1.8f);
  return cast;
}

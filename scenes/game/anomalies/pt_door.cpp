/*
 * Rigs a real cubicle door with a lurker behind it and a landing spot in front. The PTDoor
 * component ties together the hinge, the lurker, the landing, the puff and two extra sounds.
 */
#include "game/anomalies/pt_door.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/characters.h"
#include "scenes/kit/effects.h"

// The lurker in cubicle 3, whose door creeps open.
void BuildPTDoor(const AnomalyBuild& b) {
  const kit::Cubicle& cubicle = b.restroom.cubicles[2];
  const engine::Vector3 front = cubicle.root->transform().Position();
  engine::GameObject& door = kit::Group(b.scene, "PT Door", b.root, front);
  RoomTrigger(door, {1.8f, 2.0f}, {1.3f, 0, 0}, "PTDoorTrigger");
  // The prop plays its slam and its fart on this source.
  kit::AddNoticedSound(door, b.sounds.doorCreak);
  engine::GameObject& lurker =
      kit::BuildLurker(b.scene, "PT Lurker", &door.transform(), {-0.8f, 0, 0}, {0, 90, 0});
  // Under b.root and not under the door group, so switching that group off leaves the landing and
  // its puff alone. It lies 2.2 along x from where the lurker starts.
  engine::GameObject& landing =
      kit::Group(b.scene, "PT Landing", b.root, front + engine::Vector3{1.4f, 0, 0});
  auto& puff = kit::Emitter(b.scene, "PT Fart", &landing.transform(), {0, 0.4f, 0}, {-90, 0, 0},
                            kit::looks::FartCloud());
  puff.SetBursts({{0.0f, 40}});
  auto& prop = door.AddComponent<PTDoor>();
  // This is the restroom's own hinge, not a copy, so any turn given to it moves the real door.
  prop._door = cubicle.door.hinge;
  prop._character = lurker;
  prop._doorCloseSound = b.sounds.doorSlam;
  prop._fartSound = b.sounds.fart;
  prop._particleSystem = puff;
  prop._characterPosition = landing.transform();
  b.manager._ptDoor = door;
}

/*
 * Builds the oversized dryer with its trigger, sound and air blast, then wires the particles and a
 * target point into the BigHandDryer component that the manager receives.
 */
#include "game/anomalies/big_hand_dryer.h"
#include "game/anomalies/hand_dryer.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/game/game_layout.h"
#include "scenes/kit/effects.h"
#include "scenes/kit/fixtures.h"

// A hand dryer three times the size on the west wall by the sinks; it pulls the player in.
void BuildBigHandDryer(const AnomalyBuild& b) {
  const float wall = GameLayout::kRoomMin.x;
  engine::GameObject& dryer =
      kit::BuildHandDryer(b.scene, "Big Hand Dryer", b.root, {wall, 1.5f, 9.2f}, {0, 270, 0}, 3.0f);
  // The dryer's front is its -z side, turned into the room by the 270 degrees, so the volume is
  // centred 1.4 in front of it.
  RoomTrigger(dryer, {2.2f, 2.2f}, {0, 0, -1.4f}, "BigHandDryerTrigger");
  kit::AddNoticedSound(dryer, b.sounds.handDryer);
  auto& particles = kit::Emitter(b.scene, "Blast", &dryer.transform(), {0, -0.65f, -0.4f},
                                 {60, 180, 0}, kit::looks::AirBlast());
  // A child of the root, not of the dryer, so its position is given in the room's terms: 0.6 out
  // from the wall, just above the floor.
  engine::GameObject& target =
      kit::Group(b.scene, "Big Hand Dryer Target", b.root, {wall + 0.6f, 0.05f, 9.2f});
  dryer.AddComponent<HandDryer>();
  auto& prop = dryer.AddComponent<BigHandDryer>();
  prop._particleSystem = particles;
  prop.target = target;
  b.manager._bigHandDryer = prop;
}

#include "game/anomalies/middle_finger.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/characters.h"
#include "scenes/kit/effects.h"

// A giant hand giving the finger from cubicle 2's toilet, the finger raised over the cubicle's
// partitions, so that it shows across the room.
void BuildMiddleFinger(const AnomalyBuild& b) {
  const engine::Vector3 toilet = b.restroom.cubicles[1].toilet->transform().Position();
  engine::GameObject& hand = kit::BuildHand(
      b.scene, "Middle Finger", b.root, toilet + engine::Vector3{0.7f, 0.6f, 0}, {0, 90, 0}, 3.3f);
  RoomTrigger(hand, {2.0f, 1.5f}, {0, 0, 2.0f}, "MiddleFingerTrigger");
  kit::AddNoticedSound(hand, b.sounds.middleFinger);
  hand.AddComponent<MiddleFinger>();
  b.manager._middleFinger = hand;
}

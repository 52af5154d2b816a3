#include "game/anomalies/middle_finger.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/characters.h"
#include "scenes/kit/effects.h"

// A giant hand giving the finger from cubicle 2's toilet.
void BuildMiddleFinger(const AnomalyBuild& b) {
  const engine::Vector3 toilet = b.restroom.cubicles[1].toilet->transform().Position();
  engine::GameObject& hand = kit::BuildHand(
      b.scene, "Middle Finger", b.root, toilet + engine::Vector3{0.3f, 0.3f, 0}, {0, 90, 0}, 1.6f);
  RoomTrigger(hand, {2.0f, 1.5f}, {0, 0, 2.0f}, "MiddleFingerTrigger");
  kit::AddNoticedSound(hand, b.sounds.middleFinger);
  hand.AddComponent<MiddleFinger>();
  b.manager._middleFinger = hand;
}

#include "game/anomalies/head_in_toilet.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/characters.h"

// Someone with his head down cubicle 2's toilet.
void BuildHeadInToilet(const AnomalyBuild& b) {
  const engine::Vector3 cubicle = b.restroom.cubicles[1].root->transform().Position();
  // Bent over from the feet so far that the head is down the bowl and the legs lie out of the
  // cubicle's door.
  kit::Humanoid head =
      kit::BuildHumanoid(b.scene, "Head In Toilet", b.root, cubicle + engine::Vector3{0.23f, 0, 0},
                         {70, 270, 0}, WalkerLook());
  kit::KneelIntoBowl(head);
  head.root->AddComponent<HeadInToilet>()._npcPee = b.cast.peeing.root;
  b.manager._headInToiet = head.root;
}

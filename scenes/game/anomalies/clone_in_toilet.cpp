#include <string>

#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/characters.h"

// Two copies of the walker at urinals 2 and 3, in place of the man at urinal 1 (who is also the
// pair without a member, NpcPee).
void BuildCloneInToilet(const AnomalyBuild& b) {
  b.manager._npcPee = b.cast.peeing.root;
  for (int i = 0; i < 2; ++i) {
    const engine::Vector3 urinal =
        b.restroom.urinals[static_cast<std::size_t>(i + 1)]->transform().Position();
    kit::Humanoid clone =
        kit::BuildHumanoid(b.scene, "NPC Clone " + std::to_string(i + 1), b.root,
                           urinal - engine::Vector3{0.45f, 0, 0}, {0, 90, 0}, WalkerLook());
    kit::StandAtFixture(clone);
    (i == 0 ? b.manager._npcClone1 : b.manager._npcClone2) = clone.root;
  }
}

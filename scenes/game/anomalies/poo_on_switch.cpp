#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/characters.h"

// A poo on the light switch by the entrance.
void BuildPooOnSwitch(const AnomalyBuild& b) {
  b.manager._pooOnSwitch = kit::BuildPoo(
      b.scene, "Poo On Switch", b.root,
      b.restroom.lightSwitch->transform().Position() + engine::Vector3{0, 0.05f, 0.04f}, 0.35f);
}

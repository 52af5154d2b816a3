#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/characters.h"
#include "scenes/kit/effects.h"

// A fat poo smeared on the light switch by the entrance, its stink rising up the wall.
void BuildPooOnSwitch(const AnomalyBuild& b) {
  engine::GameObject& poo = kit::BuildPoo(
      b.scene, "Poo On Switch", b.root,
      b.restroom.lightSwitch->transform().Position() + engine::Vector3{0, 0.02f, 0.1f}, 0.9f);
  kit::Emitter(b.scene, "Poo On Switch Stink", &poo.transform(), {0, 0.25f, 0.05f}, {-90, 0, 0},
               kit::looks::Stink())
      .SetPlayOnAwake(true);
  b.manager._pooOnSwitch = poo;
}

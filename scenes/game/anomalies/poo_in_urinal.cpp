#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/characters.h"

// A poo in urinal 2.
void BuildPooInUrinal(const AnomalyBuild& b) {
  engine::GameObject& urinal = *b.restroom.urinals[1];
  b.manager._pooInUrinal = kit::BuildPoo(
      b.scene, "Poo In Urinal", b.root, urinal.transform().TransformPoint({0, 0.79f, -0.2f}), 0.7f);
}

#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/characters.h"
#include "scenes/kit/effects.h"

// A big poo heaped in urinal 2, its stink rising over the urinals.
void BuildPooInUrinal(const AnomalyBuild& b) {
  engine::GameObject& urinal = *b.restroom.urinals[1];
  engine::GameObject& poo =
      kit::BuildPoo(b.scene, "Poo In Urinal", b.root,
                    urinal.transform().TransformPoint({0, 0.76f, -0.22f}), 1.3f);
  kit::Emitter(b.scene, "Poo In Urinal Stink", &poo.transform(), {0, 0.3f, 0}, {-90, 0, 0},
               kit::looks::Stink())
      .SetPlayOnAwake(true);
  b.manager._pooInUrinal = poo;
}

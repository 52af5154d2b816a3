#include "engine/media/primitives.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/game/game_layout.h"
#include "scenes/kit/shapes.h"

// A plunger stuck on the mirror.
void BuildToiletSuctionCup(const AnomalyBuild& b) {
  engine::GameObject& plunger =
      kit::Group(b.scene, "Toilet Suction Cup", b.root,
                 {-3.0f, 1.7f, GameLayout::kRoomMax.y - 0.04f}, {-90, 0, 0});
  kit::Shape(b.scene, "Cup", &plunger.transform(), engine::Primitives::Sphere(0.1f),
             kit::Paint({0.7f, 0.05f, 0.05f, 1}, 0.7f), {0, 0.02f, 0});
  kit::Shape(b.scene, "Handle", &plunger.transform(), engine::Primitives::Cylinder(0.018f, 0.5f),
             kit::Paint({0.6f, 0.4f, 0.2f, 1}), {0, 0.3f, 0});
  b.manager._toiletSuctionCup = plunger;
}

/*
 * Builds a plunger from two simple shapes under one group and hands the group to the manager; it
 * has no trigger or component.
 */
#include "engine/media/primitives.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/game/game_layout.h"
#include "scenes/kit/shapes.h"

// A big red plunger stuck on the mirror, glossy against the glass.
void BuildToiletSuctionCup(const AnomalyBuild& b) {
  // The -90 degree tilt turns local y towards the room, so parts stacked along y stick out of the
  // mirror.
  engine::GameObject& plunger =
      kit::Group(b.scene, "Toilet Suction Cup", b.root,
                 {-3.0f, 1.7f, GameLayout::kRoomMax.y - 0.04f}, {-90, 0, 0});
  kit::Shape(b.scene, "Cup", &plunger.transform(), engine::Primitives::Sphere(0.17f),
             kit::Paint({0.95f, 0.05f, 0.05f, 1}, 0.9f), {0, 0.04f, 0});
  kit::Shape(b.scene, "Handle", &plunger.transform(), engine::Primitives::Cylinder(0.035f, 0.7f),
             kit::Paint({0.85f, 0.6f, 0.25f, 1}), {0, 0.45f, 0});
  b.manager._toiletSuctionCup = plunger;
}

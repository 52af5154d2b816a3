#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/shapes.h"

namespace {

// An arrow painted on the floor, pointing along -z (back to the entrance).
void FloorArrow(engine::Scene& scene, engine::Transform* parent, engine::Vector3 position,
                engine::Color color) {
  engine::GameObject& arrow = kit::Group(scene, "Arrow", parent, position, {0, 0, 0});
  auto paint = kit::Glow(color, 0.6f);
  kit::Block(scene, "Shaft", &arrow.transform(), {0.16f, 0.01f, 0.8f}, paint, {0, 0.005f, 0.2f});
  kit::Block(scene, "Head Left", &arrow.transform(), {0.14f, 0.01f, 0.5f}, paint,
             {-0.12f, 0.006f, -0.3f}, kit::Solid::kNo, {0, -40, 0});
  kit::Block(scene, "Head Right", &arrow.transform(), {0.14f, 0.01f, 0.5f}, paint,
             {0.12f, 0.006f, -0.3f}, kit::Solid::kNo, {0, 40, 0});
}

}  // namespace

// Painted on the floor of the way through, pointing back.
void BuildArrows(const AnomalyBuild& b) {
  engine::GameObject& arrows = kit::Group(b.scene, "Arrows", b.root);
  for (float z : {2.5f, 5.0f, 7.5f}) {
    FloorArrow(b.scene, &arrows.transform(), {0.0f, 0, z}, anomaly_colors::kRed);
  }
  b.manager._arrows = arrows;
}

#include "engine/media/primitives.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/shapes.h"

namespace {

const engine::Color kPink{1.0f, 0.45f, 0.7f, 1};

// The rude doodle version of the floor arrow: a shaft with two balls at its tail and a rounded
// tip, pointing along -z.
void DoodleArrow(engine::Scene& scene, engine::Transform* parent, engine::Vector3 position) {
  engine::GameObject& arrow = kit::Group(scene, "Doodle", parent, position, {0, 0, 0});
  auto paint = kit::Glow(kPink, 0.6f);
  kit::Block(scene, "Shaft", &arrow.transform(), {0.2f, 0.01f, 0.9f}, paint, {0, 0.005f, 0});
  for (int side = -1; side <= 1; side += 2) {
    kit::Shape(scene, "Ball", &arrow.transform(), engine::Primitives::Cylinder(0.16f, 0.01f), paint,
               {side * 0.15f, 0.005f, 0.5f});
  }
  kit::Shape(scene, "Tip", &arrow.transform(), engine::Primitives::Cylinder(0.12f, 0.012f), paint,
             {0, 0.006f, -0.45f});
}

}  // namespace

void BuildPenisArrows(const AnomalyBuild& b) {
  engine::GameObject& doodles = kit::Group(b.scene, "Penis Arrows", b.root);
  for (float z : {3.0f, 6.5f}) DoodleArrow(b.scene, &doodles.transform(), {0.4f, 0, z});
  b.manager._penisArrows = doodles;
}

#include "engine/media/primitives.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/effects.h"
#include "scenes/kit/shapes.h"

// A hole gaping in cubicle 2's floor, in front of the toilet, a red glow welling up out of it
// and spilling out of the open cubicle: stepping in ends the run.
void BuildHoleInToilet(const AnomalyBuild& b) {
  const engine::Vector3 cubicle = b.restroom.cubicles[1].root->transform().Position();
  engine::GameObject& hole =
      kit::Group(b.scene, "Hole In Toilet", b.root, cubicle + engine::Vector3{-0.85f, 0, 0});
  kit::Shape(b.scene, "Hole", &hole.transform(), engine::Primitives::Cylinder(0.5f, 0.01f),
             kit::Paint({0.0f, 0.0f, 0.0f, 1}, 0.0f), {0, 0.006f, 0});
  kit::Shape(b.scene, "Hole Rim", &hole.transform(), engine::Primitives::Cylinder(0.56f, 0.008f),
             kit::Paint({0.25f, 0.2f, 0.15f, 1}, 0.2f), {0, 0.004f, 0});
  kit::Glowing(b.scene, "Hole Glow", &hole.transform(), {0, 0.3f, 0}, {1.0f, 0.2f, 0.05f, 1}, 6.0f,
               3.5f);
  kit::AddTrigger(hole, {0.7f, 0.6f, 0.7f}, {0, 0.3f, 0}, "HoleInToiletTrigger");
  b.manager._holeInToilet = hole;
}

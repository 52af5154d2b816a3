#include "engine/media/primitives.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/shapes.h"

// A security camera on the walker's neck in place of his head.
void DressWithSecurityCamera(engine::Scene& scene, Cast& cast) {
  cast.securityCamera = &kit::Group(scene, "Security Camera", &cast.walker.neck->transform());
  engine::Transform* cam = &cast.securityCamera->transform();
  kit::Block(scene, "Camera Body", cam, {0.24f, 0.2f, 0.36f},
             kit::Paint({0.85f, 0.86f, 0.88f, 1}, 0.6f), {0, 0.2f, 0});
  kit::Shape(scene, "Camera Lens", cam, engine::Primitives::Cylinder(0.07f, 0.06f),
             kit::Paint({0.05f, 0.05f, 0.08f, 1}, 0.95f), {0, 0.2f, 0.2f}, {90, 0, 0});
  kit::Block(scene, "Camera Light", cam, {0.03f, 0.03f, 0.02f}, kit::Glow({1, 0.1f, 0.1f, 1}, 4.0f),
             {0.08f, 0.28f, 0.185f});
}

void BuildSecurityCamera(const AnomalyBuild& b) {
  b.manager._securityCamera = b.cast.securityCamera;
  b.manager._npcHead = b.cast.walker.head;
}

#include "engine/media/primitives.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/shapes.h"

// A big white security camera on the walker's neck in place of his head, under a black hood,
// its red lamp glowing at the front and at the back.
void DressWithSecurityCamera(engine::Scene& scene, Cast& cast) {
  cast.securityCamera = &kit::Group(scene, "Security Camera", &cast.walker.neck->transform());
  engine::Transform* cam = &cast.securityCamera->transform();
  kit::Block(scene, "Camera Body", cam, {0.3f, 0.24f, 0.42f},
             kit::Paint({0.96f, 0.96f, 0.97f, 1}, 0.7f), {0, 0.2f, 0.02f});
  kit::Block(scene, "Camera Hood", cam, {0.34f, 0.04f, 0.48f},
             kit::Paint({0.06f, 0.06f, 0.07f, 1}, 0.5f), {0, 0.34f, 0.04f});
  kit::Shape(scene, "Camera Lens", cam, engine::Primitives::Cylinder(0.08f, 0.06f),
             kit::Paint({0.05f, 0.05f, 0.08f, 1}, 0.95f), {0, 0.2f, 0.25f}, {90, 0, 0});
  const engine::MaterialPtr lamp = kit::Glow({1, 0.1f, 0.1f, 1}, 4.0f);
  kit::Block(scene, "Camera Light", cam, {0.04f, 0.04f, 0.02f}, lamp, {0.1f, 0.28f, 0.235f});
  kit::Block(scene, "Camera Light Back", cam, {0.07f, 0.07f, 0.02f}, lamp, {0, 0.24f, -0.2f});
}

void BuildSecurityCamera(const AnomalyBuild& b) {
  b.manager._securityCamera = b.cast.securityCamera;
  b.manager._npcHead = b.cast.walker.head;
}

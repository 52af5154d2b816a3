/*
 * Lays out a prop at the front of a cubicle in two layers. Trigger, noticed sound, puddle and
 * stink belong to the main group, while the splatter sits in a child group that starts inactive.
 * The Diarrhea component gets that child and the explosion sound; the manager gets the main group.
 */
#include <cmath>

#include "engine/media/primitives.h"
#include "game/anomalies/diarrhea.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/effects.h"

// Sputters behind cubicle 3's door, a puddle spreading out under it into the room and a stink
// rising over the partitions; the explosion splatters it.
void BuildDiarrhea(const AnomalyBuild& b) {
  using anomaly_colors::kBrown;
  engine::Scene& scene = b.scene;
  const engine::Vector3 front = b.restroom.cubicles[2].root->transform().Position();
  engine::GameObject& diarrhea = kit::Group(scene, "Diarrhea", b.root, front);
  RoomTrigger(diarrhea, {2.0f, 1.6f}, {1.1f, 0, 0}, "DiarrheaTrigger");
  kit::AddNoticedSound(diarrhea, b.sounds.diarrhea);
  engine::GameObject& puddle = kit::Shape(scene, "Diarrhea Puddle", &diarrhea.transform(),
                                          engine::Primitives::Cylinder(0.75f, 0.01f),
                                          kit::Paint(kBrown, 0.8f), {0.15f, 0.006f, 0});
  puddle.transform().SetLocalScale({1.0f, 1.0f, 1.3f});
  kit::Emitter(scene, "Stink", &diarrhea.transform(), {-0.5f, 1.0f, 0}, {-90, 0, 0},
               kit::looks::Stink())
      .SetPlayOnAwake(true);
  engine::GameObject& blast =
      kit::Group(scene, "Explosion", &diarrhea.transform(), {-0.6f, 1.0f, 0});
  for (int i = 0; i < 7; ++i) {
    // Steps of 0.9 radians take the seven balls to 5.4, short of the full turn of 6.28, so none
    // lands on the first. For i = 1 the ball has radius 0.23 and sits at about (0.31, 0.74, 0.55).
    const float a = static_cast<float>(i) * 0.9f;
    kit::Shape(scene, "Splatter", &blast.transform(),
               engine::Primitives::Sphere(0.18f + 0.05f * (i % 3)), kit::Paint(kBrown, 0.8f),
               {0.5f * std::cos(a), 0.8f * std::sin(a * 1.3f), 0.7f * std::sin(a)});
  }
  kit::AddEmitter(blast, kit::looks::Splatter()).SetPlayOnAwake(true);
  blast.SetActive(false);
  auto& prop = diarrhea.AddComponent<Diarrhea>();
  prop._explosionFx = blast;
  prop._explosionSfx = b.sounds.explosion;
  b.manager._diarrhea = diarrhea;
}

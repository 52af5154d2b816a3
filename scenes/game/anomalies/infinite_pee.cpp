/*
 * Sets up a puddle that starts at no size in front of a urinal. The InfinitePee component gets the
 * puddle as the part to work on, while the manager gets the group that carries both component and
 * sound.
 */
#include "game/anomalies/infinite_pee.h"
#include "engine/media/primitives.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/effects.h"

// Pee spreading over the floor from urinal 1, for the whole walk.
void BuildInfinitePee(const AnomalyBuild& b) {
  const engine::Vector3 urinal = b.restroom.urinals[0]->transform().Position();
  engine::GameObject& pee =
      kit::Group(b.scene, "Infinite Pee", b.root, urinal + engine::Vector3{-0.9f, 0.004f, 0});
  kit::AddNoticedSound(pee, b.sounds.infinitePee);
  engine::GameObject& puddle =
      kit::Shape(b.scene, "Pee Puddle", &pee.transform(), engine::Primitives::Cylinder(1.2f, 0.01f),
                 kit::Tinted({0.95f, 0.85f, 0.2f, 0.8f}, 0.95f), {});
  // Zero scale hides the puddle at first; a scale of one would show the full 1.2 disc.
  puddle.transform().SetLocalScale(engine::Vector3::Zero());
  auto& prop = pee.AddComponent<InfinitePee>();
  prop._peepee = puddle;
  b.manager._infinitePee = pee;
}

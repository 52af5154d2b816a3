/*
 * Sets a bin by the wall and prepares the spill without making any of its pieces. The Trashes
 * component gets a recipe for one piece and a container to hold the pieces. The trigger and sound
 * sit with that component above the bin.
 */
#include "game/anomalies/trashes.h"
#include "engine/media/primitives.h"
#include "engine/physics/rigidbody.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/game/game_layout.h"
#include "scenes/kit/effects.h"

namespace {

// One piece of the spill: a ball of crumpled paper that rolls.
void CrumpledPaper(engine::GameObject& piece) {
  engine::Scene& scene = piece.scene();
  kit::Shape(scene, "Crumpled Paper", &piece.transform(), engine::Primitives::Sphere(0.11f, 10, 8),
             kit::Paint(anomaly_colors::kWhite, 0.1f), {});
  // Same radius as the sphere drawn above; change both together, or the paper will sink into the
  // floor or hover.
  piece.AddComponent<engine::SphereCollider>().SetRadius(0.11f);
  piece.AddComponent<engine::Rigidbody>().SetMass(0.05f);
  kit::StandOnFloor(piece, 0.4f);
}

}  // namespace

// A bin by the hand dryer; the spill comes out of it.
void BuildTrashes(const AnomalyBuild& b) {
  const engine::Vector3 bin{-1.4f, 0, GameLayout::kRoomMax.y - 0.35f};
  kit::Shape(b.scene, "Bin", b.root, engine::Primitives::Cylinder(0.2f, 0.6f),
             kit::Paint({0.3f, 0.32f, 0.35f, 1}, 0.6f), bin + engine::Vector3{0, 0.3f, 0});
  // The bin is 0.6 high, so this point lies 0.2 above its rim.
  engine::GameObject& spill =
      kit::Group(b.scene, "Trashes", b.root, bin + engine::Vector3{0, 0.8f, 0});
  RoomTrigger(spill, {2.2f, 2.2f}, {0, 0, -0.8f}, "TrashesTrigger");
  kit::AddSound(spill, b.sounds.trash);
  // Kept apart from the spill group, so that moving or switching that group leaves the pieces
  // alone.
  engine::GameObject& container = kit::Group(b.scene, "Spilled Trash", b.root);
  auto& prop = spill.AddComponent<Trashes>();
  prop._container = container.transform();
  prop._template = engine::Prefab{"Trash", CrumpledPaper};
  b.manager._trashes = prop;
}

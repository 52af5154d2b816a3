/*
 * Builds five giant rolls under one group, with a trigger volume around the group's centre, and
 * lists them in the BigToiletPapers component given to the manager. The rolls start kinematic, so
 * they hang where they are placed until that changes.
 */
#include <string>

#include "engine/media/primitives.h"
#include "engine/physics/rigidbody.h"
#include "game/anomalies/big_toilet_papers.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/shapes.h"

namespace {

// A giant roll lying on its side, held in the air until the prop lets it fall.
engine::GameObject& Roll(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                         engine::Vector3 position) {
  engine::GameObject& roll =
      kit::Shape(scene, name, parent, engine::Primitives::Cylinder(0.3f, 0.55f),
                 kit::Paint(anomaly_colors::kWhite, 0.15f), position, {90, 0, 0});
  // The core is 0.01 longer than the roll, so it shows 0.005 proud at each end instead of lying
  // flush with the roll's caps.
  kit::Shape(scene, name + " Core", &roll.transform(), engine::Primitives::Cylinder(0.08f, 0.56f),
             kit::Paint({0.6f, 0.45f, 0.3f, 1}), {});
  // Sized in the roll's own axes, before the 90 degree turn: 0.6 is twice the 0.3 radius, and 0.55
  // is the length along the cylinder's y axis.
  roll.AddComponent<engine::BoxCollider>().SetSize({0.6f, 0.55f, 0.6f});
  roll.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
  kit::StandOnFloor(roll, 0.5f);
  return roll;
}

}  // namespace

// Giant toilet rolls that drop from the ceiling over the way through.
void BuildBigToiletPapers(const AnomalyBuild& b) {
  engine::GameObject& papers = kit::Group(b.scene, "Big Toilet Papers", b.root, {0.0f, 0, 4.2f});
  RoomTrigger(papers, {3.0f, 1.5f}, {}, "BigToiletPapersTrigger");
  auto& prop = papers.AddComponent<BigToiletPapers>();
  // Relative to the group at z 4.2, so the rolls hang from z 4.9 to 6.4, while the trigger covers
  // 3.45 to 4.95: most of them are beyond it.
  const engine::Vector3 spots[] = {{-0.9f, 2.4f, 0.9f},
                                   {0.1f, 2.45f, 1.3f},
                                   {1.0f, 2.4f, 0.7f},
                                   {-0.4f, 2.45f, 2.0f},
                                   {0.6f, 2.4f, 2.2f}};
  int n = 0;
  for (engine::Vector3 p : spots) {
    prop._toiletPapers.push_back(
        &Roll(b.scene, "Big Toilet Paper " + std::to_string(++n), &papers.transform(), p));
  }
  b.manager._bigToiletPapers = prop;
}

// The room's own components that no anomaly owns: the one soft thing, whose root and collider
// follow its bones, there and the same at every toilet and under every anomaly; and the walker's
// volume naming its walker.
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/run_flow/npc.h"
#include "game/run_flow/npc_trigger.h"
#include "game/tools/script_jelly_sausage.h"
#include "tests/scenes/game_fixture.h"

namespace scenes_testing {
namespace {

using engine::Vector3;

std::vector<Script_JellySausage*> SoftThings() {
  std::vector<Script_JellySausage*> found;
  for (const auto& object : engine::SceneManager::GetActiveScene().Objects()) {
    for (Script_JellySausage* s : object->GetComponents<Script_JellySausage>()) {
      found.push_back(s);
    }
  }
  return found;
}

// Where the soft thing is and what a ray straight down onto its middle meets.
struct SoftState {
  bool active;
  Vector3 root;
  Vector3 centre;
  const engine::Collider* hit;
  float top;
  bool operator==(const SoftState&) const = default;
};

SoftState Read(const Script_JellySausage& soft) {
  SoftState state{
      soft.gameObject().ActiveInHierarchy(), soft.transform().Position(), {}, nullptr, 0};
  for (const engine::Ref<engine::GameObject>& bone : soft.Bones) {
    state.centre += bone->transform().Position();
  }
  state.centre = state.centre / static_cast<float>(soft.Bones.size());
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(state.root + Vector3{0, 1, 0}, Vector3::Down(), 2, hit)) {
    state.hit = hit.collider;
    state.top = hit.point.y;
  }
  return state;
}

TEST_F(GameTest, TheRoomsOneSoftThingLiesThereAtEveryToiletAndUnderEveryAnomaly) {
  LoadGame();
  Tick(5);
  const std::vector<Script_JellySausage*> soft = SoftThings();
  ASSERT_EQ(soft.size(), 1u);
  ASSERT_GE(soft[0]->Bones.size(), 2u);
  const SoftState atRest = Read(*soft[0]);
  EXPECT_TRUE(atRest.active);
  EXPECT_LT(Vector3::Distance(atRest.root, atRest.centre), 1e-4f) << "the root follows its bones";
  // The ray meets the baked shape that the mesh collider holds, above the floor.
  EXPECT_EQ(atRest.hit, soft[0]->GetComponent<engine::MeshCollider>());
  EXPECT_GT(atRest.top, 0.05f);

  for (const AnomalyRow& row : AnomaliesManager::Catalogue()) {
    Anomalies().TriggerAnomaly(std::string(row.name));
    Tick(2);
    EXPECT_EQ(Read(*soft[0]), atRest) << row.name << " changes the soft thing";
    Anomalies().ResetCurrentAnomaly();
    Tick(2);
  }
  ASSERT_TRUE(CrossToTheFarExit());
  ASSERT_EQ(ToiletId(), 1);
  ASSERT_EQ(SoftThings().size(), 1u);
  EXPECT_EQ(Read(*SoftThings()[0]), atRest) << "another toilet, another soft thing";
}

TEST_F(GameTest, TheWalkersVolumeNamesTheWalker) {
  LoadGame();
  const std::vector<engine::GameObject*> volumes =
      engine::SceneManager::GetActiveScene().FindGameObjectsWithTag("NPCWalkerTrigger");
  ASSERT_EQ(volumes.size(), 1u);
  const NPCTrigger* trigger = volumes[0]->GetComponent<NPCTrigger>();
  ASSERT_NE(trigger, nullptr);
  EXPECT_EQ(trigger->npc.Get(),
            engine::SceneManager::GetActiveScene().FindFirstObjectByType<NPC>());
}

}  // namespace
}  // namespace scenes_testing

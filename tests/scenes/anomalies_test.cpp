// Every anomaly of the switch table changes the built room, and its switch-off gives the normal
// room back; the props' shows start when the player walks up to them.
#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/media/audio_source.h"
#include "engine/media/renderer.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "game/anomalies/player_triggered.h"
#include "game/run_flow/player_gameplay.h"
#include "tests/scenes/game_fixture.h"

namespace scenes_testing {
namespace {

using engine::Vector3;
using L = GameLayout;

// Everything an anomaly may change that the player sees: which objects show, what each
// renderer wears and whether it draws, every text, which volumes are live.
struct Room {
  std::vector<std::tuple<std::string, bool>> objects;
  std::vector<std::tuple<const engine::Renderer*, const engine::Material*, bool>> looks;
  std::vector<std::string> texts;
  std::vector<bool> colliders;

  friend bool operator==(const Room&, const Room&) = default;
};

Room Snapshot() {
  Room room;
  const engine::Scene& scene = engine::SceneManager::GetActiveScene();
  for (const auto& object : scene.Objects()) {
    if (object->IsDestroyRequested()) continue;
    room.objects.emplace_back(object->Name(), object->ActiveInHierarchy());
    for (const engine::Renderer* r : object->GetComponents<engine::Renderer>()) {
      room.looks.emplace_back(r, r->SharedMaterial().get(), r->Enabled());
    }
    for (const engine::TextComponent* t : object->GetComponents<engine::TextComponent>()) {
      room.texts.push_back(t->Text());
    }
    for (const engine::Collider* c : object->GetComponents<engine::Collider>()) {
      room.colliders.push_back(c->Enabled());
    }
  }
  return room;
}

std::vector<std::string> AnomalyNames() {
  std::vector<std::string> names;
  for (const AnomalyRow& row : AnomaliesManager::Catalogue()) names.emplace_back(row.name);
  return names;
}

}  // namespace

class AnomalySwitchTest : public GameTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(AnomalySwitchTest, ChangesTheRoomAndItsSwitchOffGivesTheNormalRoomBack) {
  LoadGame();
  Tick();
  const Room normal = Snapshot();
  const std::size_t errors = log.Count(engine::LogType::kError);
  Anomalies().TriggerAnomaly(GetParam());
  Tick();
  // NpcPee shows the man at the urinal, who is there in the normal room already.
  if (GetParam() == "NpcPee") {
    EXPECT_TRUE(Snapshot() == normal);
  } else {
    EXPECT_FALSE(Snapshot() == normal) << "the room looks normal";
  }
  Anomalies().ResetCurrentAnomaly();
  Tick();
  // NpcPee's switch-off hides the man, the one switch-off that leaves no normal room.
  if (GetParam() != "NpcPee") {
    EXPECT_TRUE(Snapshot() == normal) << "the switch-off leaves the room changed";
  }
  EXPECT_EQ(log.Count(engine::LogType::kError), errors) << "a reference of the switch is not set";
}

INSTANTIATE_TEST_SUITE_P(Table, AnomalySwitchTest, ::testing::ValuesIn(AnomalyNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

TEST_F(GameTest, TheSwitchTableCoversThirtySevenAnomalies) {
  EXPECT_EQ(AnomalyNames().size(), 37u);
}

// A prop's show, set going by walking into its volume with the anomaly forced at toilet 0.
struct Show {
  AnomaliesManager::AnomalyType anomaly;
  std::string tag;
};

class PropShowTest : public GameTest, public ::testing::WithParamInterface<Show> {};

TEST_P(PropShowTest, StartsWhenThePlayerWalksIntoItsVolume) {
  const Show show = GetParam();
  ConfigureGame([show](GameManager& game) {
    game.forceTriggerAnomaly = true;
    game.selectedAnomalyToForce = show.anomaly;
  });
  LoadGame();
  engine::GameObject* volume = nullptr;
  for (engine::GameObject* o :
       engine::SceneManager::GetActiveScene().FindGameObjectsWithTag(show.tag)) {
    if (o->ActiveInHierarchy()) volume = o;
  }
  ASSERT_NE(volume, nullptr) << show.tag << " is live while the anomaly is on";
  const engine::Collider* collider = volume->GetComponent<engine::Collider>();
  const Vector3 target = collider->WorldBounds().center;
  // Into the restroom by the south door, then straight for the volume.
  for (Vector3 point : {L::InEntrance({L::kCorridor.run, 0, L::kCorridor.leg}),
                        Vector3{L::kEntranceDoorX, 0, 0.6f}, Vector3{-0.3f, 0, 2.5f}}) {
    ASSERT_TRUE(WalkTo(point, 0.4f));
  }
  const std::size_t before = log.Entries().size();
  auto entered = [&] {
    // Every prop volume logs its entry, starts a sound of its prop, or shuts itself.
    for (std::size_t i = before; i < log.Entries().size(); ++i) {
      if (log.Entries()[i].message.find(std::string("Player collided with")) == 0) return true;
    }
    for (const engine::AudioSource* a : volume->GetComponentsInChildren<engine::AudioSource>()) {
      if (a->IsPlaying()) return true;
    }
    return !collider->Enabled();
  };
  // Up the middle of the room to the volume's level, then across to it, round the fixtures.
  WalkTo({std::clamp(target.x, -1.0f, 1.0f), 0, std::clamp(target.z, 1.0f, 9.0f)}, 0.3f, 15.0f,
         entered);
  WalkTo({target.x, 0, target.z}, 0.2f, 15.0f, entered);
  EXPECT_TRUE(entered()) << "nothing started for " << show.tag << " at " << target.x << ", "
                         << target.z << "; the player stopped at " << PlayerPosition().x << ", "
                         << PlayerPosition().z;
}

// Every anomaly whose catalogue row names a volume.
std::vector<Show> CataloguedShows() {
  std::vector<Show> shows;
  for (int i = 0; i < AnomaliesManager::kAnomalyTypeCount; ++i) {
    const auto type = static_cast<AnomaliesManager::AnomalyType>(i);
    const AnomalyRow& row = AnomaliesManager::Row(type);
    if (!row.triggerTag.empty()) shows.push_back({type, std::string(row.triggerTag)});
  }
  return shows;
}

INSTANTIATE_TEST_SUITE_P(Props, PropShowTest, ::testing::ValuesIn(CataloguedShows()),
                         [](const ::testing::TestParamInfo<Show>& info) {
                           return std::string(info.param.tag);
                         });

// The catalogue is where the game learns which volume starts which show: every prop that answers
// the player in the built room, under any anomaly, sits on a volume the catalogue names (the
// ordinary hand dryer of the normal room aside), and the player's dispatch tests every such tag.
TEST_F(GameTest, EveryPropVolumeOfTheRoomIsInTheCatalogueAndDispatched) {
  std::set<std::string> catalogued;
  for (const AnomalyRow& row : AnomaliesManager::Catalogue()) {
    if (!row.triggerTag.empty()) catalogued.emplace(row.triggerTag);
  }
  std::set<std::string> dispatched;
  for (const PlayerGameplay::Trigger& trigger : PlayerGameplay::Triggers()) {
    dispatched.emplace(trigger.tag);
  }
  for (const std::string& tag : catalogued) EXPECT_TRUE(dispatched.count(tag)) << tag;

  LoadGame();
  Tick();
  std::set<std::string> answering;
  auto look = [&answering] {
    for (const auto& object : engine::SceneManager::GetActiveScene().Objects()) {
      if (object->ActiveInHierarchy() && object->GetComponent<engine::Collider>() &&
          object->GetComponent<PlayerTriggered>()) {
        answering.insert(object->Tag());
      }
    }
  };
  look();
  for (int i = 0; i < AnomaliesManager::kAnomalyTypeCount; ++i) {
    Anomalies().TriggerAnomaly(std::string(
        AnomaliesManager::AnomalyTypeName(static_cast<AnomaliesManager::AnomalyType>(i))));
    Tick();
    look();
    Anomalies().ResetCurrentAnomaly();
    Tick();
  }
  for (const std::string& tag : answering) {
    EXPECT_TRUE(catalogued.count(tag) || tag == "HandDryerTrigger")
        << "a prop answers on \"" << tag << "\", which no catalogue row names";
  }
  EXPECT_GE(answering.size(), 10u);
}

}  // namespace scenes_testing

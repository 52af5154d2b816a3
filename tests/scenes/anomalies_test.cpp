// Every anomaly of the switch table changes the built room, and its switch-off gives the normal
// room back; the props' shows start when the player walks up to them.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/media/audio_source.h"
#include "engine/media/renderer.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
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
  for (std::string_view operation : AnomaliesManager::SwitchOperationNames()) {
    if (operation.starts_with("Anomaly")) names.emplace_back(operation.substr(7));
  }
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
  const char* tag;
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

INSTANTIATE_TEST_SUITE_P(
    Props, PropShowTest,
    ::testing::Values(
        Show{AnomaliesManager::AnomalyType::SkibidiToilet, "SkibidiToiletTrigger"},
        Show{AnomaliesManager::AnomalyType::Diarrhea, "DiarrheaTrigger"},
        Show{AnomaliesManager::AnomalyType::CoinInUrinal, "CoinInUrinalTrigger"},
        Show{AnomaliesManager::AnomalyType::FireSprinklerSystem, "FireSprinklerSystemTrigger"},
        Show{AnomaliesManager::AnomalyType::BigHandDryer, "BigHandDryerTrigger"},
        Show{AnomaliesManager::AnomalyType::BigToiletPapers, "BigToiletPapersTrigger"},
        Show{AnomaliesManager::AnomalyType::Trashes, "TrashesTrigger"},
        Show{AnomaliesManager::AnomalyType::Soap, "SoapTrigger"},
        Show{AnomaliesManager::AnomalyType::TralaleroTralala, "TralaleroTralalaTrigger"},
        Show{AnomaliesManager::AnomalyType::TungTungTungSahur, "TungTungTungSahurTrigger"},
        Show{AnomaliesManager::AnomalyType::PTDoor, "PTDoorTrigger"},
        Show{AnomaliesManager::AnomalyType::MiddleFinger, "MiddleFingerTrigger"},
        Show{AnomaliesManager::AnomalyType::Flamethrower, "FlamethrowerTrigger"},
        Show{AnomaliesManager::AnomalyType::DoublePoo, "FartTrigger"},
        Show{AnomaliesManager::AnomalyType::NPCHidden, "NPCHiddenTrigger"}),
    [](const ::testing::TestParamInfo<Show>& info) { return std::string(info.param.tag); });

}  // namespace scenes_testing

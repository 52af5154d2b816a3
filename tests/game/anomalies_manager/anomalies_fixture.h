#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/anomalies_manager/anomalies_manager.h"
#include "tests/support/engine_test.h"

namespace anomalies_testing {

using AnomalyType = AnomaliesManager::AnomalyType;

// The catalogue as the game's design gives it, written out independently of the manager's own
// table so that a slip in either shows. Difficulty 0: not in the pool.
struct CatalogueRow {
  int value;
  const char* name;
  int difficulty;
};

inline constexpr std::array<CatalogueRow, 35> kCatalogue{{
    {0, "Arrows", 1},
    {1, "DoublePoo", 1},
    {2, "Flamethrower", 1},
    {3, "Trashes", 1},
    {4, "SquidGame", 1},
    {5, "PenisArrows", 1},
    {6, "SecurityCamera", 2},
    {7, "SkibidiToilet", 2},
    {8, "NPCHidden", 3},
    {9, "ToiletSuctionCup", 3},
    {10, "MessageNoAnomaly", 3},
    {11, "MessageDryYourHands", 3},
    {12, "Diarrhea", 3},
    {13, "Ad01", 3},
    {14, "Ad02", 3},
    {15, "Ad03", 3},
    {16, "CoinInUrinal", 4},
    {17, "ToiletPaperOnNPC", 5},
    {18, "QRCode", 5},
    {19, "HeadInToilet", 5},
    {20, "InfinitePee", 5},
    {21, "FireSprinklerSystem", 5},
    {22, "CloneInToilet", 6},
    {23, "ToiletPanel", 6},
    {24, "BigHandDryer", 6},
    {25, "BigToiletPapers", 6},
    {26, "PTDoor", 6},
    {27, "PooInMirror", 0},
    {28, "TralaleroTralala", 7},
    {29, "Soap", 8},
    {30, "PooInUrinal", 8},
    {31, "TungTungTungSahur", 8},
    {32, "HoleInToilet", 8},
    {33, "PooOnSwitch", 8},
    {34, "MiddleFinger", 8},
}};

inline std::vector<CatalogueRow> PooledRows() {
  std::vector<CatalogueRow> rows;
  for (const CatalogueRow& row : kCatalogue) {
    if (row.difficulty != 0) rows.push_back(row);
  }
  return rows;
}

inline AnomalyType TypeOf(const CatalogueRow& row) {
  return static_cast<AnomalyType>(row.value);
}

inline const CatalogueRow& RowOf(AnomalyType type) {
  return kCatalogue.at(static_cast<std::size_t>(type));
}

// Stands in for the switch table on the manager's object: answers every operation name and keeps
// the names in call order.
class SwitchRecorder : public engine::Behaviour {
 public:
  bool ReceiveMessage(std::string_view name) override {
    calls.emplace_back(name);
    return true;
  }
  std::vector<std::string> calls;
};

// A manager alone on its scene object, as in the game scene.
class AnomaliesManagerTest : public testing_support::EngineTest {
 protected:
  AnomaliesManagerTest()
      : object(Create("AnomaliesManager")), manager(object.AddComponent<AnomaliesManager>()) {}

  SwitchRecorder& AddRecorder() { return object.AddComponent<SwitchRecorder>(); }

  static std::string NoReceiver(const std::string& operation) {
    return "SendMessage " + operation + " has no receiver! (object \"AnomaliesManager\")";
  }
  static std::string SelectedLine(const CatalogueRow& row) {
    return "<color=cyan>[Difficulty System] Progression: 50 %, Selected: " + std::string(row.name) +
           " (Difficulty: " + std::to_string(row.difficulty) + "/10)</color>";
  }
  static std::string TriggeringLine(const std::string& name) {
    return "<color=green>Triggering anomaly: " + name + "</color>";
  }

  engine::GameObject& object;
  AnomaliesManager& manager;
};

}  // namespace anomalies_testing

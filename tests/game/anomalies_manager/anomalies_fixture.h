/*
 * Supplies the expected data and the prepared scene that the anomaly tests hold the manager
 * against. The tables give values, names, difficulties and log lines, and the helpers turn a row
 * into an enum value, a type back into its row, or a name into the lines its switch-on should
 * write. The fixture builds the restroom, binds references to its parts and clears the log, so a
 * test's expectations start from an empty log. A test that also checks which operations ran calls
 * AddRecorder first, then drives the manager and compares the recorded calls.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/anomalies_manager/anomalies_manager.h"
#include "tests/game/anomalies_manager/restroom_fixture.h"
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

// The position of a row must equal its value, because RowOf indexes the array with the enum value.
// Exactly one row, PooInMirror at 27, has difficulty 0, so 34 of the 35 rows are in the pool; the
// tests state that 34 as a literal.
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

// Keeps the rows in value order, which the tests use as the expected order of the switch-offs
// during initialization.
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

// A type outside 0 to 34 makes at() throw instead of reading past the table. The reference points
// into the constant table, so it stays valid for the whole run.
inline const CatalogueRow& RowOf(AnomalyType type) {
  return kCatalogue.at(static_cast<std::size_t>(type));
}

// The lines each switch-on writes, its own first, then those of the props it arms; written out
// from the game's design like the catalogue.
struct SwitchOnLines {
  const char* name;
  std::vector<std::string> lines;
};

// Holds 37 rows: the 35 of the catalogue plus MessageGreatGame and NpcPee, which have switch
// operations but no enum member. The table is built on the first call and kept, so references into
// it stay valid.
inline const std::vector<SwitchOnLines>& SwitchOnTable() {
  static const std::vector<SwitchOnLines> table{
      {"Arrows", {"Arrows Anomaly triggered"}},
      {"DoublePoo", {"Double Poo Anomaly triggered"}},
      {"Flamethrower", {"Flamethrower Anomaly triggered", "Flamethrower Activated"}},
      {"Trashes", {"Trashes Anomaly triggered"}},
      {"SquidGame", {"Squid Game Anomaly triggered."}},
      {"PenisArrows", {"Penis Arrows Anomaly triggered"}},
      {"SecurityCamera", {"Security Camera Anomaly triggered"}},
      {"SkibidiToilet", {"Skibidi Toilet Anomaly triggered"}},
      {"NPCHidden", {"Creating NPC instance"}},
      {"ToiletSuctionCup", {"Toilet Suction Cup Anomaly triggered"}},
      {"MessageNoAnomaly", {"No Anomaly Message triggered"}},
      {"MessageDryYourHands", {"Dry Your Hands Anomaly triggered"}},
      {"Diarrhea", {"Diarrhea Anomaly triggered"}},
      {"Ad01", {"Ad 01 Anomaly triggered"}},
      {"Ad02", {"Ad 02 Anomaly triggered"}},
      {"Ad03", {"Ad 03 Anomaly triggered"}},
      {"CoinInUrinal", {"Coin in Urinal Anomaly triggered"}},
      {"ToiletPaperOnNPC", {"Toilet Paper On NPC Anomaly triggered"}},
      {"QRCode", {"QR Code Anomaly triggered"}},
      {"HeadInToilet", {"Head in Toilet Anomaly triggered"}},
      {"InfinitePee", {"Infinite Pee Anomaly triggered"}},
      {"FireSprinklerSystem", {"Fire Sprinkler System Anomaly triggered"}},
      {"CloneInToilet", {"Clone in Toilet Anomaly triggered"}},
      {"ToiletPanel", {"Toilet Panel Anomaly triggered"}},
      {"BigHandDryer", {"Big Hand Dryer Anomaly triggered"}},
      {"BigToiletPapers", {"Big Toilet Papers Anomaly triggered"}},
      {"PTDoor", {"PT Door Anomaly triggered", "Activate PT Door"}},
      {"PooInMirror", {"Poo In Mirror Anomaly triggered"}},
      {"TralaleroTralala", {"Tralalero Tralala Anomaly triggered"}},
      {"Soap", {"Soap Anomaly triggered"}},
      {"PooInUrinal", {"Poo in Urinal Anomaly triggered"}},
      {"TungTungTungSahur", {"TungTungTungSahur Anomaly triggered"}},
      {"HoleInToilet", {"Hole In Toilet Anomaly triggered"}},
      {"PooOnSwitch", {"Poo on Switch Anomaly triggered"}},
      {"MiddleFinger", {"Middle Finger Anomaly triggered"}},
      {"MessageGreatGame", {"Great Game Message triggered"}},
      {"NpcPee", {"NPC Pee Anomaly triggered"}},
  };
  return table;
}

// The comparison is by content and case-sensitive. An unknown name gives an empty list rather than
// a failure, so a missing row shows up only as a mismatch in the test that uses it.
inline const std::vector<std::string>& SwitchOnLinesOf(const std::string& name) {
  for (const SwitchOnLines& row : SwitchOnTable()) {
    if (row.name == name) return row.lines;
  }
  // Static so that the returned reference outlives the call.
  static const std::vector<std::string> none;
  return none;
}

// The manager on its scene object in a restroom where every reference is set.
class AnomaliesManagerTest : public testing_support::SceneTest {
 protected:
  // Build runs inside LoadScene and fills in the room, so the pointers in room are dereferenced
  // only after the scene has been loaded.
  AnomaliesManagerTest()
      : scene(LoadScene("Restroom", [this](engine::Scene& s) { room.Build(s); })),
        object(*room.managerObject),
        manager(*room.manager) {
    // Drops whatever loading wrote, so that exact line counts in the tests cover the test's own
    // actions alone.
    log.Clear();
  }

  // Adds no object: the room's manager is already a recording one, and this empties its list and
  // turns recording on. The result and the manager member are the same object, so calls made
  // through either are recorded in one list.
  RecordingManager& AddRecorder() {
    room.manager->calls.clear();
    room.manager->recording = true;
    return *room.manager;
  }

  // The operation is the full name with its prefix, such as ResetAnomalyarrows, not the bare
  // anomaly name.
  static std::string NoReceiver(const std::string& operation) {
    return "AnomaliesManager has no switch operation " + operation;
  }
  // The progression is fixed at 50 %, so this matches draws made at progression 0.5 only. Soap,
  // for instance, gives "Selected: Soap (Difficulty: 8/10)".
  static std::string SelectedLine(const CatalogueRow& row) {
    return "<color=cyan>[Difficulty System] Progression: 50 %, Selected: " + std::string(row.name) +
           " (Difficulty: " + std::to_string(row.difficulty) + "/10)</color>";
  }
  static std::string TriggeringLine(const std::string& name) {
    return "<color=green>Triggering anomaly: " + name + "</color>";
  }

  // The lines of a switch-on: the trace of TriggerAnomaly, then the switch's own.
  static std::vector<std::string> SwitchedOnLines(const std::string& name) {
    // The trace must come first, as the lists are compared in order. Flamethrower gives three
    // lines: the trace, then its two from the table.
    std::vector<std::string> lines{TriggeringLine(name)};
    for (const std::string& line : SwitchOnLinesOf(name)) lines.push_back(line);
    return lines;
  }
  // No error or warning in the log so far.
  ::testing::AssertionResult LogIsClean() const {
    // Errors are gathered before warnings, so the failure text groups them by severity and not by
    // the time they were written.
    std::vector<std::string> bad = log.Messages(engine::LogType::kError);
    for (const std::string& line : log.Messages(engine::LogType::kWarning)) bad.push_back(line);
    if (bad.empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    for (const std::string& line : bad) failure << "\n  " << line;
    return failure;
  }

  // Members are initialized in this order, whatever the constructor's list says: room must stay
  // above scene, whose initializer builds it, and scene above object and manager, which read the
  // pointers set by then.
  MessageTexts texts;
  Restroom room;
  engine::Scene& scene;
  engine::GameObject& object;
  AnomaliesManager& manager;
};

}  // namespace anomalies_testing

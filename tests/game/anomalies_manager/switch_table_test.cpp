/*
 * Checks the manager's on and off switches against one table of anomalies. Each row names the
 * snapshot entries that the switch-on must set and, for props with a show, how to start it. The
 * shared fixture class records the normal room once the start-up reset has run, and the
 * parameterised tests then switch each row on and off and compare the room with that record. Rows
 * that have a show go through a further suite, which resets them midway and after the end. Row
 * names serve both as operation names and as test names, so they must match the manager's spelling
 * and stay alphanumeric.
 */
#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "engine/media/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/anomalies/big_hand_dryer.h"
#include "game/anomalies/big_toilet_papers.h"
#include "game/anomalies/coin_in_urinal.h"
#include "game/anomalies/diarrhea.h"
#include "game/anomalies/fire_sprinkler_system.h"
#include "game/anomalies/hand_dryer.h"
#include "game/anomalies/infinite_pee.h"
#include "game/anomalies/middle_finger.h"
#include "game/anomalies/npc_hidden.h"
#include "game/anomalies/pt_door.h"
#include "game/anomalies/skibidi_toilet.h"
#include "game/anomalies/soap.h"
#include "game/anomalies/tralalero_tralala.h"
#include "game/anomalies/trashes.h"
#include "game/anomalies/tung_tung_tung_sahur.h"
#include "game/flamethrower/flamethrower.h"
#include "tests/game/anomalies_manager/anomalies_fixture.h"

namespace anomalies_testing {
namespace {

using Picture = std::map<std::string, std::string>;

// What the player's trigger handling (or the walking character) does to start a prop's show.
using Show = std::function<void(Restroom&)>;

// Mimics a trigger volume that is used up by its first visitor. Snapshot records colliders on
// hidden objects too, so the switch-off has to enable the volume again for the room to compare
// equal. The prop must have a collider, as the result of the lookup is used unchecked.
void DisableVolume(engine::Component& prop) {
  prop.GetComponent<engine::Collider>()->SetEnabled(false);
}

struct SwitchRow {
  const char* name;
  // Entries of the room's picture that the switch-on sets.
  Picture shown;
  // Empty for anomalies that have nothing to start. RowsWithShows leaves those out, because
  // calling an empty function throws.
  Show show;
};

// GoogleTest finds this function by argument lookup and prints the row's name in messages instead
// of its raw bytes.
void PrintTo(const SwitchRow& row, std::ostream* os) {
  *os << row.name;
}

// Built on the first call and shared from then on. The keys in a row are those of Snapshot, an
// object path followed by an aspect, and the values must match its wording exactly. A row lists
// only the entries worth checking, not each one that the switch-on changes.
const std::vector<SwitchRow>& SwitchRows() {
  static const std::vector<SwitchRow> rows{
      {"Arrows", {{"Arrows active", "on"}}, nullptr},
      {"DoublePoo",
       {{"Poo01 active", "on"},
        {"Poo01 animator", "enabled"},
        {"Poo02 active", "on"},
        {"Poo02 animator", "enabled"}},
       nullptr},
      {"Flamethrower",
       {{"Flamethrower collider", "enabled"}, {"(tweens and delayed calls)", "1"}},
       [](Restroom& r) { r.flamethrower->Play(); }},
      {"Trashes",
       {{"Trashes active", "on"}},
       [](Restroom& r) {
         r.trashes->Spawn10Trashes();
         // Bags and volume are separate matters for the switch-off: it has to clear away the first
         // and enable the second.
         DisableVolume(*r.trashes);
       }},
      {"SquidGame",
       {{"NPC/Mesh0 renderer", "enabled Squid look 0"},
        {"NPC/Mesh1 renderer", "enabled Squid look 1"},
        {"NPC/Kazoo active", "on"}},
       [](Restroom& r) { r.kazoo->Play(); }},
      {"PenisArrows", {{"PenisArrows active", "on"}}, nullptr},
      {"SecurityCamera",
       {{"SecurityCamera active", "on"}, {"NPC/Head renderer", "disabled"}},
       nullptr},
      {"SkibidiToilet",
       {{"SkibidiToilet active", "on"}},
       [](Restroom& r) {
         DisableVolume(*r.skibidi);
         r.skibidi->Play();
       }},
      {"NPCHidden",
       {{"HiddenNPC(Clone) active", "on"}, {"NPCHidden active", "off"}},
       [](Restroom& r) {
         // The show belongs to the copy that the switch-on made, and the room holds no pointer to
         // that copy, so it is looked up in the scene. The prop behind `npcHidden` is already off
         // at this point.
         r.managerObject->scene().FindFirstObjectByType<NPCHidden>()->StartAnimation();
       }},
      {"ToiletSuctionCup", {{"ToiletSuctionCup active", "on"}}, nullptr},
      {"MessageNoAnomaly", {{"BigMessage text", MessageTexts::kNoAnomaly}}, nullptr},
      {"MessageDryYourHands", {{"BigMessage text", MessageTexts::kDryYourHands}}, nullptr},
      {"Diarrhea", {{"Diarrhea active", "on"}}, [](Restroom& r) { r.diarrhea->StartDiarrhea(); }},
      {"Ad01", {{"Ad01 renderer", "enabled Changed ad 1"}}, nullptr},
      {"Ad02", {{"Ad02 renderer", "enabled Changed ad 2"}}, nullptr},
      {"Ad03", {{"Ad03 renderer", "enabled Changed ad 3"}}, nullptr},
      {"CoinInUrinal",
       {{"CoinInUrinal active", "on"}, {"CoinInUrinal/CoinSparkle active", "off"}},
       [](Restroom& r) { r.coin->StartCoinInUrinal(); }},
      {"ToiletPaperOnNPC", {{"ToiletPaperOnNPC active", "on"}}, nullptr},
      {"QRCode", {{"QRCode active", "on"}}, nullptr},
      {"HeadInToilet", {{"HeadInToilet active", "on"}}, nullptr},
      {"InfinitePee", {{"InfinitePee active", "on"}}, [](Restroom& r) { r.pee->PlaySound(); }},
      {"FireSprinklerSystem",
       {{"FireSprinklerSystem active", "on"},
        {"FireSprinklerSystem/Spray emitter", "stopped"},
        {"FireSprinklerSystem/SprinklerPoo1 active", "off"}},
       [](Restroom& r) { r.sprinkler->Activate(); }},
      {"CloneInToilet",
       {{"NPCClone1 active", "on"}, {"NPCClone2 active", "on"}, {"NPCPee active", "off"}},
       nullptr},
      {"ToiletPanel", {{"ToiletPanel active", "on"}}, nullptr},
      {"BigHandDryer",
       {{"BigHandDryer active", "on"}},
       [](Restroom& r) {
         // Both scripts on the dryer's object are started, so the switch-off has to stop the blast
         // and the sound alike.
         r.bigHandDryer->Play();
         r.bigHandDryerSound->PlaySound();
       }},
      {"BigToiletPapers",
       {{"BigToiletPapers active", "on"}, {"BigToiletPapers/Roll0 active", "off"}},
       [](Restroom& r) {
         // The show is started by name through the object, so renaming that method would break
         // this row without a compile error.
         r.toiletPapers->gameObject().SendMessage("Show");
         DisableVolume(*r.toiletPapers);
       }},
      {"PTDoor",
       {{"PTDoor active", "on"}, {"(tweens and delayed calls)", "1"}},
       [](Restroom& r) { r.ptDoor->Play(); }},
      {"PooInMirror", {{"Mirror active", "on"}, {"PooInMirror active", "on"}}, nullptr},
      {"TralaleroTralala",
       {{"Shark active", "on"}, {"TralaleroTralala active", "off"}},
       [](Restroom& r) { r.sharkVolume->PlaySound(); }},
      {"Soap",
       {{"Soap active", "on"}, {"SoapDrop active", "on"}},
       [](Restroom& r) { r.soap->Active(); }},
      {"PooInUrinal", {{"PooInUrinal active", "on"}}, nullptr},
      {"TungTungTungSahur",
       {{"TungTungTungSahur active", "on"}},
       [](Restroom& r) { r.tung->PlaySound(); }},
      {"HoleInToilet", {{"HoleInToilet active", "on"}}, nullptr},
      {"PooOnSwitch", {{"PooOnSwitch active", "on"}}, nullptr},
      {"MiddleFinger",
       {{"MiddleFinger active", "on"}},
       [](Restroom& r) { r.middleFinger->Play(); }},
      {"MessageGreatGame", {{"BigMessage text", MessageTexts::kGreatGame}}, nullptr},
      // Shown in the normal room already: the switch-on changes nothing.
      {"NpcPee", {{"NPCPee active", "on"}}, nullptr},
  };
  return rows;
}

// The room after the start-up reset, as the run controller's first frame leaves it.
class SwitchTableTest : public AnomaliesManagerTest {
 protected:
  // The order matters: reset, one frame for work that was put off, then the picture. The log is
  // cleared last, so that start-up messages do not count against the test that follows.
  SwitchTableTest() {
    manager.InitializeAnomalies();
    Tick();
    normal = Snapshot(scene);
    log.Clear();
  }

  // Calls the reset operation by name, so it works for an anomaly that was never triggered.
  // ResetCurrentAnomaly, by contrast, goes by what the manager holds as current.
  void SwitchOff(const std::string& name) { manager.RunSwitchOperation("ResetAnomaly" + name); }

  // The room is the normal one, but for the entries in `except`.
  ::testing::AssertionResult IsNormalRoom(const Picture& except = {}) {
    // Exceptions are laid over a copy of the normal room, so an excepted entry is not ignored but
    // must have exactly the value given.
    Picture expected = normal;
    for (const auto& [key, value] : except) expected[key] = value;
    const std::vector<std::string> differences = Differences(expected, Snapshot(scene));
    if (differences.empty()) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure() << "not the normal room:";
    for (const std::string& line : differences) failure << "\n  " << line;
    return failure;
  }

  Picture normal;
};

TEST_F(SwitchTableTest, NormalRoomShowsTheDefaultMessageAndThePeeingCharacter) {
  // The other tests only compare the room with this same record, so its content has to be pinned
  // down once against fixed values.
  EXPECT_EQ(normal.at("BigMessage text"), MessageTexts::kDefault);
  EXPECT_EQ(normal.at("NPCPee active"), "on");
  EXPECT_EQ(normal.at("(tweens and delayed calls)"), "0");
  // The start-up reset switches the shark's prop off for good, and never its shark on.
  EXPECT_EQ(normal.at("TralaleroTralala active"), "off");
  EXPECT_EQ(normal.at("Shark active"), "off");
  EXPECT_EQ(normal.at("Flamethrower collider"), "disabled");
  // The camera is down and the character's head drawn: the pair tests compare against this
  // room, so a switch-off that left them as the switch-on set them would pass there.
  EXPECT_EQ(normal.at("SecurityCamera active"), "off");
  EXPECT_EQ(normal.at("NPC/Head renderer"), "enabled");
}

// No object a switch-on shows is shown in the normal room (but the peeing character, whose
// switch-on changes nothing): the start-up reset is the code every switch-off runs.
TEST_F(SwitchTableTest, TheNormalRoomShowsNothingASwitchOnShows) {
  for (const SwitchRow& row : SwitchRows()) {
    if (std::string(row.name) == "NpcPee") continue;
    for (const auto& [key, value] : row.shown) {
      // An object the switch-on makes is not in the normal room at all.
      if (value != "on" || !normal.count(key)) continue;
      EXPECT_EQ(normal.at(key), "off") << row.name << ": " << key;
    }
  }
}

TEST_F(SwitchTableTest, HoldsExactlyTheThirtySevenPairs) {
  std::vector<std::string> expected;
  // Each row yields an on and an off name, so 37 rows make the 74 names checked below.
  for (const SwitchOnLines& row : SwitchOnTable()) {
    expected.push_back("Anomaly" + std::string(row.name));
    expected.push_back("ResetAnomaly" + std::string(row.name));
  }
  ASSERT_EQ(expected.size(), 74u);
  std::vector<std::string> names;
  for (const std::string& name : AnomaliesManager::SwitchOperationNames()) names.push_back(name);
  // Sorting makes the comparison independent of the order in which the names are listed, while a
  // duplicate or a missing name still fails. The binary search further down relies on `names`
  // being sorted too.
  std::sort(expected.begin(), expected.end());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, expected);

  // Every member of the catalogue has its pair among them, and the rows cover them all.
  for (const CatalogueRow& row : kCatalogue) {
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), "Anomaly" + std::string(row.name)))
        << row.name;
  }
  // A row missing from this file's own table would leave its pair untested without any failure, so
  // the size is checked here.
  EXPECT_EQ(SwitchRows().size(), 37u);
}

// Runs the operations one after another in the same room, with no clean-up in between. It judges
// only that each name is known and that the log stays clean, not what the room looks like.
TEST_F(SwitchTableTest, EveryOperationIsReceived) {
  for (const std::string& name : AnomaliesManager::SwitchOperationNames()) {
    EXPECT_TRUE(manager.RunSwitchOperation(name)) << name;
  }
  EXPECT_TRUE(LogIsClean());
}

class SwitchPairTest : public SwitchTableTest, public ::testing::WithParamInterface<SwitchRow> {
 protected:
  // The room after the switch-off: the normal one, except that NpcPee's switch-off hides the
  // peeing character, which the normal room shows.
  Picture AfterSwitchOff() const {
    if (std::string(GetParam().name) == "NpcPee") return {{"NPCPee active", "off"}};
    return {};
  }
};

TEST_P(SwitchPairTest, SwitchOffOfAnAnomalyThatIsOffLeavesTheNormalRoom) {
  const SwitchRow& row = GetParam();
  SwitchOff(row.name);
  Tick();
  // The second switch-off finds the first one's work already done. The room is compared right
  // after it, with no frame in between, so the repeat must not disturb anything even for a moment.
  SwitchOff(row.name);
  EXPECT_TRUE(IsNormalRoom(AfterSwitchOff()));
  EXPECT_TRUE(LogIsClean());
}

TEST_P(SwitchPairTest, SwitchOnShowsItAndSwitchOffLeavesTheNormalRoomEachTime) {
  const SwitchRow& row = GetParam();
  manager.TriggerAnomaly(row.name);
  EXPECT_EQ(log.Messages(engine::LogType::kLog), SwitchedOnLines(row.name));
  // Taken before any frame has passed, so the listed entries must be set by the switch-on itself.
  // The single delayed call expected for Flamethrower and PTDoor is counted here, while it is
  // still waiting.
  const Picture on = Snapshot(scene);
  for (const auto& [key, value] : row.shown) {
    ASSERT_TRUE(on.count(key)) << key;
    EXPECT_EQ(on.at(key), value) << key;
  }
  // Gives the prop some frames of its own, so that the reset meets one that has been running and
  // not one that was only just switched on.
  Tick(10);

  manager.ResetCurrentAnomaly();
  Tick();
  EXPECT_TRUE(IsNormalRoom(AfterSwitchOff()));
  // Resetting again must change nothing, whether or not the manager still holds the anomaly as
  // current.
  manager.ResetCurrentAnomaly();
  Tick();
  EXPECT_TRUE(IsNormalRoom(AfterSwitchOff()));
  EXPECT_TRUE(LogIsClean());
}

// The switch-off in the middle of the show and after it has run its course.
class SwitchShowTest : public SwitchTableTest,
                       public ::testing::WithParamInterface<std::tuple<SwitchRow, float>> {};

TEST_P(SwitchShowTest, SwitchOffDuringOrAfterTheShowLeavesTheNormalRoom) {
  const auto& [row, seconds] = GetParam();
  manager.TriggerAnomaly(row.name);
  Tick();
  row.show(room);
  // Half a second lands within the show, while 31 seconds outlast the longest clip in the room,
  // which runs for 30. The two values thus cover a reset that interrupts a prop and one that comes
  // after it has finished by itself.
  Advance(seconds, 0.05f);

  manager.ResetCurrentAnomaly();
  Tick();
  // No exceptions are needed here, since NpcPee, the one row whose switch-off departs from the
  // normal room, has no show and never reaches this test.
  EXPECT_TRUE(IsNormalRoom());
  manager.ResetCurrentAnomaly();
  Tick();
  EXPECT_TRUE(IsNormalRoom());
  EXPECT_TRUE(LogIsClean());

  // Armed again, the prop plays again.
  log.Clear();
  // Catches state that a snapshot cannot show, such as a flag inside the prop saying that it has
  // already played. The log was cleared, so only this second round is judged.
  manager.TriggerAnomaly(row.name);
  Tick();
  row.show(room);
  Tick();
  EXPECT_TRUE(LogIsClean());
  manager.ResetCurrentAnomaly();
  Tick();
  EXPECT_TRUE(IsNormalRoom());
}

std::vector<SwitchRow> RowsWithShows() {
  std::vector<SwitchRow> rows;
  for (const SwitchRow& row : SwitchRows()) {
    // A function made from nullptr converts to false, which is how rows without a show drop out.
    if (row.show) rows.push_back(row);
  }
  return rows;
}

INSTANTIATE_TEST_SUITE_P(Table, SwitchPairTest, ::testing::ValuesIn(SwitchRows()),
                         [](const ::testing::TestParamInfo<SwitchRow>& info) {
                           // GoogleTest accepts only unique alphanumeric suffixes, and the row
                           // names meet both conditions. A failing row can then be picked out by
                           // its name.
                           return std::string(info.param.name);
                         });

// Combine pairs each row that has a show with both durations, so 16 such rows make 32 tests.
INSTANTIATE_TEST_SUITE_P(Table, SwitchShowTest,
                         ::testing::Combine(::testing::ValuesIn(RowsWithShows()),
                                            ::testing::Values(0.5f, 31.0f)),
                         [](const ::testing::TestParamInfo<std::tuple<SwitchRow, float>>& info) {
                           // The row's name alone would occur twice, so the duration adds an
                           // ending: "SoapMidway" for 0.5 and "SoapEnded" for 31. A third duration
                           // would need an ending of its own, since duplicate names are refused.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) < 1.0f ? "Midway" : "Ended");
                         });

}  // namespace
}  // namespace anomalies_testing

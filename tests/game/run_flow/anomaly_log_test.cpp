// The anomaly log kept across runs: a find at every turn-back while an anomaly is on, a miss at
// every walk through the far exit while one is on, nothing for the rooms without one; saved in
// its own section, read back by a new store, and reset alone when damaged. After a miss, the
// help message is followed by a line naming the anomaly unless the player turned it off.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "controller/settings/comfort_setup.h"
#include "engine/storage/player_prefs.h"
#include "game/localization/localization.h"
#include "game/run_flow/anomaly_log.h"
#include "tests/game/run_flow/run_flow_test.h"

namespace run_flow_testing {
namespace {

using engine::PlayerPrefs;
using AnomalyType = AnomalyLog::AnomalyType;

constexpr const char* kFoundKey = "foundAnomalyLog";
constexpr const char* kMissedKey = "missedAnomalyLog";

// Empties the process-wide table again, so the other tests of this program see none.
struct TableReset : Localization {
  static void Clear() {
    init();
    CurrentLanguage = "English";
  }
};

class AnomalyLogTest : public RunFlowTest {
 protected:
  AnomalyLogTest() { ComfortSetup::ResetCurrent(); }
  ~AnomalyLogTest() override {
    ComfortSetup::ResetCurrent();
    TableReset::Clear();
  }

  // The anomaly `name` switched on in the current room, as a draw would.
  void Show(const char* name) {
    S().anomaliesManager->TriggerAnomaly(name);
    Gm().hasAnomaly = true;
  }
  static AnomalyLog::Entry Entry(AnomalyType type) { return AnomalyLog::Load().Get(type); }
  bool MissedLineShown() { return S().missedAnomaly->gameObject().ActiveSelf(); }
};

TEST_F(AnomalyLogTest, ATurnBackAtAnAnomalyIsAFindAndWalkingOnPastOneIsAMiss) {
  Load();
  Gm().NextToiletReached();  // toilet 0 without an anomaly, walked on: right, nothing logged
  Gm().hasAnomaly = false;
  Gm().PreviousToiletReached();  // toilet 1 without one, turned back: wrong, nothing logged
  EXPECT_TRUE(AnomalyLog::Load().Empty());

  Show("DoublePoo");
  Gm().PreviousToiletReached();  // found
  Show("DoublePoo");
  Gm().PreviousToiletReached();  // found again
  Show("Soap");
  Gm().NextToiletReached();  // missed
  EXPECT_EQ(Entry(AnomalyType::DoublePoo).found, 2);
  EXPECT_EQ(Entry(AnomalyType::DoublePoo).missed, 0);
  EXPECT_EQ(Entry(AnomalyType::Soap).missed, 1);
  EXPECT_EQ(Entry(AnomalyType::Soap).found, 0);
  EXPECT_EQ(PlayerPrefs::GetString(kFoundKey), "DoublePoo:2");
  EXPECT_EQ(PlayerPrefs::GetString(kMissedKey), "Soap:1");

  // An anomaly toilet whose draw switched nothing on has nothing to name.
  Gm().hasAnomaly = true;
  Gm().NextToiletReached();
  EXPECT_EQ(PlayerPrefs::GetString(kMissedKey), "Soap:1");
}

TEST_F(AnomalyLogTest, TheLogOfOneRunIsReadBackByANewStoreAndTheNextRunAddsToIt) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("anomaly_log_test_" + std::to_string(::getpid()) + ".json");
  std::filesystem::remove(file);
  PlayerPrefs::UseFile(file);
  Load({.forceTriggerAnomaly = true});  // SkibidiToilet in every room
  Gm().PreviousToiletReached();
  Gm().NextToiletReached();

  PlayerPrefs::UseMemory();
  PlayerPrefs::UseFile(file);  // what a new process finds
  AnomalyLog read = AnomalyLog::Load();
  EXPECT_EQ(read.Get(AnomalyType::SkibidiToilet).found, 1);
  EXPECT_EQ(read.Get(AnomalyType::SkibidiToilet).missed, 1);
  EXPECT_EQ(read.FoundCount(), 1);
  EXPECT_EQ(read.MissedCount(), 1);

  engine::SceneManager::LoadScene("Game");  // a new run of the same process
  Tick(2);                                  // built at the end of one frame, started in the next
  Gm().PreviousToiletReached();
  EXPECT_EQ(AnomalyLog::Load().Get(AnomalyType::SkibidiToilet).found, 2);
  PlayerPrefs::UseMemory();
  std::filesystem::remove(file);
}

struct DamageCase {
  const char* name;
  const char* found;
  const char* reason;
};

class AnomalyLogDamageTest : public AnomalyLogTest,
                             public ::testing::WithParamInterface<DamageCase> {};

TEST_P(AnomalyLogDamageTest, ADamagedLogStartsAgainEmptyWithOneWarningAndTheSettingsStay) {
  PlayerPrefs::SetFloat("sensivitySliderSensivitySetup", 12.0f);
  PlayerPrefs::SetString(kFoundKey, GetParam().found);
  PlayerPrefs::SetString(kMissedKey, "Arrows:3");
  const AnomalyLog read = AnomalyLog::Load();
  EXPECT_TRUE(read.Empty());
  int warnings = 0;
  for (const auto& entry : log.Entries()) warnings += entry.type == engine::LogType::kWarning;
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(Logged(engine::LogType::kWarning, std::string("The saved anomaly log is damaged (") +
                                                    GetParam().reason +
                                                    "); it starts again empty."));
  EXPECT_EQ(PlayerPrefs::GetString(kFoundKey), "");
  EXPECT_EQ(PlayerPrefs::GetString(kMissedKey), "");
  EXPECT_EQ(PlayerPrefs::GetFloat("sensivitySliderSensivitySetup"), 12.0f);
  // Read once more: clean now, so no second warning.
  AnomalyLog::Load();
  int after = 0;
  for (const auto& entry : log.Entries()) after += entry.type == engine::LogType::kWarning;
  EXPECT_EQ(after, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnomalyLogDamageTest,
    ::testing::Values(
        DamageCase{"UnknownName", "Arrows:1,Unicorn:2", "no anomaly in \"Unicorn:2\""},
        DamageCase{"NoCount", "Arrows", "no anomaly in \"Arrows\""},
        DamageCase{"BadCount", "Arrows:two", "bad count in \"Arrows:two\""},
        DamageCase{"ZeroCount", "Arrows:0", "bad count in \"Arrows:0\""},
        DamageCase{"HugeCount", "Arrows:99999999999", "bad count in \"Arrows:99999999999\""},
        DamageCase{"Twice", "Soap:1,Soap:2", "Soap twice"},
        DamageCase{"TrailingComma", "Soap:1,", "no anomaly in \"\""},
        // Saved text is shown escaped: no terminal escape acts, no rich-text tag opens.
        DamageCase{"EscapedName", "\x1b[2J<b>:1", "no anomaly in \"\\x1b[2J\\x3cb>:1\""},
        DamageCase{"EscapedCount", "Soap:<color=red>", "bad count in \"Soap:\\x3ccolor=red>\""}),
    [](const auto& info) { return std::string(info.param.name); });

// A count stops at a million: one more find leaves it there, and the log still reads back (a
// count past the cap would be damage, and the whole log would start again empty).
TEST_F(AnomalyLogTest, ACountAtItsCapStaysThereAndTheLogStillLoads) {
  PlayerPrefs::SetString(kFoundKey, "Arrows:1000000,Soap:2");
  PlayerPrefs::SetString(kMissedKey, "Arrows:999999");
  AnomalyLog::RecordFound("Arrows");
  AnomalyLog::RecordMissed("Arrows");
  AnomalyLog::RecordMissed("Arrows");
  EXPECT_EQ(PlayerPrefs::GetString(kFoundKey), "Arrows:1000000,Soap:2");
  EXPECT_EQ(PlayerPrefs::GetString(kMissedKey), "Arrows:1000000");
  EXPECT_EQ(Entry(AnomalyType::Arrows).found, 1000000);
  EXPECT_EQ(Entry(AnomalyType::Arrows).missed, 1000000);
  EXPECT_EQ(Entry(AnomalyType::Soap).found, 2);
  EXPECT_EQ(log.Count(engine::LogType::kWarning), 0u);
}

TEST_F(AnomalyLogTest, ANumberUnderTheLogsKeyIsDamageToo) {
  PlayerPrefs::SetInt(kMissedKey, 4);
  EXPECT_TRUE(AnomalyLog::Load().Empty());
  EXPECT_TRUE(Logged(engine::LogType::kWarning, "The saved anomaly log is damaged (\"" +
                                                    std::string(kMissedKey) +
                                                    "\" is not a text); it starts again empty."));
  EXPECT_EQ(PlayerPrefs::GetString(kMissedKey), "");
}

// Every anomaly of the catalogue has its name in the shipped table, in every language: the log,
// the missed line and the practice picker show it.
TEST_F(AnomalyLogTest, EveryAnomalyHasItsNameInEveryLanguageOfTheTable) {
  for (const char* language :
       {"English", "French", "Spanish", "German", "Italian", "Portuguese", "Russian"}) {
    Localization::DefaultLanguage = "English";
    Localization::AddTSV("Brennick_Localization", language);
    Localization::DefaultLanguage = "None";  // no falling back on the English name
    for (int i = 0; i < AnomaliesManager::kAnomalyTypeCount; ++i) {
      const auto type = static_cast<AnomalyType>(i);
      const std::string name(AnomaliesManager::AnomalyTypeName(type));
      EXPECT_FALSE(Localization::KeyValue("anomaly_" + name).empty()) << language << " " << name;
    }
  }
  Localization::DefaultLanguage = "English";
  EXPECT_EQ(log.Count(engine::LogType::kWarning), 0u);
}

TEST_F(AnomalyLogTest, AMissIsNamedUnderTheUnchangedHelpInThePlayersLanguage) {
  Localization::AddTSV("Brennick_Localization", "French");
  Load();
  Show("DoublePoo");
  Gm().NextToiletReached();
  EXPECT_EQ(S().tutorialMessage->Text(),
            "Vous avez manqué une anomalie dans les toilettes précédentes.");
  ASSERT_TRUE(MissedLineShown());
  EXPECT_EQ(S().missedAnomaly->Text(), "Vous avez manqué : Deux cacas");

  // The next message goes alone: a wrong turn-back in a normal room.
  Gm().NextToiletReached();
  Gm().PreviousToiletReached();
  EXPECT_EQ(S().tutorialMessage->Text(),
            "Il n'y avait aucune anomalie dans les toilettes précédentes.");
  EXPECT_FALSE(MissedLineShown());
}

TEST_F(AnomalyLogTest, WithTheLineTurnedOffOnlyTheHelpShowsAndTheMissIsStillLogged) {
  PlayerPrefs::SetInt("showMissedAnomalyComfortSetup", 0);
  ComfortSetup::ApplySaved();
  ASSERT_FALSE(ComfortSetup::Current().showMissedAnomaly);
  Load();
  Show("Soap");
  Gm().NextToiletReached();
  EXPECT_EQ(S().tutorialMessage->Text(), "You missed an anomaly previously.");
  EXPECT_FALSE(MissedLineShown());
  EXPECT_EQ(Entry(AnomalyType::Soap).missed, 1);
}

TEST_F(AnomalyLogTest, WithoutTheTableTheLineNamesTheAnomalyByItsMemberName) {
  Load();
  Show("PooOnSwitch");
  Gm().NextToiletReached();
  EXPECT_EQ(S().missedAnomaly->Text(), "You missed: PooOnSwitch");
}

}  // namespace
}  // namespace run_flow_testing

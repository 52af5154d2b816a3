/*
 * Checks the manager's list of anomalies and the way initialization turns it into a pool. The
 * first tests compare names, values, difficulties and lookups with the independent catalogue and
 * need no scene. The later ones run InitializeAnomalies on the fixture's manager and look at three
 * results: the recorded switch-offs, the log, and the shuffled bag in _currentPool. The bag's
 * order is random, so its contents are compared without regard to order.
 */
#include <algorithm>
#include <set>

#include "tests/game/anomalies_manager/anomalies_fixture.h"

namespace anomalies_testing {
namespace {

TEST(AnomalyTypeTest, EveryMemberHasItsValueAndNameBothWays) {
  ASSERT_EQ(AnomaliesManager::kAnomalyTypeCount, static_cast<int>(kCatalogue.size()));
  for (const CatalogueRow& row : kCatalogue) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(AnomaliesManager::AnomalyTypeName(TypeOf(row)), row.name);
    const auto parsed = AnomaliesManager::ParseAnomalyType(row.name);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(static_cast<int>(*parsed), row.value);
    // The 3 is the record's difficulty and differs from that of many rows, yet the name must still
    // follow from the type alone.
    EXPECT_EQ(AnomaliesManager::AnomalyData(TypeOf(row), 3).Name(), row.name);
  }
}

// The catalogue's rows are the design's: one per member in value order with its difficulty, then
// the two switch pairs without a member, which the lottery never sees.
TEST(AnomalyTypeTest, TheCatalogueHasEveryMembersRowInOrderThenTheTwoWithoutOne) {
  const auto rows = AnomaliesManager::Catalogue();
  // Stops the test on a wrong size, since the indexing below reaches rows[36] and needs all 37
  // entries.
  ASSERT_EQ(rows.size(), kCatalogue.size() + 2);
  for (const CatalogueRow& expected : kCatalogue) {
    const AnomalyRow& row = rows[static_cast<std::size_t>(expected.value)];
    EXPECT_EQ(row.name, expected.name);
    EXPECT_EQ(row.difficulty, expected.difficulty) << expected.name;
    // Addresses are compared, not contents: both lookups must return the catalogue's own entry and
    // not a copy.
    EXPECT_EQ(&AnomaliesManager::Row(TypeOf(expected)), &row);
    EXPECT_EQ(AnomaliesManager::FindRow(expected.name), &row);
  }
  EXPECT_EQ(rows[35].name, "MessageGreatGame");
  EXPECT_EQ(rows[36].name, "NpcPee");
  EXPECT_FALSE(rows[35].Pooled() || rows[36].Pooled());
  EXPECT_EQ(AnomaliesManager::FindRow("Anomalyarrows"), nullptr);
}

TEST(AnomalyTypeTest, NamesAreExactAndOnlyTheMembers) {
  // The last two have switch operations but no member.
  for (const char* name :
       {"", "arrows", "ARROWS", "Arrows ", "AnomalyArrows", "MessageGreatGame", "NpcPee"}) {
    EXPECT_FALSE(AnomaliesManager::ParseAnomalyType(name).has_value()) << '"' << name << '"';
  }
}

TEST(AnomalyTypeTest, NewRecordHasDifficultyFive) {
  const AnomaliesManager::AnomalyData record;
  EXPECT_EQ(record.difficulty, 5);
}

TEST_F(AnomaliesManagerTest, InitializeLogsThePoolAndSwitchesEveryPooledAnomalyOffInValueOrder) {
  RecordingManager& recorder = AddRecorder();
  manager.InitializeAnomalies();

  std::vector<std::string> expected;
  for (const CatalogueRow& row : PooledRows())
    expected.push_back("ResetAnomaly" + std::string(row.name));
  ASSERT_EQ(expected.size(), 34u);
  EXPECT_EQ(recorder.calls, expected);
  // Only the first line is checked here, because a switch-off may write lines of its own after it.
  EXPECT_EQ(log.Messages(engine::LogType::kLog).front(),
            "34 anomalies initialized with difficulty weighting.");
}

TEST_F(AnomaliesManagerTest, InitializeFillsTheBagWithEveryPooledTypeOnce) {
  // Starts from a bag with a type outside the pool and a duplicate, so leftovers would show if the
  // bag were added to instead of replaced.
  manager._currentPool = {AnomalyType::PooInMirror, AnomalyType::Arrows, AnomalyType::Arrows};
  manager.InitializeAnomalies();

  // A multiset ignores the shuffled order but still counts duplicates, which a plain set would
  // hide.
  std::multiset<AnomalyType> bag(manager._currentPool.begin(), manager._currentPool.end());
  std::multiset<AnomalyType> pooled;
  for (const CatalogueRow& row : PooledRows()) pooled.insert(TypeOf(row));
  EXPECT_EQ(bag, pooled);
}

TEST_F(AnomaliesManagerTest, InitializeFindsASwitchOffForEveryPooledAnomaly) {
  manager.InitializeAnomalies();
  // A missing switch-off operation is logged as an error, so a clean log shows that each name
  // found its operation.
  EXPECT_TRUE(LogIsClean());
  EXPECT_EQ(manager._currentPool.size(), 34u);
}

TEST_F(AnomaliesManagerTest, SecondInitializeRebuildsSwitchesOffAndReshufflesTheBag) {
  RecordingManager& recorder = AddRecorder();
  manager.InitializeAnomalies();
  const std::vector<AnomalyType> firstBag = manager._currentPool;
  for (int i = 0; i < 3; ++i) manager.TriggerRandomAnomaly();
  // Each draw takes one type out of the bag: 34 less 3 leaves 31.
  ASSERT_EQ(manager._currentPool.size(), 31u);
  recorder.calls.clear();
  log.Clear();

  manager.InitializeAnomalies();

  // Still 34 records, not 68: one line with 34 and 34 switch-offs.
  EXPECT_EQ(log.Messages(engine::LogType::kLog).front(),
            "34 anomalies initialized with difficulty weighting.");
  // The test does not fix which three anomalies were drawn, so the NPC line may or may not appear.
  // The expected count is 2 with it and 1 without.
  EXPECT_EQ(log.Count(engine::LogType::kLog),
            1u + (log.Contains(engine::LogType::kLog, "Destroying NPC instance") ? 1u : 0u));
  ASSERT_EQ(recorder.calls.size(), 34u);
  EXPECT_EQ(recorder.calls.front(), "ResetAnomalyArrows");
  EXPECT_EQ(recorder.calls.back(), "ResetAnomalyMiddleFinger");
  ASSERT_EQ(manager._currentPool.size(), 34u);
  // This form reads as many elements from firstBag as the current bag holds, which the size check
  // above keeps at 34.
  EXPECT_TRUE(std::is_permutation(manager._currentPool.begin(), manager._currentPool.end(),
                                  firstBag.begin()));
  // An even shuffle repeats the same order of 34 types with a chance of 1 in 34 factorial, so
  // equality means that no new shuffle took place.
  EXPECT_NE(manager._currentPool, firstBag);
}

}  // namespace
}  // namespace anomalies_testing

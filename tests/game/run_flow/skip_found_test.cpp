// "Skip anomalies I have found": off, the bag holds the whole pool, shuffled as always; on, the
// anomalies of the player's log found at least once are left out of it at the start of a run, and
// when that would leave nothing, the whole pool is drawn from.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "controller/settings/comfort_setup.h"
#include "engine/core/random.h"
#include "engine/storage/player_prefs.h"
#include "game/run_flow/anomaly_log.h"
#include "tests/game/run_flow/run_flow_test.h"
#include "tests/support/case_name.h"

namespace run_flow_testing {
namespace {

using AnomalyType = AnomaliesManager::AnomalyType;

struct SkipCase {
  const char* name;
  bool skip;
  // Found before the run: these, or with `allFound` every pooled anomaly.
  std::vector<const char*> found;
  bool allFound = false;
  std::size_t bagSize;
};

class SkipFoundTest : public RunFlowTest, public ::testing::WithParamInterface<SkipCase> {
 protected:
  ~SkipFoundTest() override { ComfortSetup::ResetCurrent(); }

  std::vector<AnomalyType> BagAfterLoad(const SkipCase& c) {
    engine::PlayerPrefs::SetInt("skipFoundAnomaliesComfortSetup", c.skip ? 1 : 0);
    ComfortSetup::ApplySaved();
    for (const char* name : c.found) AnomalyLog::RecordFound(name);
    if (c.allFound) {
      for (const AnomalyRow& row : AnomaliesManager::Catalogue()) {
        if (row.Pooled()) AnomalyLog::RecordFound(row.name);
      }
    }
    engine::Random::InitState(77);
    Load();
    return S().anomaliesManager->_currentPool;
  }
};

TEST_P(SkipFoundTest, LeavesTheFoundAnomaliesOutOfTheBagOnlyWhenOn) {
  const SkipCase& c = GetParam();
  const std::vector<AnomalyType> bag = BagAfterLoad(c);
  EXPECT_EQ(bag.size(), c.bagSize);
  for (const char* name : c.found) {
    const bool inBag =
        std::count(bag.begin(), bag.end(), *AnomaliesManager::ParseAnomalyType(name));
    EXPECT_EQ(inBag, !c.skip || c.allFound) << name;
  }
  EXPECT_EQ(std::set<AnomalyType>(bag.begin(), bag.end()).size(), bag.size());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SkipFoundTest,
    ::testing::Values(SkipCase{"OffKeepsEverything", false, {"Arrows", "Soap"}, false, 34},
                      SkipCase{
                          "OnLeavesTheFoundOut", true, {"Arrows", "Soap", "QRCode"}, false, 31},
                      SkipCase{"OnWithNothingFound", true, {}, false, 34},
                      SkipCase{"OnWithAllFoundDrawsFromAll", true, {}, true, 34}),
    [](const auto& info) { return std::string(info.param.name); });

// A long run that uses the bag up refills it: the found ones stay out of the refilled bag too.
TEST_F(SkipFoundTest, TheFoundStayOutWhenTheBagIsRefilled) {
  const SkipCase c{"OnRefilled", true, {"Arrows", "Soap", "QRCode"}, false, 31};
  BagAfterLoad(c);
  S().anomaliesManager->_currentPool.clear();
  S().anomaliesManager->ResetPool();
  const std::vector<AnomalyType>& bag = S().anomaliesManager->_currentPool;
  EXPECT_EQ(bag.size(), c.bagSize);
  for (const char* name : c.found) {
    EXPECT_EQ(std::count(bag.begin(), bag.end(), *AnomaliesManager::ParseAnomalyType(name)), 0)
        << name;
  }
}

// Off, the run is the lottery's own: the same seed gives the same bag whatever the log holds.
TEST_F(RunFlowTest, WithTheSettingOffTheLogChangesNothingInTheBag) {
  ComfortSetup::ResetCurrent();
  engine::Random::InitState(5);
  Load();
  const std::vector<AnomalyType> before = S().anomaliesManager->_currentPool;
  AnomalyLog::RecordFound("Soap");
  engine::Random::InitState(5);
  Load();
  EXPECT_EQ(S().anomaliesManager->_currentPool, before);
  EXPECT_EQ(CountLines("Every anomaly has been found: the whole pool is in the bag"), 0);
}

}  // namespace
}  // namespace run_flow_testing

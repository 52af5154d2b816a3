// A long run uses the anomaly bag up; the next anomaly toilet refills it, so every toilet that
// counts as an anomaly toilet shows one.
#include <gtest/gtest.h>

#include <set>

#include "tests/game/run_flow/run_flow_test.h"

namespace run_flow_testing {
namespace {

TEST_F(RunFlowTest, FortyAnomalyToiletsEachShowOneAnomalyTheBagRefilledWhenUsedUp) {
  Load({.endToiletId = 100000});
  std::vector<std::string> shown;  // the anomaly of each anomaly toilet, in order
  std::size_t seen = 0;
  while (shown.size() < 40) {
    // Always the right choice.
    if (Gm().hasAnomaly) {
      Gm().PreviousToiletReached();
    } else {
      Gm().NextToiletReached();
    }
    const std::vector<std::string> on = S().switches->SwitchedOn();
    const std::vector<std::string> fresh(on.begin() + static_cast<std::ptrdiff_t>(seen), on.end());
    seen = on.size();
    if (Gm().hasAnomaly) {
      ASSERT_EQ(fresh.size(), 1u) << "toilet " << Toilet();
      shown.push_back(fresh.front());
    } else {
      ASSERT_TRUE(fresh.empty()) << "toilet " << Toilet();
    }
    if (shown.size() == 34) {
      EXPECT_TRUE(S().anomaliesManager->_currentPool.empty());
    }
  }

  const std::set<std::string> firstBag(shown.begin(), shown.begin() + 34);
  EXPECT_EQ(firstBag.size(), 34u);
  EXPECT_EQ(firstBag.count("PooInMirror"), 0u);
  const std::set<std::string> refilled(shown.begin() + 34, shown.end());
  EXPECT_EQ(refilled.size(), 6u);
  EXPECT_EQ(CountLines("The anomaly bag is used up: refilling it"), 1);
  EXPECT_FALSE(LoggedLine("Plus d'anomalies dans le sac !"));
  EXPECT_EQ(S().anomaliesManager->_currentPool.size(), 34u - 6u);
}

TEST_F(RunFlowTest, TheManagerAloneStillOnlyLogsWhenItsBagIsEmpty) {
  Load();
  AnomaliesManager& manager = *S().anomaliesManager;
  manager._currentPool.clear();
  S().switches->calls.clear();
  manager.TriggerRandomAnomaly();
  EXPECT_TRUE(LoggedLine("Plus d'anomalies dans le sac !"));
  EXPECT_TRUE(S().switches->calls.empty());
}

}  // namespace
}  // namespace run_flow_testing

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/core/random.h"
#include "tests/game/anomalies_manager/anomalies_fixture.h"
#include "tests/support/case_name.h"

namespace anomalies_testing {
namespace {

// Generator states whose next Random::Value() is exactly 0 or exactly 1, so that the lottery's
// r = Range(0, total) lands on one end of its range. PCG32 outputs the rotated bits 27..58 of
// state ^ (state >> 18): a zero state gives 0; bits 41..58 set (and the rotation bits clear)
// give all ones.
engine::Random::State StateForNextValue(bool one) {
  constexpr std::uint64_t kAllOnes =
      ((std::uint64_t{1} << 59) - 1) & ~((std::uint64_t{1} << 41) - 1);
  return {one ? kAllOnes : 0, engine::Random::GetState().increment};
}

void SetNextValue(bool one) {
  const engine::Random::State state = StateForNextValue(one);
  engine::Random::SetState(state);
  const float value = engine::Random::Value();
  ASSERT_EQ(value, one ? 1.0f : 0.0f);
  engine::Random::SetState(state);
}

struct WeightRow {
  float progression;
  std::array<float, 10> weights;  // difficulties 1..10
};

class WeightTableTest : public ::testing::TestWithParam<WeightRow> {};

TEST_P(WeightTableTest, MatchesTheDesignFigures) {
  const WeightRow& row = GetParam();
  for (int difficulty = 1; difficulty <= 10; ++difficulty) {
    EXPECT_NEAR(AnomaliesManager::DifficultyWeight(row.progression, difficulty),
                row.weights[static_cast<std::size_t>(difficulty - 1)], 5e-5f)
        << "difficulty " << difficulty;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Progressions, WeightTableTest,
    ::testing::Values(
        WeightRow{0.0f, {1.0f, 0.7023f, 0.4705f, 0.2963f, 0.1715f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}},
        WeightRow{0.5f,
                  {0.125f, 0.2282f, 0.3767f, 0.5787f, 0.8424f, 0.8424f, 0.5787f, 0.3767f, 0.2282f,
                   0.125f}},
        WeightRow{1.0f, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1715f, 0.2963f, 0.4705f, 0.7023f, 1.0f}}),
    [](const ::testing::TestParamInfo<WeightRow>& info) {
      return "Progression" + testing_support::NumberName(info.param.progression);
    });

TEST(DifficultyWeightTest, NeverBelowTheFloor) {
  // The floor is exactly 0.1 wherever the cube falls below it.
  EXPECT_EQ(AnomaliesManager::DifficultyWeight(0.0f, 10), 0.1f);
  EXPECT_EQ(AnomaliesManager::DifficultyWeight(1.0f, 1), 0.1f);
  EXPECT_EQ(AnomaliesManager::DifficultyWeight(0.5f, 1), 0.125f);
}

class ThirtyFourDrawsTest : public AnomaliesManagerTest,
                            public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(ThirtyFourDrawsTest, SwitchOnEveryPooledAnomalyOnceThenTheBagIsEmpty) {
  engine::Random::InitState(GetParam());
  RecordingManager& recorder = AddRecorder();
  manager.InitializeAnomalies();
  recorder.calls.clear();

  std::set<std::string> switchedOn;
  for (int draw = 0; draw < 34; ++draw) {
    log.Clear();
    manager.TriggerRandomAnomaly();
    ASSERT_EQ(recorder.calls.size(), static_cast<std::size_t>(draw + 1));
    const std::string& operation = recorder.calls.back();
    ASSERT_EQ(operation.rfind("Anomaly", 0), 0u) << operation;
    const std::string name = operation.substr(std::string("Anomaly").size());
    const auto type = AnomaliesManager::ParseAnomalyType(name);
    ASSERT_TRUE(type.has_value()) << name;
    EXPECT_NE(*type, AnomalyType::PooInMirror);
    EXPECT_TRUE(switchedOn.insert(name).second) << name << " drawn twice";
    std::vector<std::string> lines{SelectedLine(RowOf(*type))};
    for (const std::string& line : SwitchedOnLines(name)) lines.push_back(line);
    EXPECT_EQ(log.Messages(engine::LogType::kLog), lines);
    EXPECT_EQ(std::count(manager._currentPool.begin(), manager._currentPool.end(), *type), 0);
  }
  EXPECT_EQ(switchedOn.size(), 34u);
  EXPECT_TRUE(manager._currentPool.empty());

  const std::string last = recorder.calls.back();
  log.Clear();
  manager.TriggerRandomAnomaly();
  EXPECT_EQ(log.Messages(engine::LogType::kLog),
            std::vector<std::string>{"Plus d'anomalies dans le sac !"});
  EXPECT_EQ(recorder.calls.size(), 34u);
  // The empty bag leaves the current anomaly as it was.
  manager.ResetCurrentAnomaly();
  EXPECT_EQ(recorder.calls.back(), "Reset" + last);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ThirtyFourDrawsTest, ::testing::Values(1u, 2u, 3u, 77u, 2024u),
                         [](const ::testing::TestParamInfo<std::uint64_t>& info) {
                           return "Seed" + std::to_string(info.param);
                         });

// Whether the single-precision running sum ends below the total added in double precision.
bool RunningSumEndsBelowTotal(const std::vector<AnomalyType>& bag) {
  float running = 0.0f;
  double total = 0.0;
  for (AnomalyType type : bag) {
    if (RowOf(type).difficulty == 0) continue;
    const float w = AnomaliesManager::DifficultyWeight(0.5f, RowOf(type).difficulty);
    running += w;
    total += w;
  }
  return running < static_cast<float>(total);
}

// One draw from a bag set by hand, with r forced to one end of its range.
struct EndCase {
  const char* label;
  bool rIsTotal;
  std::vector<AnomalyType> bag;
};

void PrintTo(const EndCase& c, std::ostream* os) {
  *os << c.label;
}

class LotteryEndTest : public AnomaliesManagerTest, public ::testing::WithParamInterface<EndCase> {
 protected:
  // The first pooled type in bag order, or the last one.
  static AnomalyType Candidate(const std::vector<AnomalyType>& bag, bool last) {
    std::vector<AnomalyType> pooled;
    for (AnomalyType type : bag) {
      if (RowOf(type).difficulty != 0) pooled.push_back(type);
    }
    return last ? pooled.back() : pooled.front();
  }
};

TEST_P(LotteryEndTest, SelectsTheCandidateAtThatEnd) {
  const EndCase& c = GetParam();
  RecordingManager& recorder = AddRecorder();
  manager.InitializeAnomalies();
  recorder.calls.clear();
  log.Clear();
  manager._currentPool = c.bag;

  const bool fallback = c.rIsTotal && RunningSumEndsBelowTotal(c.bag);
  const AnomalyType expected = Candidate(c.bag, c.rIsTotal && !fallback);
  SetNextValue(c.rIsTotal);
  manager.TriggerRandomAnomaly();

  const std::string name(AnomaliesManager::AnomalyTypeName(expected));
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"Anomaly" + name});
  std::vector<std::string> lines;
  if (!fallback) lines.push_back(SelectedLine(RowOf(expected)));
  for (const std::string& line : SwitchedOnLines(name)) lines.push_back(line);
  EXPECT_EQ(log.Messages(engine::LogType::kLog), lines);
  EXPECT_EQ(manager._currentPool.size(), c.bag.size() - 1);
  EXPECT_EQ(std::count(manager._currentPool.begin(), manager._currentPool.end(), expected), 0);
}

std::vector<AnomalyType> PoolOrder() {
  std::vector<AnomalyType> bag;
  for (const CatalogueRow& row : PooledRows()) bag.push_back(TypeOf(row));
  return bag;
}

// Heaviest first: the rounding of the running sum then ends at or above the total.
std::vector<AnomalyType> HeaviestFirst() {
  std::vector<AnomalyType> bag = PoolOrder();
  std::stable_sort(bag.begin(), bag.end(), [](AnomalyType a, AnomalyType b) {
    return AnomaliesManager::DifficultyWeight(0.5f, RowOf(a).difficulty) >
           AnomaliesManager::DifficultyWeight(0.5f, RowOf(b).difficulty);
  });
  return bag;
}

INSTANTIATE_TEST_SUITE_P(
    Bags, LotteryEndTest,
    ::testing::Values(EndCase{"ZeroPoolOrder", false, PoolOrder()},
                      EndCase{"ZeroHeavyFirst", false, HeaviestFirst()},
                      EndCase{"ZeroSkipsTypesWithoutRecord",
                              false,
                              {AnomalyType::PooInMirror, AnomalyType::MiddleFinger,
                               AnomalyType::Arrows}},
                      EndCase{"TotalTwo", true, {AnomalyType::SecurityCamera, AnomalyType::Soap}},
                      EndCase{"TotalSkipsTypesWithoutRecord",
                              true,
                              {AnomalyType::Ad01, AnomalyType::QRCode, AnomalyType::PooInMirror}},
                      EndCase{"TotalHeavyFirst", true, HeaviestFirst()},
                      EndCase{"TotalPoolOrderFallsBackToFirst", true, PoolOrder()}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.label); });

// The rounding cases above must show both outcomes, or they test only one branch.
TEST(LotteryEndCasesTest, CoverBothRoundingOutcomes) {
  EXPECT_TRUE(RunningSumEndsBelowTotal(PoolOrder()));
  EXPECT_FALSE(RunningSumEndsBelowTotal(HeaviestFirst()));
}

TEST_F(AnomaliesManagerTest, BagWithoutPooledTypesGivesItsFirstTypeWithAWarning) {
  RecordingManager& recorder = AddRecorder();
  manager._currentPool = {AnomalyType::PooInMirror, AnomalyType::Arrows};  // the pool is empty
  manager.TriggerRandomAnomaly();

  EXPECT_EQ(log.Messages(engine::LogType::kWarning),
            std::vector<std::string>{"No available anomalies found!"});
  EXPECT_EQ(log.Messages(engine::LogType::kLog), SwitchedOnLines("PooInMirror"));
  EXPECT_EQ(recorder.calls, std::vector<std::string>{"AnomalyPooInMirror"});
  EXPECT_EQ(manager._currentPool, std::vector<AnomalyType>{AnomalyType::Arrows});
}

// Tolerance for a frequency over n trials: five standard deviations of the binomial, plus the
// rounding of the expected figure.
double Tolerance(double p, int n, double rounding) {
  return 5.0 * std::sqrt(p * (1.0 - p) / n) + rounding;
}

TEST_F(AnomaliesManagerTest, FirstDrawOfAFreshBagFollowsTheDifficultyChances) {
  // The weights at progression 0.5 and the total over the full pool, as the design gives them.
  const std::map<int, double> weight{{1, 0.125},  {2, 0.2282}, {3, 0.3767}, {4, 0.5787},
                                     {5, 0.8424}, {6, 0.8424}, {7, 0.5787}, {8, 0.3767}};
  constexpr double kTotal = 16.062;
  // Enough bags that one anomaly drawn with a neighbouring difficulty's weight fails: the nearest
  // other weight is at least 1.8 tolerances away (difficulty 2's, 0.0064 from its 0.0142, against
  // 0.0035), so the faulty frequency would land almost six of its standard deviations outside.
  constexpr int kBags = 30000;

  engine::Random::InitState(20240917);
  RecordingManager& recorder = AddRecorder();
  manager.InitializeAnomalies();
  std::map<std::string, int> draws;
  for (int bag = 0; bag < kBags; ++bag) {
    manager.ResetPool();
    recorder.calls.clear();
    manager.TriggerRandomAnomaly();
    ASSERT_EQ(recorder.calls.size(), 1u);
    ++draws[recorder.calls.front().substr(std::string("Anomaly").size())];
    // Back to the normal room before the next bag, as the run does; a frame now and then lets
    // the removed copies of the hidden character go.
    manager.ResetCurrentAnomaly();
    if (bag % 1000 == 999) Tick();
    log.Clear();
  }

  EXPECT_EQ(draws.count("PooInMirror"), 0u);
  for (const CatalogueRow& row : PooledRows()) {
    const double expected = weight.at(row.difficulty) / kTotal;
    const double frequency = static_cast<double>(draws[row.name]) / kBags;
    EXPECT_NEAR(frequency, expected, Tolerance(expected, kBags, 1e-4))
        << row.name << " (difficulty " << row.difficulty << ")";
  }
  // The figures quoted for the first draw: 5.24 %, 2.35 %, 0.78 %.
  EXPECT_NEAR(static_cast<double>(draws["QRCode"]) / kBags, 0.0524, Tolerance(0.0524, kBags, 5e-5));
  EXPECT_NEAR(static_cast<double>(draws["PTDoor"]) / kBags, 0.0524, Tolerance(0.0524, kBags, 5e-5));
  EXPECT_NEAR(static_cast<double>(draws["Soap"]) / kBags, 0.0235, Tolerance(0.0235, kBags, 5e-5));
  EXPECT_NEAR(static_cast<double>(draws["Arrows"]) / kBags, 0.0078, Tolerance(0.0078, kBags, 5e-5));
}

TEST_F(AnomaliesManagerTest, ShuffleMovesEveryTypeToTheEndsEquallyOften) {
  // The bag is refilled in pool order before each shuffle, so a shuffle that never leaves an
  // entry in place would show here as a type that never comes first or last.
  constexpr int kShuffles = 34000;
  engine::Random::InitState(99);
  manager.InitializeAnomalies();
  std::map<AnomalyType, int> first;
  std::map<AnomalyType, int> last;
  for (int i = 0; i < kShuffles; ++i) {
    manager.ResetPool();
    ++first[manager._currentPool.front()];
    ++last[manager._currentPool.back()];
  }
  const double p = 1.0 / 34.0;
  for (const CatalogueRow& row : PooledRows()) {
    EXPECT_NEAR(static_cast<double>(first[TypeOf(row)]) / kShuffles, p, Tolerance(p, kShuffles, 0))
        << row.name;
    EXPECT_NEAR(static_cast<double>(last[TypeOf(row)]) / kShuffles, p, Tolerance(p, kShuffles, 0))
        << row.name;
  }
}

}  // namespace
}  // namespace anomalies_testing

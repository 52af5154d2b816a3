// Every pooled anomaly is reachable in play: the autoplay plays the game from the title screen
// and each anomaly is drawn by the lottery, switched on, its show runs where the autoplay walks,
// and the switch-off after the lap gives the normal room back.
//
// Left alone, the lottery takes a few hundred laps to reach the rarest anomalies (the documented
// command scripts/anomaly-coverage plays such seeded runs). Here the anomalies are split into
// shards, and whenever a game scene starts its bag is cut down to the shard's anomalies not yet
// shown through: the run controller's own decision list, the weighted lottery, the switch table,
// the props and the walk stay those of the game, only fewer anomalies compete, so a shard is
// covered in a few laps. Each shard prints which seed showed which anomaly, on which lap, and how.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "app/autoplay/autopilot.h"
#include "app/autoplay/lap_journal.h"
#include "engine/core/delegate.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "game/anomalies_manager/anomalies_manager.h"
#include "game/run_flow/game_manager.h"
#include "tests/autoplay/autoplay_fixture.h"

namespace {

using AnomalyType = AnomaliesManager::AnomalyType;

constexpr int kCoverageShards = 6;
// Laps a shard may take for each of its anomalies before it gives up: an anomaly lap follows a
// lap without one about every second lap, and a run ends (and its bag is refilled) every 16.
constexpr int kLapsPerAnomaly = 5;
// Game seconds a lap may take at most: in, a look round, up to the anomaly, and back.
constexpr double kLongestLap = 40.0;

struct Pooled {
  std::string name;
  AnomalyType type;
};

std::vector<Pooled> ShardOfThePool(int shard) {
  std::vector<Pooled> all;
  for (const std::string& name : app::LapJournal::PooledAnomalies()) {
    all.push_back({name, *AnomaliesManager::ParseAnomalyType(name)});
  }
  std::vector<Pooled> mine;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (static_cast<int>(i % kCoverageShards) == shard) mine.push_back(all[i]);
  }
  return mine;
}

class AnomalyCoverage : public autoplay_testing::JournalTest,
                        public ::testing::WithParamInterface<int> {
 protected:
  bool AllShown(const std::vector<Pooled>& wanted) const {
    for (const Pooled& p : wanted) {
      if (!journal.ShownThrough().count(p.name)) return false;
    }
    return true;
  }
};

TEST_P(AnomalyCoverage, EveryAnomalyIsDrawnShownWhereThePlayerWalksAndSwitchedOff) {
  const int shard = GetParam();
  const std::uint64_t seed = static_cast<std::uint64_t>(shard) + 1;
  const std::vector<Pooled> wanted = ShardOfThePool(shard);
  ASSERT_FALSE(wanted.empty());
  engine::Random::InitState(seed);
  app::Autopilot pilot(journal, seed, 0.0);
  systems.Input().AddDevice(pilot);

  const int laps = kLapsPerAnomaly * static_cast<int>(wanted.size());
  const int frames = static_cast<int>(laps * kLongestLap * 60.0);
  // Only a scene just loaded can hold a run controller whose bag is still to be cut: searching
  // the scene for it every frame would cost a third of the run under the sanitizers.
  bool uncut = false;
  const engine::Event<engine::Scene&>::Callback loaded = [&uncut](engine::Scene&) { uncut = true; };
  engine::SceneManager::SceneLoaded().Subscribe(loaded);
  engine::SceneManager::LoadSceneNow(0);
  for (int frame = 0; frame < frames && journal.Laps() < laps && !AllShown(wanted); ++frame) {
    Tick();
    journal.FrameDone(kFrame);
    if (!uncut) continue;
    GameManager* game = engine::SceneManager::GetActiveScene().FindFirstObjectByType<GameManager>();
    if (!game) {
      uncut = false;  // the title screen
      continue;
    }
    AnomaliesManager* anomalies = game->_anomaliesManager.Get();
    // The run controller fills the bag on its first frame.
    if (!anomalies || anomalies->_currentPool.empty()) continue;
    uncut = false;
    anomalies->_currentPool.clear();
    for (const Pooled& p : wanted) {
      if (!journal.ShownThrough().count(p.name)) anomalies->_currentPool.push_back(p.type);
    }
  }
  engine::SceneManager::SceneLoaded().Unsubscribe(loaded);
  systems.Input().RemoveDevice(pilot);

  for (const Pooled& p : wanted) {
    const auto shown = journal.ShownThrough().find(p.name);
    if (shown != journal.ShownThrough().end()) {
      std::cout << "seed " << seed << ": " << p.name << " on lap " << shown->second << "\n";
      continue;
    }
    const auto failure = journal.Failures().find(p.name);
    ADD_FAILURE() << p.name << " was not shown through in " << journal.Laps() << " laps of seed "
                  << seed << ": "
                  << (failure == journal.Failures().end() ? "never drawn" : failure->second);
  }
  std::cout << journal.Coverage() << "\n";
  EXPECT_EQ(journal.Wrong(), 0);
  EXPECT_EQ(journal.GameOvers(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, AnomalyCoverage, ::testing::Range(0, kCoverageShards),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Shard" + std::to_string(info.param);
                         });

}  // namespace

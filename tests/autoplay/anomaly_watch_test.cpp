// The autoplay's anomaly watch: what it counts as switched on, shown and switched off. The
// player stands at the spawn in the entrance corridor, outside the restroom, so no show counts.
#include "app/autoplay/anomaly_watch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/anomalies_manager/anomalies_manager.h"
#include "game/flamethrower/flamethrower.h"
#include "tests/autoplay/autoplay_fixture.h"

namespace {

class AnomalyWatchTest : public autoplay_testing::GameBuildTest {
 protected:
  AnomalyWatchTest() {
    engine::SceneManager::LoadSceneNow(1);
    Tick(2);
  }

  AnomaliesManager& Anomalies() {
    return *engine::SceneManager::GetActiveScene().FindFirstObjectByType<AnomaliesManager>();
  }

  // Switches `name` on, runs a second, then switches it off as a lap's end does, with `spoil`
  // run right after the switch-off; answers what the watch made of it.
  app::AnomalyWatch::Sighting Follow(const std::string& name, bool drawn,
                                     const std::function<void()>& spoil = {}) {
    watch.SwitchingOn(name, drawn);
    Anomalies().TriggerAnomaly(name);
    for (int i = 0; i < 60; ++i) {
      Tick();
      watch.FrameDone();
    }
    watch.LapJudged();
    Anomalies().ResetCurrentAnomaly();
    if (spoil) spoil();
    Tick();
    watch.FrameDone();
    const auto finished = watch.TakeFinished();
    EXPECT_EQ(finished.size(), 1u);
    return finished.empty() ? app::AnomalyWatch::Sighting{} : finished.front();
  }

  app::AnomalyWatch watch;
};

TEST_F(AnomalyWatchTest, ASwitchOffThatGivesTheRoomBackCountsButNoShowOutsideTheRestroom) {
  ASSERT_FALSE(watch.PlayerInTheRoom());
  const auto sighting = Follow("QRCode", true);
  EXPECT_EQ(sighting.name, "QRCode");
  EXPECT_TRUE(sighting.drawn);
  EXPECT_TRUE(sighting.switchedOn);
  EXPECT_FALSE(sighting.showRan);
  EXPECT_TRUE(sighting.switchedOff);
  EXPECT_EQ(sighting.how, "never seen from the restroom");
  EXPECT_FALSE(sighting.Complete());
}

TEST_F(AnomalyWatchTest, APropWithAVolumeNeedsThePlayerInIt) {
  const auto sighting = Follow("Soap", true);
  EXPECT_TRUE(sighting.switchedOn);
  EXPECT_TRUE(sighting.switchedOff);
  EXPECT_EQ(sighting.how, "its volume SoapTrigger was not walked into");
}

TEST_F(AnomalyWatchTest, WhatTheSwitchOffLeavesShownIsNamed) {
  const auto sighting =
      Follow("ToiletPanel", true, [this] { Anomalies()._toiletPanel->SetActive(true); });
  EXPECT_TRUE(sighting.switchedOn);
  EXPECT_FALSE(sighting.switchedOff);
  EXPECT_EQ(sighting.how.rfind("not switched off: ", 0), 0u) << sighting.how;
  EXPECT_NE(sighting.how.find("stayed shown"), std::string::npos) << sighting.how;
}

TEST_F(AnomalyWatchTest, APropStillSoundingAfterTheSwitchOffIsCaught) {
  // The flamethrower stays in the room; its flame (with its roar) must go out.
  const auto sighting = Follow("Flamethrower", true, [this] {
    Anomalies()._flamethrower->_flameParticles->SetActive(true);
  });
  EXPECT_FALSE(sighting.switchedOff);
  EXPECT_NE(sighting.how.find("still"), std::string::npos) << sighting.how;
}

TEST_F(AnomalyWatchTest, AnAnomalyForcedByNameWasNotDrawn) {
  const auto sighting = Follow("Arrows", false);
  EXPECT_FALSE(sighting.drawn);
  EXPECT_TRUE(sighting.switchedOn);
  EXPECT_FALSE(sighting.Complete());
}

TEST_F(AnomalyWatchTest, ASwitchOnThatChangesNothingIsNoSwitchOn) {
  // NpcPee shows the man at the urinal, who is there in the normal room already.
  const auto sighting = Follow("NpcPee", true);
  EXPECT_FALSE(sighting.switchedOn);
  EXPECT_EQ(sighting.how, "the switch-on changed nothing");
}

}  // namespace

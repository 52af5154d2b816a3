// The cubicle door of the walking character's path, written the way the game's behaviour reads:
// swing open to 260 degrees in 1 s, close by itself 2 s later.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/behaviour.h"
#include "engine/core/time.h"
#include "tests/engine/tween/tween_fixture.h"

namespace {

using engine::Ease;
using engine::Tween;

class PrivateDoor : public engine::Behaviour {
 public:
  void Open() {
    if (_isOpen) return;
    _isOpen = true;
    Tween::LocalRotate(transform(), {0, 260, 0}, 1.0f).SetEase(Ease::kOutCirc);
    // Keyed on the door, not on its transform: closing kills the swing, never this call.
    Tween::DelayedCall(2.0f, [this] { Close(); }).SetId(this);
  }

  void Close() {
    ++closes;
    _isOpen = false;
    Tween::Kill(&transform());
    Tween::LocalRotate(transform(), {0, 180, 0}, 1.0f).SetEase(Ease::kOutCirc);
  }

  bool IsOpen() const { return _isOpen; }
  int closes = 0;

 private:
  bool _isOpen = false;
};

class PrivateDoorTest : public tween_testing::TweenTest {
 protected:
  PrivateDoorTest() : door(Create("PrivateDoor").AddComponent<PrivateDoor>()) {
    door.transform().SetLocalEulerAngles({0, 180, 0});
  }
  float Yaw() const { return door.transform().LocalEulerAngles().y; }

  PrivateDoor& door;
};

TEST_F(PrivateDoorTest, SwingsOpenThenClosesByItselfTwoSecondsLater) {
  door.Open();
  Advance(0.5f);
  EXPECT_NEAR(Yaw(), 180.0f + 80.0f * std::sqrt(0.75f), 0.05f);  // ease-out-circ halfway
  Advance(0.5f);
  EXPECT_NEAR(Yaw(), 260.0f, 1e-3f);
  door.Open();  // already open: ignored
  Advance(0.95f);
  EXPECT_TRUE(door.IsOpen());
  EXPECT_EQ(door.closes, 0);
  Advance(0.05f);
  EXPECT_FALSE(door.IsOpen());
  EXPECT_EQ(door.closes, 1);
  Advance(1.0f);
  EXPECT_NEAR(Yaw(), 180.0f, 1e-3f);
  Advance(5.0f);
  EXPECT_EQ(door.closes, 1);
}

TEST_F(PrivateDoorTest, TheCloseCountsRealTime) {
  engine::Time::SetTimeScale(0);
  door.Open();
  Advance(2.0f);
  EXPECT_EQ(door.closes, 1);
  EXPECT_NEAR(Yaw(), 180.0f, 1e-3f);  // the swings themselves run on game time
}

TEST_F(PrivateDoorTest, ARoomResetDoesNotCancelTheDelayedClose) {
  door.Open();
  Advance(0.5f);
  door.Close();  // what every room reset does
  Advance(1.0f);
  EXPECT_NEAR(Yaw(), 180.0f, 1e-3f);
  Advance(0.5f);
  EXPECT_EQ(door.closes, 2);
}

TEST_F(PrivateDoorTest, DestroyingTheDoorDropsItsPendingClose) {
  door.Open();
  Advance(0.5f);
  engine::Destroy(door.gameObject());
  Tick();
  EXPECT_EQ(Tween::ActiveCount(), 0);
  Advance(3.0f);
}

}  // namespace

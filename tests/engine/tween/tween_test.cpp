/*
 * Starts tweens through the static calls on Tween, lets simulated frames pass with Advance or
 * Tick, and reads the outcome from the transform, a captured variable or the returned handle. A
 * second is 60 frames, so durations are picked to end on whole frames and the value at a given
 * moment can be worked out by hand. Tests that need a plain midpoint ask for the linear ease,
 * because the default curve runs ahead of it. The fixture resets the library around each test, but
 * tweens and the default ease are shared within one, so tests that loop over cases use a fresh
 * transform each time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "tests/engine/tween/tween_fixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Quaternion;
using engine::Transform;
using engine::Tween;
using engine::TweenHandle;
using engine::Vector3;

class TweenBasics : public tween_testing::TweenTest {};

TEST_F(TweenBasics, DefaultEaseIsOutQuad) {
  Transform& t = NewTransform();
  // No ease is set, so the default curve decides; a linear tween would stand at 5 after half its
  // time, not at 7.5.
  Tween::LocalMove(t, {10, 0, 0}, 1.0f);
  Advance(0.5f);
  EXPECT_NEAR(t.LocalPosition().x, 7.5f, 1e-3f);  // 10 * (1 - 0.5^2)
  Advance(0.5f);
  // Compared exactly: the last frame has to write the target itself, not a value that rounding
  // leaves just beside it.
  EXPECT_EQ(t.LocalPosition().x, 10.0f);
}

// Every transform tween under a moved and turned parent: halfway on a linear curve, then the
// exact end value, and the tween is gone.
struct KindCase {
  const char* name;
  std::function<TweenHandle(Transform&)> start;
  // Reads the one component the tween should change, in the space that tween works in; from and to
  // are in terms of this value.
  std::function<float(const Transform&)> read;
  float from;
  float to;
};

TEST_F(TweenBasics, EachTransformTweenMovesItsOwnPropertyToTheEnd) {
  const KindCase cases[] = {
      {"Move",
       [](Transform& t) {
         return Tween::Move(t, {11, 2, 3}, 1.0f);
       },
       [](const Transform& t) { return t.Position().x; }, 1, 11},
      {"LocalMove",
       [](Transform& t) {
         return Tween::LocalMove(t, {10, 0, 0}, 1.0f);
       },
       [](const Transform& t) { return t.LocalPosition().x; }, 0, 10},
      {"MoveY", [](Transform& t) { return Tween::MoveY(t, 12, 1.0f); },
       [](const Transform& t) { return t.Position().y; }, 2, 12},
      {"LocalMoveY", [](Transform& t) { return Tween::LocalMoveY(t, -4, 1.0f); },
       [](const Transform& t) { return t.LocalPosition().y; }, 0, -4},
      {"Rotate",
       [](Transform& t) {
         // The turned parent gives the child a world yaw of 90 to start with, so the halfway value
         // is 135. LocalRotate below starts from 0 and passes 45 instead, which tells the two
         // apart.
         return Tween::Rotate(t, {0, 180, 0}, 1.0f);
       },
       [](const Transform& t) { return t.EulerAngles().y; }, 90, 180},
      {"LocalRotate",
       [](Transform& t) {
         return Tween::LocalRotate(t, {0, 90, 0}, 1.0f);
       },
       [](const Transform& t) { return t.LocalEulerAngles().y; }, 0, 90},
      {"Scale",
       [](Transform& t) {
         return Tween::Scale(t, {3, 1, 1}, 1.0f);
       },
       [](const Transform& t) { return t.LocalScale().x; }, 1, 3},
      {"UniformScale", [](Transform& t) { return Tween::Scale(t, 0.0f, 1.0f); },
       [](const Transform& t) { return t.LocalScale().z; }, 1, 0},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& parent = NewTransform("Parent");
    parent.SetPosition({1, 2, 3});
    parent.SetEulerAngles({0, 90, 0});
    Transform& t = NewTransform(c.name);
    // With false the child keeps its local values and takes on the parent's pose: local position
    // 0, world position (1, 2, 3), world yaw 90. The from values in the table depend on this.
    t.SetParent(&parent, false);
    // Checks the setup first, so that a wrong starting pose is not mistaken for a tween that moves
    // wrongly.
    ASSERT_NEAR(c.read(t), c.from, 1e-4f);

    // The ease is set before any frame has run, so it shapes the whole motion.
    const TweenHandle h = c.start(t).SetEase(Ease::kLinear);
    Advance(0.5f);
    EXPECT_NEAR(c.read(t), (c.from + c.to) / 2, 1e-3f);
    EXPECT_TRUE(h.IsActive());
    Advance(0.5f);
    EXPECT_NEAR(c.read(t), c.to, 1e-4f);
    EXPECT_FALSE(h.IsActive());
  }
}

TEST_F(TweenBasics, SingleAxisTweenLeavesTheOtherAxesToOthers) {
  Transform& t = NewTransform();
  t.SetPosition({1, 0, 3});
  Tween::MoveY(t, 5, 1.0f);
  for (int frame = 0; frame < 60; ++frame) {
    // The position is read back each frame, so the y that the tween wrote last is put back
    // unchanged and only x is pushed along.
    Vector3 p = t.Position();
    p.x += 0.1f;  // something else moving the object sideways meanwhile
    t.SetPosition(p);
    Tick();
  }
  // 1 + 60 * 0.1 = 7. A tween that wrote all three axes would pull x back to 1 every frame. The
  // sum of sixty small steps needs a tolerance, while y and z are exact.
  EXPECT_NEAR(t.Position().x, 7.0f, 1e-3f);
  EXPECT_EQ(t.Position().y, 5.0f);
  EXPECT_EQ(t.Position().z, 3.0f);
}

TEST_F(TweenBasics, RotationTakesTheShortestWay) {
  Transform& t = NewTransform();
  t.SetLocalEulerAngles({0, 10, 0});
  // From 10 to 350 is 20 degrees one way and 340 the other. Halfway the short way stands at 0, the
  // long one at 180.
  Tween::LocalRotate(t, {0, 350, 0}, 1.0f).SetEase(Ease::kLinear);
  Advance(0.5f);
  // Through 0, not through 180.
  EXPECT_LT(Quaternion::Angle(t.LocalRotation(), Quaternion::Identity()), 0.05f);
  Advance(0.5f);
  // Compared as rotations, since 350 and -10 degrees are the same one and either could be read
  // back as an angle.
  EXPECT_TRUE(Quaternion::ApproxEqual(t.LocalRotation(), Quaternion::Euler(0, 350, 0)));
}

TEST_F(TweenBasics, FloatTweenReadsThroughTheGetterAndWritesThroughTheSetter) {
  float alpha = 0.2f;
  std::vector<float> written;
  // The start value comes from the getter: 0.2, so halfway to 1 is 0.2 + 0.8 * 0.5 = 0.6.
  Tween::To([&] { return alpha; },
            [&](float v) {
              alpha = v;
              written.push_back(v);
            },
            1.0f, 0.5f)
      .SetEase(Ease::kLinear);
  Advance(0.25f);
  EXPECT_NEAR(alpha, 0.6f, 1e-4f);
  Advance(0.25f);
  EXPECT_EQ(alpha, 1.0f);
  // 0.5 s is 30 frames. A separate write of the start value, or a second write of the end value,
  // would make it 31.
  EXPECT_EQ(written.size(), 30u);  // one value per frame
}

TEST_F(TweenBasics, DelayReadsTheStartValueWhenItEnds) {
  Transform& t = NewTransform();
  int starts = 0;
  const TweenHandle h =
      Tween::LocalMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::kLinear).SetDelay(1.0f).OnStart([&] {
        ++starts;
      });
  Advance(0.5f);
  EXPECT_EQ(t.LocalPosition().x, 0.0f);
  EXPECT_EQ(starts, 0);
  EXPECT_TRUE(h.IsActive());
  t.SetLocalPosition({4, 0, 0});  // moved during the delay: the tween must start from here
  Advance(0.5f);
  EXPECT_EQ(starts, 1);
  Advance(0.5f);
  // Halfway from 4 to 10 is 7. Had the start been read when the tween was created, this would be
  // 5.
  EXPECT_NEAR(t.LocalPosition().x, 7.0f, 1e-3f);
  Advance(0.5f);
  EXPECT_EQ(t.LocalPosition().x, 10.0f);
  EXPECT_EQ(starts, 1);
}

TEST_F(TweenBasics, CallbacksRunInOrderAndUpdateSeesTheValueSet) {
  Transform& t = NewTransform();
  std::vector<std::string> events;
  std::vector<float> seen;
  Tween::LocalMove(t, {2, 0, 0}, 0.5f)
      .SetDelay(0.25f)
      .OnStart([&] { events.push_back("start"); })
      .OnUpdate([&] {
        // Folds the run of updates into one entry. back() needs a non-empty list, which holds
        // because OnStart has pushed its entry before the first update.
        if (events.back() != "update") events.push_back("update");
        seen.push_back(t.LocalPosition().x);
      })
      .OnComplete([&] { events.push_back("complete"); })
      .OnKill([&] { events.push_back("kill"); });
  // The tween is over after 0.75 s; the rest of the time would expose callbacks that run again
  // after the end.
  Advance(2.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "complete", "kill"}));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 2.0f);
  // Strictly rising values mean that each update came after a new value was set, and that none ran
  // twice for the same one.
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
}

// Loops: when the tween ends and where, and how often it turns on the way.
struct LoopCase {
  LoopType type;
  int loops;
  float duration;
  float end;
  // A restart counts twice, once for the jump back and once for moving forward again, so three
  // loops with two restarts give 4. A yoyo turns once between legs: ten legs, 9 turns.
  int turns;  // sign changes of the frame-to-frame motion
};

TEST_F(TweenBasics, LoopsEndAfterTheirCountOnTheRightValue) {
  const LoopCase cases[] = {
      {LoopType::kRestart, 3, 0.5f, 1.0f, 4},
      // Ten yoyo legs of 0.05 s: 0.5 s in all, back on the start value.
      {LoopType::kYoyo, 10, 0.05f, 0.0f, 9},
      {LoopType::kYoyo, 3, 0.5f, 1.0f, 2},
      {LoopType::kIncremental, 3, 0.5f, 3.0f, 0},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(c.type) << ", " << c.loops);
    Transform& t = NewTransform();
    const TweenHandle h =
        Tween::LocalMove(t, {1, 0, 0}, c.duration).SetEase(Ease::kLinear).SetLoops(c.loops, c.type);
    // Rounded because the float quotient may fall just below a whole number: 3 * 0.5 s gives 90
    // frames, 10 * 0.05 s gives 30.
    const int frames = static_cast<int>(std::lround(c.loops * c.duration / kFrame));
    int turns = 0;
    float last = 0;
    float lastDelta = 0;
    for (int frame = 1; frame <= frames; ++frame) {
      // Active before every counted frame and inactive after the last one: together these pin the
      // end to the exact frame, neither early nor late.
      EXPECT_TRUE(h.IsActive()) << "frame " << frame;
      Tick();
      const float delta = t.LocalPosition().x - last;
      if (delta * lastDelta < 0) ++turns;
      // A frame without motion keeps the last real direction, so a turn with a standstill in it is
      // still counted. The initial 0 makes the first frame count as no turn.
      if (delta != 0) lastDelta = delta;
      last = t.LocalPosition().x;
    }
    EXPECT_FALSE(h.IsActive());
    EXPECT_NEAR(t.LocalPosition().x, c.end, 1e-6f);
    EXPECT_EQ(turns, c.turns);
  }
}

TEST_F(TweenBasics, EndlessLoopsNeverComplete) {
  for (const LoopType type : {LoopType::kRestart, LoopType::kYoyo}) {
    Transform& t = NewTransform();
    int completes = 0;
    const TweenHandle h =
        Tween::LocalMove(t, {1, 0, 0}, 0.3f).SetLoops(-1, type).OnComplete([&] { ++completes; });
    // Starting from the opposite ends lets the first sample replace both.
    float low = 1;
    float high = 0;
    for (int frame = 0; frame < 6000; ++frame) {  // 100 s
      Tick();
      low = std::min(low, t.LocalPosition().x);
      high = std::max(high, t.LocalPosition().x);
    }
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_GE(low, 0.0f);
    EXPECT_LT(low, 0.1f);
    EXPECT_LE(high, 1.0f);
    EXPECT_GT(high, 0.9f);
    // An endless tween goes on until it is killed; otherwise the first case would still be running
    // during the second.
    h.Kill();
  }
}

TEST_F(TweenBasics, TimeScaleStopsScaledTweensOnly) {
  Transform& scaled = NewTransform();
  Transform& unscaled = NewTransform();
  bool realCall = false;
  bool scaledCall = false;
  engine::Time::SetTimeScale(0);
  Tween::LocalMove(scaled, {10, 0, 0}, 1.0f);
  Tween::LocalMove(unscaled, {10, 0, 0}, 1.0f).SetUnscaled();
  // Delayed calls ignore the time scale unless told otherwise, the reverse of movement tweens.
  // That is why this one needs no SetUnscaled and the next one turns it off.
  Tween::DelayedCall(1.0f, [&] { realCall = true; });
  Tween::DelayedCall(1.0f, [&] { scaledCall = true; }).SetUnscaled(false);
  Advance(1.0f);
  EXPECT_EQ(scaled.LocalPosition().x, 0.0f);
  EXPECT_EQ(unscaled.LocalPosition().x, 10.0f);
  EXPECT_TRUE(realCall);
  EXPECT_FALSE(scaledCall);

  engine::Time::SetTimeScale(2);
  // Half a second at double speed is one scaled second, just enough for both tweens that stood
  // still until now.
  Advance(0.5f);
  EXPECT_EQ(scaled.LocalPosition().x, 10.0f);
  EXPECT_TRUE(scaledCall);
}

TEST_F(TweenBasics, DelayedCallWithLoopsIsARepeatingTimer) {
  std::vector<int> expiries;
  int completes = 0;
  // The callback runs at the end of each loop, OnComplete only after the last. 21 loops of 0.2 s
  // take 4.2 s, so all of them fit into the 5 s below.
  Tween::DelayedCall(0.2f, [&] { expiries.push_back(engine::Time::FrameCount()); })
      .SetLoops(21)
      .OnComplete([&] { ++completes; });
  Advance(5.0f);
  ASSERT_EQ(expiries.size(), 21u);
  for (std::size_t i = 0; i < expiries.size(); ++i) {
    // Frames 12, 24 and so on up to 252. A timer that lost its remainder at each loop would slip
    // by a frame somewhere along the way.
    EXPECT_EQ(expiries[i], static_cast<int>(12 * (i + 1)));  // every 0.2 s at 60 frames a second
  }
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenBasics, PausedTweenHoldsItsValue) {
  Transform& t = NewTransform();
  const TweenHandle h = Tween::LocalMove(t, {1, 0, 0}, 1.0f).SetEase(Ease::kLinear);
  Advance(0.25f);
  h.Pause();
  EXPECT_TRUE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  const float held = t.LocalPosition().x;
  Advance(1.0f);
  EXPECT_EQ(t.LocalPosition().x, held);
  h.Play();
  EXPECT_TRUE(h.IsPlaying());
  // With the 0.25 s before the pause this makes the full second of playing time; the paused second
  // must not count.
  Advance(0.75f);
  EXPECT_EQ(t.LocalPosition().x, 1.0f);
  EXPECT_FALSE(h.IsPlaying());
}

TEST_F(TweenBasics, InitRestoresTheDefaultsAndKeepsRunningTweens) {
  Transform& running = NewTransform();
  Tween::SetDefaultEase(Ease::kLinear);
  // Takes the default ease in force now, linear, and keeps it whatever the default becomes later.
  const TweenHandle before = Tween::LocalMove(running, {1, 0, 0}, 1.0f);
  // Called twice to show that a repeated call neither drops running tweens nor changes the result.
  Tween::Init();
  Tween::Init();
  EXPECT_EQ(Tween::DefaultEase(), Ease::kOutQuad);
  Transform& after = NewTransform();
  Tween::LocalMove(after, {1, 0, 0}, 1.0f);
  Advance(0.5f);
  EXPECT_TRUE(before.IsActive());
  EXPECT_NEAR(running.LocalPosition().x, 0.5f, 1e-3f);  // still linear
  EXPECT_NEAR(after.LocalPosition().x, 0.75f, 1e-3f);   // out-quad
}

TEST_F(TweenBasics, StaleHandleNeverReachesTheTweenThatReusedItsSlot) {
  const TweenHandle old = Tween::DelayedCall(0.1f, [] {});
  Advance(0.2f);
  ASSERT_FALSE(old.IsActive());
  Tick();  // the finished tween's slot is free again
  bool fired = false;
  const TweenHandle fresh = Tween::DelayedCall(0.1f, [&] { fired = true; });
  EXPECT_NE(old, fresh);
  // Three calls on a handle whose tween has ended, each of which must do nothing. If the delay or
  // the pause reached the new tween, its call would not come within the 0.1 s below.
  old.Kill();
  old.SetDelay(10.0f);
  old.Pause();
  EXPECT_TRUE(fresh.IsPlaying());
  Advance(0.1f);
  EXPECT_TRUE(fired);
  EXPECT_FALSE(TweenHandle{}.IsActive());
}

TEST_F(TweenBasics, ThrowingCallbackIsLoggedAndTheTweenGoesOn) {
  Transform& t = NewTransform();
  int completes = 0;
  Tween::LocalMove(t, {1, 0, 0}, 0.5f)
      .OnUpdate([] { throw std::runtime_error("boom"); })
      .OnComplete([&] { ++completes; });
  // Every one of the 30 frames throws, yet the tween reaches its end value and completes once.
  Advance(0.5f);
  EXPECT_TRUE(Logged(engine::LogType::kError, "Tween callback failed: boom"));
  EXPECT_EQ(t.LocalPosition().x, 1.0f);
  EXPECT_EQ(completes, 1);
}

}  // namespace

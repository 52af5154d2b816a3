/*
 * Checks how tweens end before their time: by key, by handle, from inside a callback while tweens
 * are being stepped, and through the destruction of an object they belong to. Two endings are told
 * apart: a plain kill leaves the value where it stands, a complete kill first jumps to the end
 * value and reports completion. Tests move time on with Tick for one frame or Advance for a span,
 * at 60 frames a second, so the expected positions follow from frame counts.
 */
#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "tests/engine/tween/tween_fixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Transform;
using engine::Tween;
using engine::TweenHandle;

class TweenKill : public tween_testing::TweenTest {
 protected:
  // A linear 0 -> 10 move of one second with its completions and kills counted.
  TweenHandle CountedMove(Transform& t, float duration = 1.0f) {
    // Linear easing keeps the expected position a plain product: 10 units times the elapsed share
    // of the duration. The counters belong to the fixture, so several moves in one test add up in
    // them.
    return Tween::LocalMove(t, {10, 0, 0}, duration)
        .SetEase(Ease::kLinear)
        .OnComplete([this] { ++completes; })
        .OnKill([this] { ++kills; });
  }
  int completes = 0;
  int kills = 0;
};

TEST_F(TweenKill, KillLeavesTheValueWhereItStoodAndCompleteKillJumpsToTheEnd) {
  struct Case {
    bool complete;
    float x;
    int completes;
  };
  for (const Case c : {Case{false, 5.0f, 0}, Case{true, 10.0f, 1}}) {
    SCOPED_TRACE(c.complete ? "complete" : "plain");
    // Both cases share the fixture's counters, so each starts again from zero.
    completes = kills = 0;
    Transform& t = NewTransform();
    const TweenHandle h = CountedMove(t);
    Advance(0.5f);
    EXPECT_EQ(Tween::Kill(&t, c.complete), 1);
    EXPECT_NEAR(t.LocalPosition().x, c.x, 1e-3f);
    EXPECT_FALSE(h.IsActive());
    // Runs past the move's own end at one second: a tween that had survived the plain kill would
    // carry x from 5 on to 10.
    Advance(1.0f);
    EXPECT_NEAR(t.LocalPosition().x, c.x, 1e-3f);
    EXPECT_EQ(completes, c.complete ? 1 : 0);
    EXPECT_EQ(kills, 1);
  }
}

TEST_F(TweenKill, CompleteKillOfAWaitingTweenReadsItsStartFirst) {
  Transform& t = NewTransform();
  int starts = 0;
  CountedMove(t).SetDelay(5.0f).SetLoops(4, LoopType::kYoyo).OnStart([&] { ++starts; });
  // Moved after the tween was made but before its delay is over. A start read at creation would be
  // 0; read at the kill, the legs run 3, 10, 3, 10, 3.
  t.SetLocalPosition({3, 0, 0});
  Tween::Kill(&t, true);
  EXPECT_EQ(starts, 1);
  // An even count of yoyo legs ends on the start value, read just now.
  EXPECT_EQ(t.LocalPosition().x, 3.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenKill, CompleteKillOfALoopJumpsToItsLastLeg) {
  Transform& t = NewTransform();
  // Each incremental leg goes on from the end of the last: 0 to 10, 10 to 20, 20 to 30. The kill
  // comes halfway through the first leg, so the jump has to take in the two legs not yet begun.
  CountedMove(t, 0.5f).SetLoops(3, LoopType::kIncremental);
  Advance(0.25f);
  Tween::Kill(&t, true);
  EXPECT_EQ(t.LocalPosition().x, 30.0f);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenKill, KillReachesOnlyItsKey) {
  Transform& a = NewTransform("A");
  Transform& b = NewTransform("B");
  int calls = 0;
  Tween::LocalMove(a, {1, 0, 0}, 1.0f);
  Tween::Scale(a, 2.0f, 1.0f);
  // A delayed call writes to no object, so it is reached through a key only once SetId gives it
  // one.
  Tween::DelayedCall(0.5f, [&] { ++calls; }).SetId(&a);
  const TweenHandle other = Tween::LocalMove(b, {1, 0, 0}, 1.0f);
  // A transform tween keyed elsewhere answers to its new key only.
  const TweenHandle rekeyed = Tween::LocalMoveY(a, 1, 1.0f).SetId(a.gameObject());
  const TweenHandle unkeyed = Tween::DelayedCall(0.5f, [&] { ++calls; });

  // The move, the scale and the keyed call. The rekeyed move still writes this transform but is
  // not counted under it.
  EXPECT_EQ(Tween::ActiveCount(&a), 3);
  EXPECT_EQ(Tween::Kill(&a), 3);
  // A null key matches nothing, not even the call that has no key, so three tweens are left:
  // other, rekeyed and unkeyed.
  EXPECT_EQ(Tween::Kill(nullptr), 0);
  EXPECT_EQ(Tween::ActiveCount(), 3);
  EXPECT_TRUE(other.IsActive());
  EXPECT_TRUE(rekeyed.IsActive());
  EXPECT_EQ(Tween::Kill(a.gameObject()), 1);
  Advance(0.5f);
  EXPECT_EQ(calls, 1);  // the unkeyed call only
  EXPECT_FALSE(unkeyed.IsActive());
}

TEST_F(TweenKill, HandleKillsItsOwnTween) {
  Transform& t = NewTransform();
  const TweenHandle h = CountedMove(t);
  const TweenHandle sibling = CountedMove(t);
  Advance(0.25f);
  h.Kill();
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_TRUE(sibling.IsActive());
  // Both moves share one key, so only a kill by handle can tell them apart. The single completion
  // counted below is the sibling's, while the two kills are one from each.
  sibling.Kill(true);
  EXPECT_EQ(t.LocalPosition().x, 10.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 2);
}

// ---- callbacks that kill and start tweens while the library steps ------------------------

TEST_F(TweenKill, TweenKilledByItsOwnUpdateStopsThere) {
  Transform& t = NewTransform();
  int updates = 0;
  // Declared ahead of the tween because the callback captures it by reference. The assignment is
  // done before the first frame runs the callback, so h already names the tween by then.
  TweenHandle h;
  h = CountedMove(t).OnUpdate([&] {
    if (++updates == 3) h.Kill();
  });
  Advance(1.0f);
  EXPECT_EQ(updates, 3);
  EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-3f);  // three frames of one second
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenKill, TweenKilledByItsOwnStartNeverMoves) {
  Transform& t = NewTransform();
  TweenHandle h;
  // The start callback runs inside the tween's first step, so a kill there has to cancel the rest
  // of that step as well for x to stay exactly 0.
  h = CountedMove(t).OnStart([&] { h.Kill(); });
  Advance(1.0f);
  EXPECT_EQ(t.LocalPosition().x, 0.0f);
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenKill, CompleteKillOfItsOwnKeyFromUpdateCompletesOnce) {
  Transform& t = NewTransform();
  int updates = 0;
  CountedMove(t).OnUpdate([&] {
    ++updates;
    // Finds the very tween whose update is running. It must jump to 10 within this first frame,
    // where the linear move alone would stand at about 0.17, and the interrupted step must not
    // then write over that or complete a second time.
    Tween::Kill(&t, true);
  });
  Tick();
  EXPECT_EQ(t.LocalPosition().x, 10.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 1);
  // The update that asked for the end is not run again from inside itself.
  EXPECT_EQ(updates, 1);
}

TEST_F(TweenKill, DelayedCallKillingItsOwnKeyStillCompletes) {
  Transform& t = NewTransform();
  const TweenHandle swing = CountedMove(t);
  int calls = 0;
  Tween::DelayedCall(0.5f,
                     [&] {
                       ++calls;
                       Tween::Kill(&t);
                     })
      .SetId(&t)
      .OnComplete([this] { ++completes; });
  // Long enough for the swing to reach 10 by itself; it stays at 5 because the call killed it at
  // half a second.
  Advance(1.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(swing.IsActive());
  EXPECT_EQ(completes, 1);  // the call's own; the swing was killed, not completed
  EXPECT_NEAR(t.LocalPosition().x, 5.0f, 1e-3f);
}

TEST_F(TweenKill, CompletionsThatCompleteTheirKeyAgainRunOnceEach) {
  Transform& t = NewTransform();
  int first = 0;
  int second = 0;
  Tween::LocalMove(t, {1, 0, 0}, 0.5f).OnComplete([&] {
    ++first;
    // Completes the scale as well, whose own callback kills the same key once more. A tween
    // already completing must be passed over, or the two callbacks would call each other without
    // end.
    Tween::Kill(&t, true);
  });
  Tween::Scale(t, 3.0f, 1.0f).OnComplete([&] {
    ++second;
    Tween::Kill(&t, true);
  });
  // Ends halfway through the scale, so its reaching 3 is the work of the first completion's kill.
  Advance(0.5f);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(t.LocalScale().x, 3.0f);
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenKill, CallbackKillingALaterTweenStopsItBeforeItsStep) {
  Transform& a = NewTransform("A");
  Transform& b = NewTransform("B");
  TweenHandle later;
  // Relies on this tween being stepped before the one created after it; in the other order b would
  // already have moved when the kill came.
  Tween::LocalMove(a, {1, 0, 0}, 1.0f).OnUpdate([&] { later.Kill(); });
  later = Tween::LocalMove(b, {1, 0, 0}, 1.0f);
  Tick();
  EXPECT_GT(a.LocalPosition().x, 0.0f);
  EXPECT_EQ(b.LocalPosition().x, 0.0f);
  EXPECT_FALSE(later.IsActive());
}

TEST_F(TweenKill, TweenStartedInACallbackAdvancesFromTheNextFrame) {
  Transform& t = NewTransform();
  TweenHandle started;
  int starts = 0;
  Tween::DelayedCall(0.1f, [&] {
    started =
        Tween::LocalMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::kLinear).OnStart([&] { ++starts; });
  });
  // Six frames, the last of which makes the new tween. It is active at once but is not stepped in
  // the frame that created it.
  Advance(0.1f);
  ASSERT_TRUE(started.IsActive());
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(t.LocalPosition().x, 0.0f);
  Tick();
  EXPECT_EQ(starts, 1);
  EXPECT_NEAR(t.LocalPosition().x, 10.0f / 60.0f, 1e-4f);
}

TEST_F(TweenKill, CompletionStartingANewTweenUnderTheSameKeySurvivesTheKill) {
  Transform& t = NewTransform();
  TweenHandle follow;
  Tween::LocalMove(t, {1, 0, 0}, 1.0f).OnComplete([&] {
    // Adds a tween under the key that is being killed at that moment. The kill must reach only the
    // tweens present when it was called, or the follow-up would end as soon as it began.
    follow = Tween::LocalMove(t, {0, 0, 0}, 1.0f);
  });
  Tween::Kill(&t, true);
  EXPECT_TRUE(follow.IsActive());
  EXPECT_EQ(Tween::ActiveCount(&t), 1);
}

// ---- destruction -----------------------------------------------------------------------

class Owner : public engine::Behaviour {};

TEST_F(TweenKill, DestroyedKeysAndTargetsTakeTheirTweensWithThem) {
  engine::GameObject& parent = Create("Parent");
  engine::GameObject& child = Create("Child");
  child.transform().SetParent(&parent.transform());
  Owner& owner = parent.AddComponent<Owner>();
  int callbacks = 0;
  const TweenHandle moves =
      Tween::LocalMove(parent.transform(), {1, 0, 0}, 1.0f).OnKill([&] { ++callbacks; });
  // Keyed on a component, which goes when its game object is destroyed.
  const TweenHandle call = Tween::DelayedCall(0.5f, [&] { ++callbacks; }).SetId(&owner);
  float alpha = 0;
  const TweenHandle fade = Tween::To([&] { return alpha; }, [&](float v) { alpha = v; }, 1.0f, 1.0f)
                               .SetId(parent)
                               .OnComplete([&] { ++callbacks; });
  // Keyed on the parent, but it writes the child: the child's end must end it too.
  const TweenHandle childMove = Tween::LocalMove(child.transform(), {0, 1, 0}, 1.0f).SetId(parent);
  const TweenHandle survivor = Tween::DelayedCall(0.5f, [] {});

  // One frame puts the tweens in motion, so the destructions below meet running ones.
  Tick();
  engine::Destroy(child);
  Tick();
  EXPECT_FALSE(childMove.IsActive());
  EXPECT_TRUE(moves.IsActive());

  engine::Destroy(parent);
  Tick();
  EXPECT_FALSE(moves.IsActive());
  EXPECT_FALSE(call.IsActive());
  EXPECT_FALSE(fade.IsActive());
  EXPECT_TRUE(survivor.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 1);
  Advance(2.0f);  // nothing left to touch the freed objects
  // Destruction ends tweens silently: neither the kill callback nor the completions ran, nor did
  // the delayed call.
  EXPECT_EQ(callbacks, 0);
}

// The library finds a destroyed object's tweens by its key and its target: a tween moved to
// another key, or out of its object's tweens altogether, follows the move.
TEST_F(TweenKill, ADestroyFollowsTheKeyATweenWasMovedTo) {
  engine::GameObject& first = Create("First");
  engine::GameObject& second = Create("Second");
  engine::GameObject& mover = Create("Mover");
  float value = 0;
  // Reads and writes a plain float, so its key is the only tie to a game object.
  const auto fade = [&] {
    return Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f);
  };
  // The last key wins: destroying the first object must leave this tween alone, and destroying the
  // second must end it.
  const TweenHandle moved = fade().SetId(first).SetId(second);
  const TweenHandle unkeyed = fade().SetId(first).SetId(nullptr);
  // Keyed elsewhere, but it writes the mover's transform.
  const TweenHandle move = Tween::LocalMove(mover.transform(), {1, 0, 0}, 1.0f).SetId(first);
  // Only the mover's tween is left under the first key, as the other two have moved away.
  EXPECT_EQ(Tween::ActiveCount(&first), 1);
  EXPECT_EQ(Tween::ActiveCount(&second), 1);

  engine::Destroy(first);
  Tick();
  EXPECT_TRUE(moved.IsActive());
  EXPECT_TRUE(unkeyed.IsActive());
  EXPECT_FALSE(move.IsActive());
  // Nothing is found here because the tween was keyed on the first object, not on the transform it
  // wrote.
  EXPECT_EQ(Tween::Kill(&mover.transform()), 0);

  engine::Destroy(second);
  Tick();
  EXPECT_FALSE(moved.IsActive());
  EXPECT_TRUE(unkeyed.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 1);
}

}  // namespace

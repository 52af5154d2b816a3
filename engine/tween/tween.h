#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/tween/ease.h"

namespace engine {

class Transform;

namespace tween_detail {
struct HandleAccess;
}

enum class LoopType : std::uint8_t {
  // Every loop plays from the start value to the end value again.
  kRestart,
  // Every loop is one leg, alternately forwards and backwards; an even count ends on the start.
  kYoyo,
  // Every loop carries on from where the previous one ended, by the same change.
  kIncremental,
};

enum class ShakeRandomness : std::uint8_t {
  // Each swing leaves the back-and-forth line by its own random angle within the randomness.
  kFull,
  // The swings turn steadily round the line by the randomness, for an even, regular tremor.
  kHarmonic,
};

// A small value naming one tween or delayed call: a slot index and that slot's generation. A
// handle whose tween has finished or been killed is stale: every query answers false and every
// setter and kill does nothing, even after the slot is reused.
//
// The setters return the handle, so a tween reads as one chain:
//   Tween::LocalRotate(transform(), {0, 260, 0}, 1.0f).SetEase(Ease::kOutCirc);
// Settings that shape the start (delay, loops, ease) belong in that chain, before the tween's
// first step.
class TweenHandle {
 public:
  TweenHandle() = default;

  // Not yet finished or killed (a tween waiting out its delay is active).
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  explicit operator bool() const { return IsActive(); }

  // Stops the tween where it stands; with `complete`, it first jumps to its end value and runs
  // its completion.
  void Kill(bool complete = false) const;
  void Pause() const;
  void Play() const;

  TweenHandle SetEase(Ease ease) const;
  // The back curves' overshoot.
  TweenHandle SetEase(Ease ease, float overshoot) const;
  TweenHandle SetDelay(float seconds) const;
  // `loops` plays in all, -1 for endless.
  TweenHandle SetLoops(int loops, LoopType type = LoopType::kRestart) const;
  // Real time instead of scaled time.
  TweenHandle SetUnscaled(bool unscaled = true) const;
  // The kill key; a null key leaves the tween without one.
  TweenHandle SetId(const Object* key) const;
  TweenHandle SetId(const Object& key) const { return SetId(&key); }

  // When the delay has passed and the start value has been read.
  TweenHandle OnStart(std::function<void()> callback) const;
  // Every step, after the value is set.
  TweenHandle OnUpdate(std::function<void()> callback) const;
  TweenHandle OnComplete(std::function<void()> callback) const;
  // Once when the tween leaves the library: after its completion or when it is killed. A tween
  // that dies with its key's object runs no callbacks at all.
  TweenHandle OnKill(std::function<void()> callback) const;

  friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

 private:
  friend struct tween_detail::HandleAccess;
  TweenHandle(std::uint32_t index, std::uint32_t generation)
      : _index(index), _generation(generation) {}
  std::uint32_t _index = 0;
  std::uint32_t _generation = 0;
};

// The process-wide tween library. Tweens read their start value when their delay has passed,
// run on scaled time (delayed calls on real time) and are advanced once per frame by
// TweenSystem. Transform tweens are keyed on the transform they move unless SetId says
// otherwise; destroying a key's object, or the object a tween moves, kills the tween.
class Tween {
 public:
  Tween() = delete;

  // Restores the defaults (ease-out-quad, the standard overshoot); running tweens keep going.
  // Safe to call any number of times; the library also works without it.
  static void Init();
  static void SetDefaultEase(Ease ease);
  static Ease DefaultEase();
  // Makes room for `count` tweens at once, so that starting that many allocates nothing beyond
  // what their callbacks hold.
  static void Reserve(int count);

  static TweenHandle Move(Transform& target, Vector3 position, float duration);
  static TweenHandle LocalMove(Transform& target, Vector3 position, float duration);
  // One axis; the others stay free for anything else that moves the transform.
  static TweenHandle MoveY(Transform& target, float y, float duration);
  static TweenHandle LocalMoveY(Transform& target, float y, float duration);
  // To Euler angles in degrees, the shortest way round.
  static TweenHandle Rotate(Transform& target, Vector3 eulerAngles, float duration);
  static TweenHandle LocalRotate(Transform& target, Vector3 eulerAngles, float duration);
  static TweenHandle Scale(Transform& target, Vector3 scale, float duration);
  static TweenHandle Scale(Transform& target, float uniformScale, float duration);
  // Any float: the getter gives the start value, the setter receives every step's value. The
  // library cannot see what the setter writes: key the tween on that object (SetId), so that
  // destroying it ends the tween.
  static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter,
                        float endValue, float duration);

  // Shakes of the local position and of the local scale. The value swings about the one it
  // started from, `vibrato` swings per second, each axis within its strength; it ends exactly on
  // the start value. With `fadeOut` the swings shrink to nothing by the end, otherwise they keep
  // full strength. `randomness` (degrees, 0..180) is how far a swing may turn away from straight
  // back-and-forth; `snapping` keeps the offset to whole units. Shakes run at an even pace unless
  // SetEase says otherwise.
  static TweenHandle ShakePosition(Transform& target, float duration, Vector3 strength,
                                   int vibrato = 10, float randomness = 90, bool snapping = false,
                                   bool fadeOut = true,
                                   ShakeRandomness mode = ShakeRandomness::kFull);
  static TweenHandle ShakeScale(Transform& target, float duration, Vector3 strength,
                                int vibrato = 10, float randomness = 90, bool fadeOut = true,
                                ShakeRandomness mode = ShakeRandomness::kFull);

  // Calls `callback` after `seconds` of real time (SetUnscaled(false) for scaled time). With
  // loops it is a repeating timer: the callback runs at every expiry, OnComplete after the last.
  static TweenHandle DelayedCall(float seconds, std::function<void()> callback);

  // Stops every tween and delayed call under the key, without completing them; with `complete`
  // each first jumps to its end and runs its completion. Tweens started during the kill (by
  // completion callbacks) are left alone. Returns how many were stopped.
  static int Kill(const Object* key, bool complete = false);
  static int Kill(const Object& key, bool complete = false) { return Kill(&key, complete); }
  static int KillAll(bool complete = false);

  // Active tweens, in all or under one key.
  static int ActiveCount();
  static int ActiveCount(const Object* key);

  // One frame: scaled tweens advance by `scaledDelta`, unscaled ones and delayed calls by
  // `unscaledDelta`. Tweens started during this call advance from the next one on.
  static void Advance(float scaledDelta, float unscaledDelta);

  // Drops every tween without running a callback and restores the defaults: a clean library for
  // the next test or after shutdown. Not for use from inside a tween callback.
  static void Reset();
};

}  // namespace engine

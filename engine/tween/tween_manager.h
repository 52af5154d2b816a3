#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/object_index.h"
#include "engine/tween/tween_slot.h"

namespace engine::tween_detail {

// The tween library's one instance: the slots, the order of the steps, the per-object lists
// behind kills by key and by destroyed object, and the callbacks, each run guarded so that a
// throwing callback is logged and the frame goes on. Tween and TweenHandle are its face.
class Manager {
 public:
  static Manager& Get();

  Manager();
  ~Manager();
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;

  Ease defaultEase = Ease::kOutQuad;

  void Reserve(int count);

  Slot* Live(std::uint32_t index, std::uint32_t generation) {
    if (index >= Capacity()) return nullptr;
    Slot& slot = At(index);
    return slot.live && slot.generation == generation ? &slot : nullptr;
  }
  Callbacks& CallbacksOf(std::uint32_t index) {
    return _blocks[index / kBlockSize]->callbacks[index % kBlockSize];
  }

  std::pair<std::uint32_t, Slot*> Acquire(Kind kind);
  void Advance(double scaledDelta, double unscaledDelta);
  // A user kill. A tween already running its completion ignores it.
  bool Kill(std::uint32_t index, bool complete);

  bool HasTweens(const Object* object) { return _byObject.Contains(object); }

  // The key and the target are kept in per-object lists, so that destroying an object finds its
  // tweens without a walk over every live one.
  void SetKey(std::uint32_t index, const Object* key);
  void SetTarget(std::uint32_t index, const Object* target);

  template <class Match>
  int KillWhere(Match match, bool complete) {
    int killed = 0;
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t index = _active[i];
      const Slot& slot = At(index);
      if (slot.live && match(slot) && Kill(index, complete)) ++killed;
    }
    return killed;
  }

  // The key's or target's object is about to be freed: no callback may run, they could touch it.
  void Forget(const Object& object);

  int LiveCount() const { return _liveCount; }
  int LiveCount(const Object* key);

  void Reset();

 private:
  std::uint32_t Capacity() const { return static_cast<std::uint32_t>(_blocks.size()) * kBlockSize; }
  Slot& At(std::uint32_t index) { return _blocks[index / kBlockSize]->slots[index % kBlockSize]; }

  void AddBlock();
  void Link(std::uint32_t index, const Object* Slot::*field, std::uint32_t Slot::*prev,
            std::uint32_t Slot::*next, std::uint32_t Heads::*head);
  void Unlink(std::uint32_t index, const Object* Slot::*field, std::uint32_t Slot::*prev,
              std::uint32_t Slot::*next, std::uint32_t Heads::*head);
  void Retire(std::uint32_t index);
  // Frees the slots of finished tweens. Never while a step or callback runs: the walks over
  // `_active` and the callbacks being run depend on them.
  void Compact();

  template <class F>
  void Guarded(F&& call) {
    ++_depth;
    try {
      call();
    } catch (const std::exception& e) {
      Debug::LogError(std::string("Tween callback failed: ") + e.what());
    } catch (...) {
      Debug::LogError("Tween callback failed: unknown exception");
    }
    --_depth;
  }

  // Runs the callback from a local, so that it may replace or clear itself while it runs.
  template <class F, class Body>
  void Swapped(F& field, Body body) {
    if (!field) return;
    F callback;
    callback.swap(field);
    Guarded([&] { body(callback); });
    if (!field) field.swap(callback);
  }

  template <class... A>
  void Run(std::function<void(A...)>& field, A... args) {
    Swapped(field, [&](auto& callback) { callback(args...); });
  }

  float Read(std::function<float()>& field, float fallback) {
    float value = fallback;
    Swapped(field, [&](auto& callback) { value = callback(); });
    return value;
  }

  bool Alive(std::uint32_t index, std::uint32_t generation) {
    return At(index).generation == generation;
  }

  // The delay has passed: read the start value and announce the start.
  bool Begin(std::uint32_t index);
  bool IsLastLoop(const Slot& s) const { return s.loops >= 0 && s.loopsDone + 1 >= s.loops; }
  // Progress through the current leg, backwards on the odd legs of a yoyo.
  static float LegProgress(const Slot& s);
  // Writes the value at leg progress p. False when a setter killed the tween.
  bool Apply(std::uint32_t index, float p);
  void Step(std::uint32_t index, double dt);
  // Ends the tween on its end value and runs its completion. `skipLoops` jumps a finite loop
  // count to its last leg first (a complete-kill); an endless tween ends its current leg.
  void Finish(std::uint32_t index, bool skipLoops);

  std::vector<std::unique_ptr<Block>> _blocks;
  // Live and not yet freed tweens, in the order they were started: the order of every step.
  std::vector<std::uint32_t> _active;
  std::vector<std::uint32_t> _free;
  int _liveCount = 0;
  ObjectIndex _byObject;
  // Nesting of steps and callbacks; slots are freed only at zero.
  int _depth = 0;
  bool _dirty = false;
};

}  // namespace engine::tween_detail

/*
 * Carries a tween from its slot's first use to its release. Acquire takes a free slot and appends
 * its index to `_active`; Advance walks that list, and Step takes a slot through its delay, Begin,
 * its loops and Finish. Retire only marks a slot dead and makes its handles stale: the slot and
 * its callbacks stay put until Compact runs with no step or callback in progress. A callback may
 * end the very tween that runs it, so code that still needs the tween afterwards checks the saved
 * generation with Alive.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/core/engine_context.h"
#include "engine/tween/tween_kinds.h"

namespace engine::tween_detail {
namespace {

void OnObjectDestroyed(const Object& object) {
  Manager::Get().Forget(object);
}

void ResetManager(Manager& manager) {
  manager.Reset();
}

}  // namespace

// A static of its own, adopted by the engine context: every tween call goes through here, and a
// fixed address keeps it as cheap as it was (the restart benchmark lost 15% through a reference).
Manager& Manager::Get() {
  static Manager manager;
  return manager;
}

Manager::Manager() {
  EngineContext::Process().Adopt(*this, &ResetManager);
  Object::Destroyed().Subscribe(&OnObjectDestroyed);
  Reserve(kBlockSize);
}

Manager::~Manager() {
  Object::Destroyed().Unsubscribe(&OnObjectDestroyed);
}

void Manager::Reserve(int count) {
  while (Capacity() < static_cast<std::uint32_t>(std::max(count, 0))) AddBlock();
  _active.reserve(Capacity());
  // Each tween has at most a key and a target of its own.
  _byObject.Reserve(2 * std::size_t{Capacity()});
}

std::pair<std::uint32_t, Slot*> Manager::Acquire(Kind kind) {
  // Retired slots are reclaimed before memory grows, but not from inside a step or callback, where
  // they may still be in use.
  if (_free.empty() && _dirty && _depth == 0) Compact();
  if (_free.empty()) AddBlock();
  const std::uint32_t index = _free.back();
  _free.pop_back();
  Slot& slot = At(index);
  // `Slot{}` would put the generation back to 1 and let an old handle match the new tween, so the
  // count is carried over.
  const std::uint32_t generation = slot.generation;
  slot = Slot{};
  slot.generation = generation;
  slot.live = true;
  slot.kind = kind;
  slot.ease = defaultEase;
  _active.push_back(index);
  ++_liveCount;
  return {index, &slot};
}

void Manager::Advance(double scaledDelta, double unscaledDelta) {
  if (_depth == 0) Compact();
  ++_depth;
  // Only what existed when the step began; tweens started by callbacks wait for the next.
  const std::size_t count = _active.size();
  // Goes by index because a callback that starts a tween may reallocate `_active`; the first
  // `count` entries stay put, as nothing compacts above depth zero.
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t index = _active[i];
    const Slot& slot = At(index);
    if (!slot.live || slot.paused) continue;
    Step(index, std::max(0.0, slot.unscaled ? unscaledDelta : scaledDelta));
  }
  --_depth;
}

bool Manager::Kill(std::uint32_t index, bool complete) {
  Slot& slot = At(index);
  if (!slot.live || slot.finishing) return false;
  if (complete) {
    const std::uint32_t generation = slot.generation;
    // A tween still in its delay has no start value yet, so Begin reads it first. If a callback
    // ends the tween there, it still counts as killed.
    if (!slot.started && !Begin(index)) return true;
    if (slot.generation == generation) Finish(index, true);
    return true;
  }
  Retire(index);
  Run(CallbacksOf(index).onKill);
  return true;
}

void Manager::SetKey(std::uint32_t index, const Object* key) {
  Slot& slot = At(index);
  if (slot.key == key) return;
  // Unlink finds the old list through the field, so the field may change only after it and before
  // Link.
  Unlink(index, &Slot::key, &Slot::keyPrev, &Slot::keyNext, &Heads::key);
  slot.key = key;
  Link(index, &Slot::key, &Slot::keyPrev, &Slot::keyNext, &Heads::key);
}

void Manager::SetTarget(std::uint32_t index, const Object* target) {
  Slot& slot = At(index);
  if (slot.target == target) return;
  Unlink(index, &Slot::target, &Slot::targetPrev, &Slot::targetNext, &Heads::target);
  slot.target = target;
  Link(index, &Slot::target, &Slot::targetPrev, &Slot::targetNext, &Heads::target);
}

void Manager::Forget(const Object& object) {
  // Retiring unlinks a slot from both lists, and Unlink erases the entry once both are empty,
  // which ends the loop. The heads are copied because that entry may vanish during Retire.
  while (const Heads* found = _byObject.Find(&object)) {
    const Heads heads = *found;
    Retire(heads.key != kNoSlot ? heads.key : heads.target);
  }
}

int Manager::LiveCount(const Object* key) {
  int n = 0;
  if (key) {
    const Heads* heads = _byObject.Find(key);
    if (!heads) return 0;
    for (std::uint32_t i = heads->key; i != kNoSlot; i = At(i).keyNext) ++n;
    return n;
  }
  // Tweens without a key are in no list, so a null key takes a walk over `_active`.
  for (const std::uint32_t index : _active) {
    const Slot& slot = At(index);
    if (slot.live && slot.key == key) ++n;
  }
  return n;
}

void Manager::Reset() {
  for (const std::uint32_t index : _active) {
    if (At(index).live) Retire(index);
  }
  if (_depth == 0) Compact();
  defaultEase = Ease::kOutQuad;
}

void Manager::AddBlock() {
  const std::uint32_t first = Capacity();
  _blocks.push_back(std::make_unique<Block>());
  _free.reserve(Capacity());
  for (std::uint32_t i = kBlockSize; i-- > 0;) _free.push_back(first + i);
}

void Manager::Link(std::uint32_t index, const Object* Slot::*field, std::uint32_t Slot::*prev,
                   std::uint32_t Slot::*next, std::uint32_t Heads::*head) {
  Slot& slot = At(index);
  const Object* object = slot.*field;
  if (!object) return;
  Heads& heads = _byObject.Insert(object);
  slot.*prev = kNoSlot;
  slot.*next = heads.*head;
  if (heads.*head != kNoSlot) At(heads.*head).*prev = index;
  heads.*head = index;
}

void Manager::Unlink(std::uint32_t index, const Object* Slot::*field, std::uint32_t Slot::*prev,
                     std::uint32_t Slot::*next, std::uint32_t Heads::*head) {
  Slot& slot = At(index);
  const Object* object = slot.*field;
  if (!object) return;
  if (slot.*next != kNoSlot) At(slot.*next).*prev = slot.*prev;
  if (slot.*prev != kNoSlot) {
    At(slot.*prev).*next = slot.*next;
  } else {
    Heads& heads = *_byObject.Find(object);
    heads.*head = slot.*next;
    if (heads.key == kNoSlot && heads.target == kNoSlot) _byObject.Erase(object);
  }
  slot.*prev = slot.*next = kNoSlot;
}

void Manager::Retire(std::uint32_t index) {
  Slot& slot = At(index);
  Unlink(index, &Slot::key, &Slot::keyPrev, &Slot::keyNext, &Heads::key);
  Unlink(index, &Slot::target, &Slot::targetPrev, &Slot::targetNext, &Heads::target);
  slot.live = false;
  ++slot.generation;
  --_liveCount;
  _dirty = true;
}

void Manager::Compact() {
  if (!_dirty) return;
  _dirty = false;
  std::erase_if(_active, [this](std::uint32_t index) {
    if (At(index).live) return false;
    CallbacksOf(index) = Callbacks{};
    _free.push_back(index);
    return true;
  });
}

bool Manager::Begin(std::uint32_t index) {
  Slot& s = At(index);
  const std::uint32_t generation = s.generation;
  // Set before any callback runs: a completing kill from the getter or `onStart` then goes
  // straight to Finish instead of beginning twice.
  s.started = true;
  if (s.kind == Kind::kFloat) {
    s.from.x = Read(CallbacksOf(index).getter, s.from.x);
    if (!Alive(index, generation)) return false;
  } else {
    ReadStart(s);
  }
  Run(CallbacksOf(index).onStart);
  return Alive(index, generation);
}

float Manager::LegProgress(const Slot& s) {
  float p = s.duration > kTimeEpsilon ? static_cast<float>(s.elapsed / s.duration) : 1.0f;
  p = std::clamp(p, 0.0f, 1.0f);
  // With two yoyo loops the last leg has `loopsDone` 1, so its full progress of 1 becomes 0: the
  // start value.
  if (s.loopType == LoopType::kYoyo && s.loopsDone % 2 == 1) p = 1.0f - p;
  return p;
}

bool Manager::Apply(std::uint32_t index, float p) {
  Slot& s = At(index);
  const float e = EvaluateEase(s.ease, p, s.overshoot);
  if (s.kind == Kind::kFloat) {
    const std::uint32_t generation = s.generation;
    Run(CallbacksOf(index).setter, Lerp(s.from.x, s.to.x, e));
    return Alive(index, generation);
  }
  WriteValue(s, e);
  return true;
}

void Manager::Step(std::uint32_t index, double dt) {
  Slot& s = At(index);
  const std::uint32_t generation = s.generation;
  if (!s.started) {
    s.delayElapsed += dt;
    if (s.delayElapsed < s.delay - kTimeEpsilon) return;
    // Time past the delay goes to the tween: a delay of 0.5 reached at 0.52 leaves 0.02 for the
    // first leg.
    dt = std::max(0.0, s.delayElapsed - s.delay);
    if (!Begin(index)) return;
  }
  s.elapsed += dt;
  // One long step may cross several legs: 0.25 s over legs of 0.1 s finishes two and leaves 0.05 s
  // in the third.
  while (s.elapsed >= s.duration - kTimeEpsilon) {
    if (IsLastLoop(s)) {
      Finish(index, false);
      return;
    }
    s.elapsed = std::max(0.0, s.elapsed - s.duration);
    ++s.loopsDone;
    if (s.loopType == LoopType::kIncremental) ShiftLeg(s);
    if (s.kind == Kind::kCall) {
      Run(CallbacksOf(index).action);
      if (!Alive(index, generation)) return;
    }
    // An endless loop of no length makes one round per frame.
    if (s.duration <= kTimeEpsilon && s.loops < 0) break;
  }
  if (!Apply(index, LegProgress(s))) return;
  if (s.hasOnUpdate) Run(CallbacksOf(index).onUpdate);
}

void Manager::Finish(std::uint32_t index, bool skipLoops) {
  Slot& s = At(index);
  const std::uint32_t generation = s.generation;
  // From here Kill ignores the tween, but Forget can still retire it, hence the Alive checks
  // below.
  s.finishing = true;
  if (skipLoops && s.loops >= 0) {
    // With three loops and none done, this stops at `loopsDone` 2, the last leg. A delayed call's
    // skipped expiries do not run their action.
    while (s.loopsDone + 1 < s.loops) {
      ++s.loopsDone;
      if (s.loopType == LoopType::kIncremental) ShiftLeg(s);
    }
  }
  s.elapsed = s.duration;
  Callbacks& c = CallbacksOf(index);
  if (!Apply(index, LegProgress(s))) return;
  if (s.hasOnUpdate) {
    Run(c.onUpdate);
    if (!Alive(index, generation)) return;
  }
  if (s.kind == Kind::kCall) {
    Run(c.action);
    if (!Alive(index, generation)) return;
  }
  // Retired first, so the handle is already stale in both callbacks and neither can kill the tween
  // again.
  Retire(index);
  Run(c.onComplete);
  Run(c.onKill);
}

}  // namespace engine::tween_detail

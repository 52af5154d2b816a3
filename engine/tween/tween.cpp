/*
 * Runs tweens from one process-wide Manager. A Tween factory takes a slot, fills it and returns a
 * handle made of index and generation. Advance() steps the active tweens in start order: Begin()
 * reads the start value once the delay has passed, Apply() writes the eased value, and Finish()
 * ends the tween. Retiring a slot changes its generation at once, which turns old handles inert,
 * but Compact() recycles the slot later, when no step or callback is running. Callbacks may thus
 * start or kill tweens in mid-step, and a generation check follows wherever the tween is still
 * needed.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/tween/shake.h"

namespace engine {
namespace {

using tween_detail::ShakePath;

// A step this close to a boundary reaches it: fifty frames of 0.02f fall a hair short of 1 s.
constexpr double kTimeEpsilon = 1e-5;
constexpr std::uint32_t kBlockSize = 256;
// Ends the per-object lists below; it stands for "no neighbour" and "empty list".
constexpr std::uint32_t kNoSlot = 0xffffffffu;

// Selects what Begin() reads and Apply() writes. A new kind needs a case in both, and one in
// Shift() unless its value lies in `from` and `to`, which the default branch there assumes.
enum class Kind : std::uint8_t {
  kCall,
  kFloat,
  kPosition,
  kLocalPosition,
  kPositionY,
  kLocalPositionY,
  kRotation,
  kLocalRotation,
  kScale,
  kShakePosition,
  kShakeScale,
};

// What a step reads and writes, kept apart from the callbacks so the per-frame walk stays in a
// few cache lines per tween.
struct Slot {
  // Raised each time the slot is retired; a handle reaches the tween only while its own copy
  // matches.
  std::uint32_t generation = 1;
  bool live = false;
  bool started = false;
  // Set once Finish() has begun, so that a kill from the tween's own last callbacks is ignored.
  bool finishing = false;
  bool paused = false;
  bool unscaled = false;
  bool hasOnUpdate = false;
  Kind kind = Kind::kCall;
  LoopType loopType = LoopType::kRestart;
  Ease ease = Ease::kOutQuad;
  // -1 repeats without end; otherwise at least 1 (see SetLoops).
  int loops = 1;
  // Completed legs, which is also the zero-based number of the current leg; its parity gives the
  // yoyo direction.
  int loopsDone = 0;
  float duration = 0;
  float delay = 0;
  float overshoot = kDefaultOvershoot;
  // Time within the current leg, not since the start: Step() takes off one duration per completed
  // leg.
  double elapsed = 0;
  double delayElapsed = 0;
  // What Tween::Kill(key) matches. Transform tweens start with their target here; float tweens and
  // delayed calls have none until SetId.
  const Object* key = nullptr;
  // The object whose memory the tween writes, if the library knows it.
  const Object* target = nullptr;
  // The other live tweens under the same key, and on the same target (see Manager::_byObject).
  std::uint32_t keyPrev = kNoSlot, keyNext = kNoSlot;
  std::uint32_t targetPrev = kNoSlot, targetNext = kNoSlot;
  Transform* transform = nullptr;
  // Float tweens use x, single-axis tweens y; rotations keep the end angles in `to`.
  Vector3 from;
  Vector3 to;
  Quaternion rotationFrom;
  Quaternion rotationTo;
  ShakePath shake;
};

struct Callbacks {
  std::function<float()> getter;
  std::function<void(float)> setter;
  // A delayed call's own callback, run at every expiry.
  std::function<void()> action;
  std::function<void()> onStart;
  std::function<void()> onUpdate;
  std::function<void()> onComplete;
  std::function<void()> onKill;
};

// Allocated as a unit and not moved afterwards, so references to slots and callbacks survive a
// callback that starts more tweens.
struct Block {
  std::array<Slot, kBlockSize> slots;
  std::array<Callbacks, kBlockSize> callbacks;
};

float Lerp(float a, float b, float t) {
  // The ends are returned as they are because the formula can round away from them: from 1e8f to
  // 1, b - a rounds to -1e8f and the sum would be 0 instead of 1.
  if (t == 0.0f) return a;
  if (t == 1.0f) return b;
  return a + (b - a) * t;
}

Vector3 Lerp(Vector3 a, Vector3 b, float t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

void OnObjectDestroyed(const Object& object);

// The first live tween under a key and on a target; the rest hang off it (Slot::keyNext...).
struct Heads {
  std::uint32_t key = kNoSlot;
  std::uint32_t target = kNoSlot;
};

// Heads by object: an open-addressing table (linear probing, at most half full), so that starting
// and ending tweens allocates nothing once the library has room (Tween::Reserve).
class ObjectIndex {
 public:
  // The capacity must stay a power of two, since Home() and Next() wrap with a mask; growth is by
  // doubling.
  ObjectIndex() { Rehash(16); }

  void Reserve(std::size_t objects) {
    std::size_t capacity = _entries.size();
    while (capacity < 2 * objects) capacity *= 2;
    if (capacity != _entries.size()) Rehash(capacity);
  }

  // The object must not be null, as an empty entry would then count as a match. The search ends
  // because at least half of the entries are empty. The result is good until the next Insert or
  // Erase, which may move entries.
  Heads* Find(const Object* object) {
    for (std::size_t i = Home(object);; i = Next(i)) {
      Entry& e = _entries[i];
      if (e.object == object) return &e.heads;
      if (!e.object) return nullptr;
    }
  }
  bool Contains(const Object* object) { return Find(object) != nullptr; }

  Heads& Insert(const Object* object) {
    if (Heads* found = Find(object)) return *found;
    // Growth comes before the probe because it changes every home position. With 16 entries the
    // ninth object triggers it: 2 * 9 > 16.
    if (2 * (_used + 1) > _entries.size()) Rehash(2 * _entries.size());
    std::size_t i = Home(object);
    while (_entries[i].object) i = Next(i);
    _entries[i] = Entry{object, Heads{}};
    ++_used;
    return _entries[i].heads;
  }

  void Erase(const Object* object) {
    std::size_t hole = Home(object);
    while (_entries[hole].object != object) {
      if (!_entries[hole].object) return;
      hole = Next(hole);
    }
    // Shift back the entries after it that would no longer be found past the hole.
    for (std::size_t i = Next(hole); _entries[i].object; i = Next(i)) {
      const std::size_t home = Home(_entries[i].object);
      // True when the entry's home lies after the hole and up to i, going round the end of the
      // table if i has wrapped. With the hole at 3, an entry at 5 whose home is 4 stays; one whose
      // home is 2 moves to 3, since a search for it would stop at the empty place.
      const bool between = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
      if (between) continue;
      _entries[hole] = _entries[i];
      hole = i;
    }
    _entries[hole] = Entry{};
    --_used;
  }

 private:
  struct Entry {
    const Object* object = nullptr;
    Heads heads;
  };

  std::size_t Home(const Object* object) const {
    const auto bits = reinterpret_cast<std::uintptr_t>(object);
    // The shift drops low address bits, which alignment tends to leave zero; the multiplication
    // spreads the rest before the mask keeps the low ones.
    return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull) & (_entries.size() - 1);
  }
  std::size_t Next(std::size_t i) const { return (i + 1) & (_entries.size() - 1); }

  void Rehash(std::size_t capacity) {
    std::vector<Entry> old(capacity);
    old.swap(_entries);
    // Insert() counts the entries again as they move over.
    _used = 0;
    for (const Entry& e : old) {
      if (e.object) Insert(e.object) = e.heads;
    }
  }

  std::vector<Entry> _entries;
  std::size_t _used = 0;
};

class Manager {
 public:
  static Manager& Get() {
    static Manager manager;
    return manager;
  }

  Manager() {
    Object::Destroyed().Subscribe(&OnObjectDestroyed);
    Reserve(kBlockSize);
  }
  ~Manager() { Object::Destroyed().Unsubscribe(&OnObjectDestroyed); }
  Manager(const Manager&) = delete;
  Manager& operator=(const Manager&) = delete;

  Ease defaultEase = Ease::kOutQuad;

  // Rounds up to whole blocks: a count of 300 gives 512 slots. Capacity does not shrink, and a
  // negative count adds nothing.
  void Reserve(int count) {
    while (Capacity() < static_cast<std::uint32_t>(std::max(count, 0))) AddBlock();
    _active.reserve(Capacity());
    // Each tween has at most a key and a target of its own.
    _byObject.Reserve(2 * std::size_t{Capacity()});
  }

  Slot* Live(std::uint32_t index, std::uint32_t generation) {
    if (index >= Capacity()) return nullptr;
    Slot& slot = At(index);
    return slot.live && slot.generation == generation ? &slot : nullptr;
  }
  Callbacks& CallbacksOf(std::uint32_t index) {
    return _blocks[index / kBlockSize]->callbacks[index % kBlockSize];
  }

  std::pair<std::uint32_t, Slot*> Acquire(Kind kind) {
    // Slots of ended tweens are reclaimed before memory grows, but not from inside a callback,
    // where a new block is added instead.
    if (_free.empty() && _dirty && _depth == 0) Compact();
    if (_free.empty()) AddBlock();
    const std::uint32_t index = _free.back();
    _free.pop_back();
    Slot& slot = At(index);
    const std::uint32_t generation = slot.generation;
    slot = Slot{};
    // The generation outlives the reset. Starting again at 1 would let a handle to an earlier
    // tween reach the new one.
    slot.generation = generation;
    slot.live = true;
    slot.kind = kind;
    slot.ease = defaultEase;
    _active.push_back(index);
    ++_liveCount;
    return {index, &slot};
  }

  void Advance(double scaledDelta, double unscaledDelta) {
    if (_depth == 0) Compact();
    ++_depth;
    // Only what existed when the step began; tweens started by callbacks wait for the next.
    const std::size_t count = _active.size();
    // Walks by index because a callback that starts a tween appends to `_active` and may
    // reallocate it.
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint32_t index = _active[i];
      const Slot& slot = At(index);
      if (!slot.live || slot.paused) continue;
      // Negative time counts as zero, so a tween does not run backwards.
      Step(index, std::max(0.0, slot.unscaled ? unscaledDelta : scaledDelta));
    }
    --_depth;
  }

  // A user kill. A tween already running its completion ignores it.
  bool Kill(std::uint32_t index, bool complete) {
    Slot& slot = At(index);
    if (!slot.live || slot.finishing) return false;
    if (complete) {
      const std::uint32_t generation = slot.generation;
      // A tween completed during its delay still reads its start value and runs onStart first. If
      // one of those callbacks ended it, nothing is left to finish.
      if (!slot.started && !Begin(index)) return true;
      if (slot.generation == generation) Finish(index, true);
      return true;
    }
    // Retired first, so the handle is already inactive inside onKill. The callback itself stays in
    // the slot until Compact().
    Retire(index);
    Run(CallbacksOf(index).onKill);
    return true;
  }

  bool HasTweens(const Object* object) { return _byObject.Contains(object); }

  // The key and the target are kept in per-object lists, so that destroying an object finds its
  // tweens without a walk over every live one.
  void SetKey(std::uint32_t index, const Object* key) {
    Slot& slot = At(index);
    if (slot.key == key) return;
    // Must come before the assignment, since Unlink() finds the list through the old key.
    Unlink(index, &Slot::key, &Slot::keyPrev, &Slot::keyNext, &Heads::key);
    slot.key = key;
    Link(index, &Slot::key, &Slot::keyPrev, &Slot::keyNext, &Heads::key);
  }
  void SetTarget(std::uint32_t index, const Object* target) {
    Slot& slot = At(index);
    if (slot.target == target) return;
    Unlink(index, &Slot::target, &Slot::targetPrev, &Slot::targetNext, &Heads::target);
    slot.target = target;
    Link(index, &Slot::target, &Slot::targetPrev, &Slot::targetNext, &Heads::target);
  }

  // Tests the tweens present at the call, in start order; those started by the callbacks it
  // triggers are left alone. A tween already finishing is not counted.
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
  void Forget(const Object& object) {
    while (const Heads* found = _byObject.Find(&object)) {
      // Copied because Retire() may erase the entry the pointer refers to. Each round unlinks at
      // least one tween, so the loop ends.
      const Heads heads = *found;
      Retire(heads.key != kNoSlot ? heads.key : heads.target);
    }
  }

  int LiveCount() const { return _liveCount; }
  int LiveCount(const Object* key) {
    int n = 0;
    if (key) {
      const Heads* heads = _byObject.Find(key);
      if (!heads) return 0;
      for (std::uint32_t i = heads->key; i != kNoSlot; i = At(i).keyNext) ++n;
      return n;
    }
    // A null key is not indexed, so tweens without a key have to be counted by a full walk.
    for (const std::uint32_t index : _active) {
      const Slot& slot = At(index);
      if (slot.live && slot.key == key) ++n;
    }
    return n;
  }

  // Ends everything without running a callback. Called from inside one, it leaves the slots to a
  // later Compact(); `_active` does not change during the walk, as Retire() leaves it alone.
  void Reset() {
    for (const std::uint32_t index : _active) {
      if (At(index).live) Retire(index);
    }
    if (_depth == 0) Compact();
    defaultEase = Ease::kOutQuad;
  }

 private:
  std::uint32_t Capacity() const { return static_cast<std::uint32_t>(_blocks.size()) * kBlockSize; }
  Slot& At(std::uint32_t index) { return _blocks[index / kBlockSize]->slots[index % kBlockSize]; }

  void AddBlock() {
    const std::uint32_t first = Capacity();
    _blocks.push_back(std::make_unique<Block>());
    // Room for every index, so that returning slots in Compact() does not allocate.
    _free.reserve(Capacity());
    // Pushed from high to low, so that the lowest index is handed out first.
    for (std::uint32_t i = kBlockSize; i-- > 0;) _free.push_back(first + i);
  }

  // The member pointers let one routine serve both the key list and the target list. New tweens go
  // in at the head, which needs no walk.
  void Link(std::uint32_t index, const Object* Slot::*field, std::uint32_t Slot::*prev,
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

  void Unlink(std::uint32_t index, const Object* Slot::*field, std::uint32_t Slot::*prev,
              std::uint32_t Slot::*next, std::uint32_t Heads::*head) {
    Slot& slot = At(index);
    const Object* object = slot.*field;
    if (!object) return;
    if (slot.*next != kNoSlot) At(slot.*next).*prev = slot.*prev;
    if (slot.*prev != kNoSlot) {
      At(slot.*prev).*next = slot.*next;
    } else {
      // Without a predecessor the slot is the head, so the object has an entry and Find()
      // succeeds. The entry goes once both lists are empty; HasTweens() and the loop in Forget()
      // rely on that.
      Heads& heads = *_byObject.Find(object);
      heads.*head = slot.*next;
      if (heads.key == kNoSlot && heads.target == kNoSlot) _byObject.Erase(object);
    }
    slot.*prev = slot.*next = kNoSlot;
  }

  // Takes the tween out of its lists and invalidates its handles, but leaves its index in
  // `_active` and its callbacks in place, so a caller can still run onKill or onComplete. Must be
  // called once per live tween, or the count goes wrong.
  void Retire(std::uint32_t index) {
    Slot& slot = At(index);
    Unlink(index, &Slot::key, &Slot::keyPrev, &Slot::keyNext, &Heads::key);
    Unlink(index, &Slot::target, &Slot::targetPrev, &Slot::targetNext, &Heads::target);
    slot.live = false;
    ++slot.generation;
    --_liveCount;
    _dirty = true;
  }

  // Frees the slots of finished tweens. Never while a step or callback runs: the walks over
  // `_active` and the callbacks being run depend on them.
  void Compact() {
    if (!_dirty) return;
    _dirty = false;
    // Removal keeps the remaining order, and with it the order in which tweens step.
    std::erase_if(_active, [this](std::uint32_t index) {
      if (At(index).live) return false;
      // The callbacks of an ended tween, and whatever they capture, are held until this point.
      CallbacksOf(index) = Callbacks{};
      _free.push_back(index);
      return true;
    });
  }

  // The raised depth keeps Compact() out while user code runs. Exceptions stop here and are
  // logged, so the depth is lowered again and the remaining tweens still get their step.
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
    // A callback stored during the run wins over the old one. While it runs the field is empty, so
    // a nested run of the same field does nothing.
    if (!field) field.swap(callback);
  }

  template <class... A>
  void Run(std::function<void(A...)>& field, A... args) {
    Swapped(field, [&](auto& callback) { callback(args...); });
  }

  // Yields the fallback when there is no getter or the getter throws.
  float Read(std::function<float()>& field, float fallback) {
    float value = fallback;
    Swapped(field, [&](auto& callback) { value = callback(); });
    return value;
  }

  bool Alive(std::uint32_t index, std::uint32_t generation) {
    return At(index).generation == generation;
  }

  // The delay has passed: read the start value and announce the start.
  bool Begin(std::uint32_t index) {
    Slot& s = At(index);
    const std::uint32_t generation = s.generation;
    // Set before any callback, so that a completing kill from the getter or onStart does not begin
    // the tween a second time.
    s.started = true;
    switch (s.kind) {
      case Kind::kCall:
        break;
      case Kind::kFloat: {
        Callbacks& c = CallbacksOf(index);
        s.from.x = Read(c.getter, s.from.x);
        if (!Alive(index, generation)) return false;
        break;
      }
      case Kind::kPosition:
      case Kind::kPositionY:
        s.from = s.transform->Position();
        break;
      case Kind::kLocalPosition:
      case Kind::kLocalPositionY:
      case Kind::kShakePosition:
        s.from = s.transform->LocalPosition();
        break;
      case Kind::kRotation:
      case Kind::kLocalRotation: {
        s.rotationFrom =
            s.kind == Kind::kRotation ? s.transform->Rotation() : s.transform->LocalRotation();
        // `to` holds Euler angles; from here on Shift() and Apply() work with the quaternion.
        s.rotationTo = Quaternion::Euler(s.to);
        break;
      }
      case Kind::kScale:
      case Kind::kShakeScale:
        s.from = s.transform->LocalScale();
        break;
    }
    Run(CallbacksOf(index).onStart);
    return Alive(index, generation);
  }

  // With loops = 3 this holds once two legs are done; for an endless tween it does not hold at
  // all.
  bool IsLastLoop(const Slot& s) const { return s.loops >= 0 && s.loopsDone + 1 >= s.loops; }

  // Progress through the current leg, backwards on the odd legs of a yoyo.
  static float LegProgress(const Slot& s) {
    // A duration of practically nothing counts as complete, which also avoids dividing by zero.
    float p = s.duration > kTimeEpsilon ? static_cast<float>(s.elapsed / s.duration) : 1.0f;
    p = std::clamp(p, 0.0f, 1.0f);
    // Mirrored before easing, so the way back retraces the same curve: a quarter into an odd leg
    // gives 0.75.
    if (s.loopType == LoopType::kYoyo && s.loopsDone % 2 == 1) p = 1.0f - p;
    return p;
  }

  // Moves an incremental tween on by its own change: 0 to 10 becomes 10 to 20. Calls and shakes
  // have no end value to move.
  static void Shift(Slot& s) {
    switch (s.kind) {
      case Kind::kRotation:
      case Kind::kLocalRotation: {
        const Quaternion change = s.rotationTo * Quaternion::Inverse(s.rotationFrom);
        s.rotationFrom = s.rotationTo;
        s.rotationTo = (change * s.rotationTo).Normalized();
        break;
      }
      case Kind::kShakePosition:
      case Kind::kShakeScale:
      case Kind::kCall:
        break;
      default: {
        const Vector3 change = s.to - s.from;
        s.from = s.to;
        s.to = s.to + change;
        break;
      }
    }
  }

  // Writes the value at leg progress p. False when a setter killed the tween.
  bool Apply(std::uint32_t index, float p) {
    Slot& s = At(index);
    // Back and elastic curves leave the range 0 to 1, which is why the interpolation below is
    // unclamped.
    const float e = EvaluateEase(s.ease, p, s.overshoot);
    Transform* t = s.transform;
    switch (s.kind) {
      case Kind::kCall:
        break;
      case Kind::kFloat: {
        const std::uint32_t generation = s.generation;
        Run(CallbacksOf(index).setter, Lerp(s.from.x, s.to.x, e));
        return Alive(index, generation);
      }
      case Kind::kPosition:
        t->SetPosition(Lerp(s.from, s.to, e));
        break;
      case Kind::kLocalPosition:
        t->SetLocalPosition(Lerp(s.from, s.to, e));
        break;
      case Kind::kPositionY: {
        // Reads the current position on each step, so movement of x and z from elsewhere is kept.
        Vector3 v = t->Position();
        v.y = Lerp(s.from.y, s.to.y, e);
        t->SetPosition(v);
        break;
      }
      case Kind::kLocalPositionY: {
        Vector3 v = t->LocalPosition();
        v.y = Lerp(s.from.y, s.to.y, e);
        t->SetLocalPosition(v);
        break;
      }
      case Kind::kRotation:
      case Kind::kLocalRotation: {
        const Quaternion q = e == 0.0f ? s.rotationFrom
                             : e == 1.0f
                                 ? s.rotationTo
                                 : Quaternion::SlerpUnclamped(s.rotationFrom, s.rotationTo, e);
        if (s.kind == Kind::kRotation) {
          t->SetRotation(q);
        } else {
          t->SetLocalRotation(q);
        }
        break;
      }
      case Kind::kScale:
        t->SetLocalScale(Lerp(s.from, s.to, e));
        break;
      case Kind::kShakePosition:
        // Relative to the position read in Begin(). The offset is zero at both ends, so the shake
        // returns the target there.
        t->SetLocalPosition(s.from + s.shake.Offset(e));
        break;
      case Kind::kShakeScale:
        t->SetLocalScale(s.from + s.shake.Offset(e));
        break;
    }
    return true;
  }

  void Step(std::uint32_t index, double dt) {
    Slot& s = At(index);
    const std::uint32_t generation = s.generation;
    if (!s.started) {
      s.delayElapsed += dt;
      if (s.delayElapsed < s.delay - kTimeEpsilon) return;
      // Time beyond the delay counts towards the first leg: with a delay of 0.5 and steps of 0.2,
      // the third step starts the tween with 0.1 left over.
      dt = std::max(0.0, s.delayElapsed - s.delay);
      if (!Begin(index)) return;
    }
    s.elapsed += dt;
    // One long step can finish several legs: duration 1, loops 4 and elapsed 2.5 leave loopsDone =
    // 2 and elapsed = 0.5.
    while (s.elapsed >= s.duration - kTimeEpsilon) {
      if (IsLastLoop(s)) {
        Finish(index, false);
        return;
      }
      // The tolerance may end a leg slightly early, which would leave a negative remainder.
      s.elapsed = std::max(0.0, s.elapsed - s.duration);
      ++s.loopsDone;
      if (s.loopType == LoopType::kIncremental) Shift(s);
      // Runs the call at each expiry before the last; Finish() runs it for the last one.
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

  // Ends the tween on its end value and runs its completion. `skipLoops` jumps a finite loop
  // count to its last leg first (a complete-kill); an endless tween ends its current leg.
  void Finish(std::uint32_t index, bool skipLoops) {
    Slot& s = At(index);
    const std::uint32_t generation = s.generation;
    s.finishing = true;
    if (skipLoops && s.loops >= 0) {
      // Shifting leg by leg makes an incremental tween end where it would have: 0 to 10 with three
      // loops completes at 30.
      while (s.loopsDone + 1 < s.loops) {
        ++s.loopsDone;
        if (s.loopType == LoopType::kIncremental) Shift(s);
      }
    }
    s.elapsed = s.duration;
    Callbacks& c = CallbacksOf(index);
    // Kills are ignored by now, but destroying the object or Tween::Reset() can still retire the
    // tween, hence the checks after each callback.
    if (!Apply(index, LegProgress(s))) return;
    if (s.hasOnUpdate) {
      Run(c.onUpdate);
      if (!Alive(index, generation)) return;
    }
    if (s.kind == Kind::kCall) {
      Run(c.action);
      if (!Alive(index, generation)) return;
    }
    // The tween is inactive by the time its completion runs. A completed tween runs onComplete and
    // then onKill; `c` stays usable because Compact() cannot run during either.
    Retire(index);
    Run(c.onComplete);
    Run(c.onKill);
  }

  std::vector<std::unique_ptr<Block>> _blocks;
  // Live and not yet freed tweens, in the order they were started: the order of every step.
  std::vector<std::uint32_t> _active;
  std::vector<std::uint32_t> _free;
  int _liveCount = 0;
  ObjectIndex _byObject;
  // Nesting of steps and callbacks; slots are freed only at zero.
  int _depth = 0;
  // Some index in `_active` belongs to an ended tween; lets Compact() return at once otherwise.
  bool _dirty = false;
};

void OnObjectDestroyed(const Object& object) {
  Manager::Get().Forget(object);
}

TweenHandle TransformTween(Kind kind, Transform& target, Vector3 to, float duration);

}  // namespace

namespace tween_detail {
struct HandleAccess {
  static TweenHandle Make(std::uint32_t index, std::uint32_t generation) {
    return {index, generation};
  }
  static Slot* Live(TweenHandle h) { return Manager::Get().Live(h._index, h._generation); }
  // A callback given to a handle whose tween has ended is dropped.
  static TweenHandle Store(TweenHandle h, std::function<void()> Callbacks::*field,
                           std::function<void()> callback) {
    if (Slot* slot = Live(h)) {
      // The step looks at this flag, not at the callback, to stay out of the callbacks' memory.
      if (field == &Callbacks::onUpdate) slot->hasOnUpdate = static_cast<bool>(callback);
      Manager::Get().CallbacksOf(h._index).*field = std::move(callback);
    }
    return h;
  }
};
}  // namespace tween_detail

// ---- handles -------------------------------------------------------------------------------

bool TweenHandle::IsActive() const {
  return Manager::Get().Live(_index, _generation) != nullptr;
}

bool TweenHandle::IsPlaying() const {
  const Slot* slot = Manager::Get().Live(_index, _generation);
  return slot && !slot->paused;
}

void TweenHandle::Kill(bool complete) const {
  // Manager::Kill() takes a bare index, so the generation must be checked here; a stale handle
  // could otherwise end the slot's next tween.
  if (Manager::Get().Live(_index, _generation)) Manager::Get().Kill(_index, complete);
}

void TweenHandle::Pause() const {
  // Advance() skips a paused tween altogether, so its delay stands still too.
  if (Slot* slot = Manager::Get().Live(_index, _generation)) slot->paused = true;
}

void TweenHandle::Play() const {
  if (Slot* slot = Manager::Get().Live(_index, _generation)) slot->paused = false;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
  if (Slot* slot = Manager::Get().Live(_index, _generation)) slot->ease = ease;
  return *this;
}

TweenHandle TweenHandle::SetEase(Ease ease, float overshoot) const {
  if (Slot* slot = Manager::Get().Live(_index, _generation)) {
    slot->ease = ease;
    slot->overshoot = overshoot;
  }
  return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
  Slot* slot = Manager::Get().Live(_index, _generation);
  // Has no effect once the tween has started.
  if (slot && !slot->started) slot->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
  if (Slot* slot = Manager::Get().Live(_index, _generation)) {
    // Any negative count means endless, and 0 becomes a single run.
    slot->loops = loops < 0 ? -1 : std::max(1, loops);
    slot->loopType = type;
  }
  return *this;
}

TweenHandle TweenHandle::SetUnscaled(bool unscaled) const {
  if (Slot* slot = Manager::Get().Live(_index, _generation)) slot->unscaled = unscaled;
  return *this;
}

TweenHandle TweenHandle::SetId(const Object* key) const {
  // Replaces the key but not the target, so a transform tween still ends when its transform is
  // destroyed, and now also when the new key is.
  if (Manager::Get().Live(_index, _generation)) Manager::Get().SetKey(_index, key);
  return *this;
}

TweenHandle TweenHandle::OnStart(std::function<void()> callback) const {
  return tween_detail::HandleAccess::Store(*this, &Callbacks::onStart, std::move(callback));
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> callback) const {
  return tween_detail::HandleAccess::Store(*this, &Callbacks::onUpdate, std::move(callback));
}

TweenHandle TweenHandle::OnComplete(std::function<void()> callback) const {
  return tween_detail::HandleAccess::Store(*this, &Callbacks::onComplete, std::move(callback));
}

TweenHandle TweenHandle::OnKill(std::function<void()> callback) const {
  return tween_detail::HandleAccess::Store(*this, &Callbacks::onKill, std::move(callback));
}

// ---- the library ---------------------------------------------------------------------------

namespace {

TweenHandle Made(std::pair<std::uint32_t, Slot*> made);

}  // namespace

void Tween::Init() {
  Manager::Get().defaultEase = Ease::kOutQuad;
}
void Tween::SetDefaultEase(Ease ease) {
  // Read when a slot is acquired, so tweens already made keep their ease.
  Manager::Get().defaultEase = ease;
}
Ease Tween::DefaultEase() {
  return Manager::Get().defaultEase;
}
void Tween::Reserve(int count) {
  Manager::Get().Reserve(count);
}

TweenHandle Tween::Move(Transform& target, Vector3 position, float duration) {
  return TransformTween(Kind::kPosition, target, position, duration);
}
TweenHandle Tween::LocalMove(Transform& target, Vector3 position, float duration) {
  return TransformTween(Kind::kLocalPosition, target, position, duration);
}
TweenHandle Tween::MoveY(Transform& target, float y, float duration) {
  // Apply() uses y alone for this kind; the zeros are placeholders.
  return TransformTween(Kind::kPositionY, target, {0, y, 0}, duration);
}
TweenHandle Tween::LocalMoveY(Transform& target, float y, float duration) {
  return TransformTween(Kind::kLocalPositionY, target, {0, y, 0}, duration);
}
TweenHandle Tween::Rotate(Transform& target, Vector3 eulerAngles, float duration) {
  return TransformTween(Kind::kRotation, target, eulerAngles, duration);
}
TweenHandle Tween::LocalRotate(Transform& target, Vector3 eulerAngles, float duration) {
  return TransformTween(Kind::kLocalRotation, target, eulerAngles, duration);
}
TweenHandle Tween::Scale(Transform& target, Vector3 scale, float duration) {
  return TransformTween(Kind::kScale, target, scale, duration);
}
TweenHandle Tween::Scale(Transform& target, float uniformScale, float duration) {
  return TransformTween(Kind::kScale, target, Vector3::One() * uniformScale, duration);
}

// Sets neither key nor target, so the tween does not end with an object its setter uses unless
// SetId names that object.
TweenHandle Tween::To(std::function<float()> getter, std::function<void(float)> setter,
                      float endValue, float duration) {
  Manager& m = Manager::Get();
  const auto made = m.Acquire(Kind::kFloat);
  made.second->to.x = endValue;
  made.second->duration = std::max(0.0f, duration);
  Callbacks& c = m.CallbacksOf(made.first);
  c.getter = std::move(getter);
  c.setter = std::move(setter);
  return Made(made);
}

TweenHandle Tween::ShakePosition(Transform& target, float duration, Vector3 strength, int vibrato,
                                 float randomness, bool snapping, bool fadeOut,
                                 ShakeRandomness mode) {
  const TweenHandle h = TransformTween(Kind::kShakePosition, target, {}, duration);
  Slot* slot = tween_detail::HandleAccess::Live(h);
  // Replaces the default ease, which would otherwise distort the speed along the shake's path.
  slot->ease = Ease::kLinear;
  // Takes the clamped duration from the slot. The seed is drawn once, so further loops repeat the
  // same path.
  slot->shake = ShakePath::Make(slot->duration, strength, vibrato, randomness, snapping, fadeOut,
                                mode, Random::NextUInt());
  return h;
}

TweenHandle Tween::ShakeScale(Transform& target, float duration, Vector3 strength, int vibrato,
                              float randomness, bool fadeOut, ShakeRandomness mode) {
  const TweenHandle h = TransformTween(Kind::kShakeScale, target, {}, duration);
  Slot* slot = tween_detail::HandleAccess::Live(h);
  slot->ease = Ease::kLinear;
  slot->shake = ShakePath::Make(slot->duration, strength, vibrato, randomness, false, fadeOut, mode,
                                Random::NextUInt());
  return h;
}

TweenHandle Tween::DelayedCall(float seconds, std::function<void()> callback) {
  Manager& m = Manager::Get();
  const auto made = m.Acquire(Kind::kCall);
  // The wait is the tween's duration, not its delay, which is why SetLoops repeats the call.
  made.second->duration = std::max(0.0f, seconds);
  // Unscaled time is the default here, so the call comes due even while scaled time stands still.
  made.second->unscaled = true;
  m.CallbacksOf(made.first).action = std::move(callback);
  return Made(made);
}

int Tween::Kill(const Object* key, bool complete) {
  // A null key would otherwise match every tween without one. The index check spares the walk for
  // objects with no tweens; an object may be a target without being a key, so the match still
  // compares keys.
  if (!key || !Manager::Get().HasTweens(key)) return 0;
  return Manager::Get().KillWhere([key](const Slot& s) { return s.key == key; }, complete);
}

int Tween::KillAll(bool complete) {
  return Manager::Get().KillWhere([](const Slot&) { return true; }, complete);
}

int Tween::ActiveCount() {
  return Manager::Get().LiveCount();
}
int Tween::ActiveCount(const Object* key) {
  return Manager::Get().LiveCount(key);
}

void Tween::Advance(float scaledDelta, float unscaledDelta) {
  Manager::Get().Advance(scaledDelta, unscaledDelta);
}

void Tween::Reset() {
  Manager::Get().Reset();
}

namespace {

TweenHandle Made(std::pair<std::uint32_t, Slot*> made) {
  return tween_detail::HandleAccess::Make(made.first, made.second->generation);
}

TweenHandle TransformTween(Kind kind, Transform& target, Vector3 to, float duration) {
  Manager& m = Manager::Get();
  const auto made = m.Acquire(kind);
  Slot& s = *made.second;
  s.transform = &target;
  m.SetTarget(made.first, &target);
  // The target doubles as the key, so Tween::Kill(&target) works without SetId.
  m.SetKey(made.first, &target);
  s.to = to;
  s.duration = std::max(0.0f, duration);
  return Made(made);
}

}  // namespace

}  // namespace engine

/*
 * Turns the public tween calls into operations on the slots of the one Manager. A creating call
 * acquires a slot, fills in its end value and duration, and returns a handle holding the slot's
 * index and generation. Calls on a handle look the slot up by both numbers first, so a handle
 * whose tween has ended changes nothing. The setters return the same handle either way, which lets
 * them be chained straight after the creating call.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <utility>

#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/tween/shake.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_slot.h"

// The library's face: handles and the Tween calls over the one Manager (tween_manager.h); what
// each kind of tween does is in tween_kinds.cpp.
namespace engine {
namespace {

using tween_detail::Callbacks;
using tween_detail::Kind;
using tween_detail::Manager;
using tween_detail::ShakePath;
using tween_detail::Slot;

// Declared here for the calls below and defined at the end of the file; the unnamed namespaces of
// one translation unit are the same namespace.
TweenHandle TransformTween(Kind kind, Transform& target, Vector3 to, float duration);

}  // namespace

namespace tween_detail {
// Builds handles from slot numbers, and reads those numbers back for code outside TweenHandle's
// own methods.
struct HandleAccess {
  static TweenHandle Make(std::uint32_t index, std::uint32_t generation) {
    return {index, generation};
  }
  static Slot* Live(TweenHandle h) { return Manager::Get().Live(h._index, h._generation); }
  // The member pointer picks which callback to set, so the four On... setters share this path.
  // Storing replaces the earlier callback: a second OnComplete drops the first, and an empty
  // OnUpdate also clears the flag. On a dead handle the callback is discarded.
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

// Looks only at the pause flag, so a live tween that has not started yet counts as playing too.
bool TweenHandle::IsPlaying() const {
  const Slot* slot = Manager::Get().Live(_index, _generation);
  return slot && !slot->paused;
}

// Manager::Kill takes the index alone, which may by now belong to a later tween in the same slot;
// the generation check in Live rules that out.
void TweenHandle::Kill(bool complete) const {
  if (Manager::Get().Live(_index, _generation)) Manager::Get().Kill(_index, complete);
}

void TweenHandle::Pause() const {
  if (Slot* slot = Manager::Get().Live(_index, _generation)) slot->paused = true;
}

void TweenHandle::Play() const {
  if (Slot* slot = Manager::Get().Live(_index, _generation)) slot->paused = false;
}

// Leaves the slot's overshoot alone, so a value given earlier through the other overload stays in
// force.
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

// Ignored once the tween has started; a negative delay becomes zero.
TweenHandle TweenHandle::SetDelay(float seconds) const {
  Slot* slot = Manager::Get().Live(_index, _generation);
  if (slot && !slot->started) slot->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
  if (Slot* slot = Manager::Get().Live(_index, _generation)) {
    // Every negative count is stored as -1 and zero is raised to one: -5 gives -1, 0 gives 1, 3
    // stays 3.
    slot->loops = loops < 0 ? -1 : std::max(1, loops);
    slot->loopType = type;
  }
  return *this;
}

TweenHandle TweenHandle::SetUnscaled(bool unscaled) const {
  if (Slot* slot = Manager::Get().Live(_index, _generation)) slot->unscaled = unscaled;
  return *this;
}

// Goes through the Manager instead of writing the slot, because tweens are also linked by key in
// the object index. A transform tween begins with its target as key; this replaces that key.
TweenHandle TweenHandle::SetId(const Object* key) const {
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

// Sets nothing but the default ease; tweens already running are left as they are.
void Tween::Init() {
  Manager::Get().defaultEase = Ease::kOutQuad;
}
void Tween::SetDefaultEase(Ease ease) {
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
// The height travels in the y component of the vector that all transform tweens share.
TweenHandle Tween::MoveY(Transform& target, float y, float duration) {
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

// The end value sits in the x component. No key is set here, so Kill(key) finds this tween only
// after SetId. The getter is stored, not called, at this point.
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

// The slot was acquired a moment ago, so the lookup needs no null check. ShakePath::Offset already
// eases each swing, hence the linear ease over the whole shake whatever the default is.
TweenHandle Tween::ShakePosition(Transform& target, float duration, Vector3 strength, int vibrato,
                                 float randomness, bool snapping, bool fadeOut,
                                 ShakeRandomness mode) {
  const TweenHandle h = TransformTween(Kind::kShakePosition, target, {}, duration);
  Slot* slot = tween_detail::HandleAccess::Live(h);
  slot->ease = Ease::kLinear;
  // Uses the slot's duration, already raised to at least zero, to count the knots: vibrato 10 over
  // 0.5 seconds gives 5. The seed is drawn from the engine's Random, so starting a shake also
  // advances that sequence for its other users.
  slot->shake = ShakePath::Make(slot->duration, strength, vibrato, randomness, snapping, fadeOut,
                                mode, Random::NextUInt());
  return h;
}

TweenHandle Tween::ShakeScale(Transform& target, float duration, Vector3 strength, int vibrato,
                              float randomness, bool fadeOut, ShakeRandomness mode) {
  // Snapping is fixed to false below, since it truncates offsets to whole units and a scale offset
  // of 0.4 would become 0.
  const TweenHandle h = TransformTween(Kind::kShakeScale, target, {}, duration);
  Slot* slot = tween_detail::HandleAccess::Live(h);
  slot->ease = Ease::kLinear;
  slot->shake = ShakePath::Make(slot->duration, strength, vibrato, randomness, false, fadeOut, mode,
                                Random::NextUInt());
  return h;
}

// The wait is held as the tween's duration, leaving the delay free for SetDelay. It is marked
// unscaled, so it follows the unscaled delta unless SetUnscaled(false) is called on the handle.
TweenHandle Tween::DelayedCall(float seconds, std::function<void()> callback) {
  Manager& m = Manager::Get();
  const auto made = m.Acquire(Kind::kCall);
  made.second->duration = std::max(0.0f, seconds);
  made.second->unscaled = true;
  m.CallbacksOf(made.first).action = std::move(callback);
  return Made(made);
}

// Without the null check, a null key would match the tweens that have no key. Matching is by key
// and not by target, so a transform tween given another key with SetId is no longer reached
// through its transform.
int Tween::Kill(const Object* key, bool complete) {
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

// Reads the generation after the slot was acquired, so the handle matches this use of the slot and
// not an earlier one.
TweenHandle Made(std::pair<std::uint32_t, Slot*> made) {
  return tween_detail::HandleAccess::Make(made.first, made.second->generation);
}

// Target and key both start as the transform, which is held by plain pointer and not owned. The
// slot reference is used again after SetTarget and SetKey, so neither may move the slots in
// memory. A negative duration becomes zero.
TweenHandle TransformTween(Kind kind, Transform& target, Vector3 to, float duration) {
  Manager& m = Manager::Get();
  const auto made = m.Acquire(kind);
  Slot& s = *made.second;
  s.transform = &target;
  m.SetTarget(made.first, &target);
  m.SetKey(made.first, &target);
  s.to = to;
  s.duration = std::max(0.0f, duration);
  return Made(made);
}

}  // namespace

}  // namespace engine

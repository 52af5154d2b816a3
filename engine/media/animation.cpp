/*
 * Plays clips from a named set one at a time, keeping the current clip and its time between steps.
 * Every start goes through PlayClip, which rewinds the clock; Step then moves the clip on through
 * AdvanceClip and stores the new time. Play and Stop also take control from the automatic start
 * that OnEnable arms and RunPendingPlay fires.
 */
#include "engine/media/animation.h"

#include <algorithm>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/media/media_registry.h"

namespace engine {

void Animation::SetClip(AnimationClipPtr clip) {
  // A null clip clears the default but leaves the set as it was.
  _clip = clip;
  if (clip) AddClip(std::move(clip));
}

void Animation::AddClip(AnimationClipPtr clip) {
  if (!clip) return;
  const auto same = std::find_if(_clips.begin(), _clips.end(),
                                 [&](const AnimationClipPtr& c) { return c->name == clip->name; });
  if (same != _clips.end()) {
    *same = std::move(clip);
  } else {
    _clips.push_back(std::move(clip));
  }
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  for (const AnimationClipPtr& clip : _clips) {
    if (clip->name == name) return clip.get();
  }
  return nullptr;
}

bool Animation::PlayClip(AnimationClipPtr clip) {
  _autoPlay.TakeControl();
  if (!clip) return false;
  _playing = std::move(clip);
  _time = 0.0f;
  _fromStart = true;
  // Counts starts so that Step notices an event restarting the very clip it is advancing, where
  // comparing the pointers would show no change.
  ++_starts;
  return true;
}

bool Animation::Play() {
  return PlayClip(_clip);
}

bool Animation::Play(std::string_view name) {
  for (const AnimationClipPtr& clip : _clips) {
    if (clip->name == name) return PlayClip(clip);
  }
  _autoPlay.TakeControl();
  Debug::LogWarning("The animation \"" + std::string(name) + "\" on \"" + gameObject().Name() +
                    "\" could not be played because it could not be found");
  return false;
}

void Animation::Stop() {
  _autoPlay.TakeControl();
  _playing.reset();
  _time = 0.0f;
}

bool Animation::IsPlaying(std::string_view name) const {
  return _playing && _playing->name == name;
}

void Animation::Step(float deltaTime) {
  if (!_playing) return;
  // Held here: an event may stop, restart or replace the clip while it runs, and then its own
  // time wins.
  const AnimationClipPtr clip = _playing;
  const unsigned starts = _starts;
  bool finished = false;
  float time = _time;
  CallGuarded(*this, "Animation", [&] {
    time = AdvanceClip(*clip, gameObject(), nullptr, _time, deltaTime, _fromStart, finished);
  });
  if (starts != _starts || _playing != clip) return;
  _time = time;
  _fromStart = false;
  // Only the clip is dropped; _time stays at its end, so Time() still reports it.
  if (finished) _playing.reset();
}

void Animation::RunPendingPlay() {
  // Fire comes first so that it is called even when the component is inactive.
  if (_autoPlay.Fire() && IsActiveAndEnabled()) Play();
}

void Animation::Awake() {
  RegisterMedia(*this, &MediaRegistry::Animations);
}

void Animation::OnEnable() {
  if (_playAutomatically && _clip) _autoPlay.Arm();
}

void Animation::OnDestroy() {
  UnregisterMedia(*this, &MediaRegistry::Animations);
}

}  // namespace engine

/*
 * Scales one audio source's volume by a level that moves between 1 and the ducked share. Awake
 * finds the source and reads its full volume, LateUpdate moves the level toward its target, and
 * OnDisable restores the full volume.
 */
#include "game/run_flow/footstep_ducking.h"

#include <algorithm>

#include "engine/core/time.h"

void FootstepDucking::Awake() {
  if (!_footsteps) _footsteps = GetComponent<engine::AudioSource>();
  if (engine::AudioSource* steps = _footsteps.Get()) _fullVolume = steps->Volume();
}

bool FootstepDucking::AnyLoudSourcePlays() const {
  return std::any_of(_loudSources.begin(), _loudSources.end(),
                     [](const engine::Ref<engine::AudioSource>& ref) {
                       const engine::AudioSource* source = ref.Get();
                       return source && (source->IsPlaying() || source->PlayingOneShotCount() > 0);
                     });
}

// After every Update, so a sound started this frame ducks the steps in the same frame.
void FootstepDucking::LateUpdate() {
  engine::AudioSource* steps = _footsteps.Get();
  if (!steps) return;
  _ducking = AnyLoudSourcePlays();
  const float target = _ducking ? std::clamp(_duckedVolume, 0.0f, 1.0f) : 1.0f;
  const float step = _fadeSeconds > 0.0f ? engine::Time::UnscaledDeltaTime() / _fadeSeconds : 1.0f;
  // The step is linear and stops at the target: a 0.1 s frame with a 0.2 s fade moves 0.5, so 1
  // falls to 0.5, then to 0.3.
  _level = _level < target ? std::min(target, _level + step) : std::max(target, _level - step);
  steps->SetVolume(_fullVolume * _level);
}

void FootstepDucking::OnDisable() {
  _level = 1.0f;
  _ducking = false;
  if (engine::AudioSource* steps = _footsteps.Get()) steps->SetVolume(_fullVolume);
}

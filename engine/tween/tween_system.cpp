#include "engine/tween/tween_system.h"

#include "engine/core/time.h"
#include "engine/tween/tween.h"

namespace engine {

void TweenSystem::AdvanceTimers() {
  // A paused game's tweens and delayed calls wait, scaled or not.
  if (Time::IsPaused()) return;
  Tween::Advance(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

}  // namespace engine

#include "engine/tween/tween_system.h"

#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_manager.h"

namespace engine {

// The tween manager is made with the system that runs it, not by a scene's first tween: its
// blocks and its listener on destroyed objects are in place before any scene starts.
TweenSystem::TweenSystem() {
  tween_detail::Manager::Get();
}

void TweenSystem::AdvanceTimers() {
  // A paused game's tweens and delayed calls wait, scaled or not.
  if (Time::IsPaused()) return;
  Tween::Advance(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

}  // namespace engine

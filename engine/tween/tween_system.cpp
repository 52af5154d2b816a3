/*
 * Feeds each frame's scaled and unscaled time steps to the tween library.
 */
#include "engine/tween/tween_system.h"

#include "engine/core/time.h"
#include "engine/tween/tween.h"

namespace engine {

void TweenSystem::AdvanceTimers() {
  Tween::Advance(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

}  // namespace engine

#pragma once

#include "engine/core/runtime.h"

namespace engine {

// Advances the tween library once per frame, after Update: scaled tweens by Time::DeltaTime(),
// unscaled tweens and delayed calls by Time::UnscaledDeltaTime(); nothing while the game is paused.
// Add exactly one to a runtime.
class TweenSystem final : public RuntimeSystem {
 public:
  TweenSystem();
  void AdvanceTimers() override;
};

}  // namespace engine

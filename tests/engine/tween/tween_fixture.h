#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "tests/support/engine_test.h"

namespace tween_testing {

// A fresh engine with an empty tween library advanced by the runtime, as the game wires it.
class TweenTest : public testing_support::EngineTest {
 protected:
  TweenTest() {
    engine::Tween::Reset();
    runtime.AddSystem(_tweens);
  }
  ~TweenTest() override { engine::Tween::Reset(); }

  engine::Transform& NewTransform(const std::string& name = "Tweened") {
    return Create(name).transform();
  }

 private:
  engine::TweenSystem _tweens;
};

}  // namespace tween_testing

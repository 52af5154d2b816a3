#include <gtest/gtest.h>

#include <string>

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "tests/support/engine_test.h"

namespace {

class CountsFixedSteps : public engine::RuntimeSystem {
 public:
  int steps = 0;
  void FixedStep(float /*step*/) override { ++steps; }
};

class FixedStepAtFrameRate : public testing_support::EngineTest,
                             public ::testing::WithParamInterface<int> {};

// Frames of 1/hz s against steps of 0.02 s: after frame n exactly n * 50 / hz whole steps have
// run, so ten seconds of frames make exactly 500 at any display rate, and no step comes a frame
// late where the frame ends exactly on a step boundary.
TEST_P(FixedStepAtFrameRate, TenSecondsMakeExactlyFiveHundredSteps) {
  const int hz = GetParam();
  CountsFixedSteps counter;
  runtime.AddSystem(counter);
  const float dt = 1.0f / static_cast<float>(hz);
  for (int frame = 1; frame <= 10 * hz; ++frame) {
    runtime.Tick(dt);
    ASSERT_EQ(counter.steps, frame * 50 / hz) << "after frame " << frame;
  }
  EXPECT_EQ(counter.steps, 500);
  runtime.RemoveSystem(counter);
}

INSTANTIATE_TEST_SUITE_P(DisplayRates, FixedStepAtFrameRate,
                         ::testing::Values(30, 60, 75, 120, 144, 165, 240),
                         [](const auto& info) { return std::to_string(info.param) + "Hz"; });

}  // namespace

#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/ease.h"

namespace {

using engine::Ease;
using engine::EvaluateEase;

struct Sample {
  Ease ease;
  float t;
  double expected;
};

// Values worked out by hand from the closed forms of the curves.
const Sample kSamples[] = {
    {Ease::kLinear, 0.3f, 0.3},
    {Ease::kInSine, 0.5f, 1.0 - std::sqrt(0.5)},
    {Ease::kOutSine, 0.5f, std::sqrt(0.5)},
    {Ease::kInOutSine, 0.25f, (1.0 - std::sqrt(0.5)) / 2.0},
    {Ease::kInQuad, 0.5f, 0.25},
    {Ease::kOutQuad, 0.5f, 0.75},
    {Ease::kInOutQuad, 0.25f, 0.125},
    {Ease::kInOutQuad, 0.75f, 0.875},
    {Ease::kInCubic, 0.5f, 0.125},
    {Ease::kOutCubic, 0.5f, 0.875},
    {Ease::kInOutCubic, 0.25f, 0.0625},
    {Ease::kInQuart, 0.5f, 0.0625},
    {Ease::kOutQuart, 0.5f, 0.9375},
    {Ease::kInOutQuart, 0.75f, 0.96875},
    {Ease::kInQuint, 0.5f, 0.03125},
    {Ease::kOutQuint, 0.5f, 0.96875},
    {Ease::kInOutQuint, 0.25f, 0.015625},
    {Ease::kInExpo, 0.5f, 0.03125},
    {Ease::kOutExpo, 0.5f, 0.96875},
    {Ease::kInOutExpo, 0.25f, 0.015625},
    {Ease::kInCirc, 0.5f, 1.0 - std::sqrt(0.75)},
    {Ease::kOutCirc, 0.5f, std::sqrt(0.75)},
    {Ease::kInOutCirc, 0.25f, (1.0 - std::sqrt(0.75)) / 2.0},
    // (s + 1) t^3 - s t^2 with s = 1.70158.
    {Ease::kInBack, 0.5f, 2.70158 * 0.125 - 1.70158 * 0.25},
    {Ease::kOutBack, 0.5f, 1.0 - 2.70158 * 0.125 + 1.70158 * 0.25},
    // The in-out curve uses s * 1.525 on each half.
    {Ease::kInOutBack, 0.25f, 0.25 * (3.5949095 * 0.5 - 2.5949095) / 2.0},
    // 2^-5 sin(0.425 * 2 pi / 0.3) = 2^-5 sin(150 degrees).
    {Ease::kOutElastic, 0.5f, 1.0 + 0.015625},
    {Ease::kInElastic, 0.5f, -0.015625},
    {Ease::kInOutElastic, 0.5f, 0.5},
    {Ease::kOutBounce, 0.5f, 0.765625},
    {Ease::kOutBounce, 0.2f, 7.5625 * 0.04},
    {Ease::kInBounce, 0.5f, 1.0 - 0.765625},
    {Ease::kInOutBounce, 0.25f, (1.0 - 0.765625) / 2.0},
};

TEST(EaseTest, MatchesTheClosedFormCurves) {
  for (const Sample& s : kSamples) {
    EXPECT_NEAR(EvaluateEase(s.ease, s.t), s.expected, 1e-6)
        << engine::EaseName(s.ease) << " at " << s.t;
  }
}

TEST(EaseTest, EveryCurveRunsFromZeroToOneAndClampsOutside) {
  for (int i = 0; i < engine::kEaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f) << engine::EaseName(ease);
    EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f) << engine::EaseName(ease);
    EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f) << engine::EaseName(ease);
    EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f) << engine::EaseName(ease);
    // Continuous near the ends: no curve jumps at its first or last instant.
    EXPECT_NEAR(EvaluateEase(ease, 1e-6f), 0.0f, 0.01) << engine::EaseName(ease);
    EXPECT_NEAR(EvaluateEase(ease, 1.0f - 1e-6f), 1.0f, 0.01) << engine::EaseName(ease);
  }
}

TEST(EaseTest, OvershootShapesTheBackCurves) {
  // Without overshoot the back curve is the cubic one.
  EXPECT_NEAR(EvaluateEase(Ease::kOutBack, 0.5f, 0.0f), EvaluateEase(Ease::kOutCubic, 0.5f), 1e-6);
  // The out-back curve peaks above 1, higher for a larger overshoot.
  float peakDefault = 0;
  float peakLarge = 0;
  for (int i = 1; i < 100; ++i) {
    const float t = static_cast<float>(i) / 100.0f;
    peakDefault = std::max(peakDefault, EvaluateEase(Ease::kOutBack, t));
    peakLarge = std::max(peakLarge, EvaluateEase(Ease::kOutBack, t, 3.0f));
  }
  EXPECT_NEAR(peakDefault, 1.1, 0.005);  // the familiar 10 % swing past the end
  EXPECT_GT(peakLarge, peakDefault + 0.05f);
}

}  // namespace

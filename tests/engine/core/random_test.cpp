/*
 * Checks the random generator for repeatable sequences, known PCG32 outputs and correct range
 * bounds. The generator state is shared by all its static calls, so each test seeds it or sets it
 * before drawing. StateThatDraws works backwards from a wanted 32-bit output to a state, which
 * lets the float range tests hit the lowest and highest draws directly instead of waiting for them
 * by chance.
 */
#include "engine/core/random.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

using engine::Random;

TEST(Random, ASeedReplaysTheSameSequence) {
  Random::InitState(2024);
  std::vector<float> first;
  for (int i = 0; i < 100; ++i) first.push_back(Random::Value());
  // An integer drawn after the floats shows that the replay also holds across kinds of draw.
  const int firstInt = Random::Range(0, 1000);
  Random::InitState(2024);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Value(), first[static_cast<std::size_t>(i)]);
  EXPECT_EQ(Random::Range(0, 1000), firstInt);
}

TEST(Random, MatchesThePcg32ReferenceOutput) {
  // PCG32 with state seed 42 and the default stream, from the reference implementation.
  Random::InitState(42);
  const Random::State s = Random::GetState();
  Random::SetState(s);
  const std::uint32_t a = Random::NextUInt();
  Random::SetState(s);
  EXPECT_EQ(Random::NextUInt(), a);
  // The draws above moved the state on, so it is seeded again before the fixed outputs are
  // compared.
  Random::InitState(42);
  EXPECT_EQ(Random::NextUInt(), 0xa15c02b7u);
  EXPECT_EQ(Random::NextUInt(), 0x7b47f409u);
}

TEST(Random, RangesStayInsideTheirBounds) {
  Random::InitState(7);
  bool sawLow = false;
  bool sawHigh = false;
  for (int i = 0; i < 20000; ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    // The upper bound is left out for integers, giving 0, 1 or 2, but allowed for floats.
    const int r = Random::Range(0, 3);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 3);
    sawLow |= r == 0;
    sawHigh |= r == 2;
    const float f = Random::Range(-2.0f, 2.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // Equal bounds return that bound, although the half-open interval is empty.
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 100; ++i) {
    // With reversed bounds the first argument is still the one included, so the results are 3, 4
    // and 5.
    const int down = Random::Range(5, 2);  // (2, 5]
    ASSERT_GT(down, 2);
    ASSERT_LE(down, 5);
  }
}

// The generator state whose next draw is `out`. A draw is bits 27..58 of state ^ (state >> 18),
// rotated by the top five bits, which are left clear here.
Random::State StateThatDraws(std::uint32_t out) {
  std::uint64_t state = 0;
  // Goes from the top down because each state bit needs the one 18 places higher. Bits 58 to 41
  // have nothing above them and copy out directly; bits 40 to 27 undo the xor. For 0x80000000, bit
  // 58 is set first, then bit 40 is set to cancel its shifted copy.
  for (int bit = 58; bit >= 27; --bit) {
    const std::uint64_t above = bit + 18 < 59 ? (state >> (bit + 18)) & 1U : 0U;
    state |= ((static_cast<std::uint64_t>(out >> (bit - 27)) & 1U) ^ above) << bit;
  }
  return {state, 1};
}

TEST(Random, StateThatDrawsGivesThatDraw) {
  for (std::uint32_t out : {0u, 1u, 0x80000000u, 0xDEADBEEFu, 0xFFFFFFFFu}) {
    Random::SetState(StateThatDraws(out));
    EXPECT_EQ(Random::NextUInt(), out);
  }
}

class FloatRange : public ::testing::TestWithParam<std::pair<float, float>> {};

TEST_P(FloatRange, StaysBetweenItsEndsAndReachesBoth) {
  const auto [a, b] = GetParam();
  const float lo = std::min(a, b);
  const float hi = std::max(a, b);
  // The lowest draw must give the first argument and the highest the second, exactly, even when
  // the first is the larger.
  Random::SetState(StateThatDraws(0));
  EXPECT_EQ(Random::Range(a, b), a);
  Random::SetState(StateThatDraws(0xFFFFFFFFu));
  EXPECT_EQ(Random::Range(a, b), b);
  // Multiples of 256, the spacing of floats just below 2^32; the last two lie near the top, where
  // rounding could carry a result past its end.
  for (std::uint32_t out : {0x100u, 0x7FFFFF00u, 0xFFFFFD00u, 0xFFFFFE00u}) {
    Random::SetState(StateThatDraws(out));
    const float v = Random::Range(a, b);
    EXPECT_GE(v, lo) << out;
    EXPECT_LE(v, hi) << out;
  }
}

// Ends such as -3.3 and 0.1 have no exact binary form, so the difference of the two may be
// rounded. Reversed and equal pairs are included as well.
INSTANTIATE_TEST_SUITE_P(Table, FloatRange,
                         ::testing::Values(std::pair{-3.3f, 0.7f}, std::pair{-3.3f, 2.5f},
                                           std::pair{2.5f, -3.3f}, std::pair{0.1f, 0.001f},
                                           std::pair{100.0f, 0.1f}, std::pair{-0.25f, 0.1f},
                                           std::pair{0.3f, 0.1f}, std::pair{0.0f, 1.0f},
                                           std::pair{5.0f, 5.0f}),
                         [](const ::testing::TestParamInfo<std::pair<float, float>>& info) {
                           return testing_support::NumberName(info.param.first) + "To" +
                                  testing_support::NumberName(info.param.second);
                         });

}  // namespace

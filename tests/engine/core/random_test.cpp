#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Random;

TEST(Random, ASeedReplaysTheSameSequence) {
  Random::InitState(2024);
  std::vector<float> first;
  for (int i = 0; i < 100; ++i) first.push_back(Random::Value());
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
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 100; ++i) {
    const int down = Random::Range(5, 2);  // (2, 5]
    ASSERT_GT(down, 2);
    ASSERT_LE(down, 5);
  }
}

}  // namespace

// A texture's smaller levels: the mean of each 2 x 2, sRGB colours averaged as light.

#include "engine/desktop/mipmaps.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using engine::desktop::HalfSize;
using Bytes = std::vector<std::uint8_t>;

struct HalfSizeCase {
  const char* name;
  int width, height, channels;
  bool srgb;
  Bytes pixels;
  Bytes expected;
};

class HalfSizeTest : public testing::TestWithParam<HalfSizeCase> {};

TEST_P(HalfSizeTest, AveragesEachBlock) {
  const HalfSizeCase& c = GetParam();
  EXPECT_EQ(HalfSize(c.pixels.data(), c.width, c.height, c.channels, c.srgb), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, HalfSizeTest,
    testing::Values(
        // Rounded to nearest: (10 + 20 + 30 + 41) / 4 = 25.25.
        HalfSizeCase{"Coverage", 2, 2, 1, false, {10, 20, 30, 41}, {25}},
        // Black and white make half the light, which sRGB writes as 188, not 128; alpha is
        // averaged as it is.
        HalfSizeCase{"SrgbAsLight",
                     2,
                     2,
                     4,
                     true,
                     {0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255},
                     {188, 188, 188, 128}},
        // Odd sizes round down: the third column is not in the 1 x 1 level.
        HalfSizeCase{"OddColumnLeftOut", 3, 2, 1, false, {0, 100, 255, 0, 100, 255}, {50}},
        // A column one pixel wide halves in height only.
        HalfSizeCase{"OnePixelWide", 1, 4, 1, false, {0, 10, 200, 255}, {5, 228}},
        HalfSizeCase{"OnePixelHigh", 5, 1, 1, false, {0, 10, 200, 255, 9}, {5, 228}}),
    [](const testing::TestParamInfo<HalfSizeCase>& info) { return info.param.name; });

// A flat colour stays exactly that colour in every level: the sRGB round trip loses nothing.
TEST(HalfSize, KeepsEveryFlatSrgbColour) {
  for (int k = 0; k < 256; ++k) {
    const auto v = static_cast<std::uint8_t>(k);
    const Bytes flat = {v, v, v, v, v, v, v, v, v, v, v, v, v, v, v, v};
    EXPECT_EQ(HalfSize(flat.data(), 2, 2, 4, true), Bytes({v, v, v, v})) << k;
  }
}

}  // namespace

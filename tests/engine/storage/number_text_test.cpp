/*
 * Checks that floats are written and parsed with a dot whatever the global C++ locale says. Every
 * test runs twice, under the classic locale and under one with a decimal comma, and must give the
 * same results.
 */
#include "engine/storage/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

namespace {

// A locale that writes 1,5 for 1.5 and groups thousands, as many European locales do.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // Groups of three digits: a stream using this locale would write 123456 as 123.456.
  std::string do_grouping() const override { return "\3"; }
};

class NumberText : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    // The locale owns the facet and deletes it, so the bare new does not leak.
    if (GetParam()) std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  }
  // The global locale outlives the test, so it is put back for those that follow.
  void TearDown() override { std::locale::global(std::locale::classic()); }
};

TEST_P(NumberText, WritesTheShortestDotDecimalText) {
  const std::pair<float, const char*> cases[] = {
      {1.5f, "1.5"},     {2.0f, "2"},
      {-0.25f, "-0.25"}, {0.1f, "0.1"},
      {1e-7f, "1e-07"},  {123456.0f, "123456"},
      {-0.0f, "-0"},     {std::numeric_limits<float>::infinity(), "inf"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(engine::FloatToText(value), text);
}

TEST_P(NumberText, ParsesOnlyAWholeNumber) {
  const std::pair<const char*, float> good[] = {
      {"1.5", 1.5f}, {"-3", -3.0f}, {"0.250", 0.25f}, {"2.5E3", 2500.0f}, {"1e-07", 1e-7f}};
  for (const auto& [text, value] : good) {
    ASSERT_TRUE(engine::ParseFloat(text)) << text;
    EXPECT_EQ(*engine::ParseFloat(text), value) << text;
  }
  // The comma is refused even under the comma locale, and 1e99 because it overflows a float.
  for (const char* text : {"", "1,5", "1.5x", " 1", "+1", "1e99", "abc"}) {
    EXPECT_FALSE(engine::ParseFloat(text)) << text;
  }
  // NaN never equals itself, so it cannot join the table above.
  EXPECT_TRUE(std::isnan(*engine::ParseFloat("nan")));
}

INSTANTIATE_TEST_SUITE_P(Locales, NumberText, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "CommaDecimal" : "Classic"; });

}  // namespace

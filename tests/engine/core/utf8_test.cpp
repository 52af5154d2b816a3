/*
 * Feeds well-formed and malformed bytes to the UTF-8 decoder and compares the code points that
 * come out. The table covers whole strings, where a malformed sequence turns into U+FFFD and
 * decoding goes on behind it; the last test covers decoding at one offset and encoding back to
 * bytes.
 */
#include "engine/core/utf8.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf8Case {
  const char* what;
  std::string bytes;
  std::u32string expected;
};

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, Decodes) {
  const auto decoded = engine::utf8::Decode(GetParam().bytes);
  EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), GetParam().expected) << GetParam().what;
}

// A malformed sequence gives one U+FFFD, not one for each byte: the three surrogate bytes yield a
// single one. In new rows, a character right after a hex escape must not be a hex digit, or the
// literal takes it into the escape.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8,
    ::testing::Values(Utf8Case{"ascii", "Toilet 7", U"Toilet 7"},
                      Utf8Case{"two, three bytes", "\xC3\xA9\xE2\x97\x8F", U"é●"},
                      Utf8Case{"cyrillic", "\xD0\x96", U"Ж"},
                      Utf8Case{"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
                      Utf8Case{"stray continuation", "a\x80z", U"a\uFFFDz"},
                      Utf8Case{"truncated", "a\xE2\x97", U"a\uFFFD"},
                      Utf8Case{"overlong", "\xC0\xAF!", U"\uFFFD!"},
                      Utf8Case{"surrogate", "\xED\xA0\x80.", U"\uFFFD."}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) {
      return testing_support::CaseName(info.param.what);
    });

TEST(Utf8, DecodeAtReportsMalformedSequencesAndAppendRoundTrips) {
  EXPECT_EQ(engine::utf8::DecodeAt("\xD0\x96", 0).codePoint, U'Ж');
  EXPECT_EQ(engine::utf8::DecodeAt("\xD0\x96", 0).length, 2u);
  // Length 0 marks failure, so a caller that steps by length must handle it or it would never move
  // on.
  EXPECT_EQ(engine::utf8::DecodeAt("\xD0", 0).length, 0u);              // truncated
  EXPECT_EQ(engine::utf8::DecodeAt("\xF5\x80\x80\x80", 0).length, 0u);  // past U+10FFFF
  EXPECT_EQ(engine::utf8::DecodeAt("ab", 5).length, 0u);                // past the end
  std::string out;
  for (char32_t c : {U'A', U'é', U'Ж', U'●', U'\U0001F600'}) engine::utf8::Append(out, c);
  EXPECT_EQ(out, "A\xC3\xA9\xD0\x96\xE2\x97\x8F\xF0\x9F\x98\x80");
  const auto back = engine::utf8::Decode(out);
  EXPECT_EQ(std::u32string(back.begin(), back.end()), U"AéЖ●\U0001F600");
}

}  // namespace

/*
 * Pins down how the UTF-8 text helpers treat letter case, outer white space and substring
 * replacement. Two table-driven suites cover case mapping: one for pairs that convert both ways,
 * one for characters where a direction is lossy or changes nothing. Plain tests then cover
 * malformed bytes, trimming and replacement. Each check compares a returned string with a literal
 * or a second result, so no state is shared.
 */
#include "game/localization/text_utils.h"

#include <gtest/gtest.h>

namespace {

// Each string must be the exact image of the other. A character that does not come back to itself,
// as in ς to Σ to σ, belongs in OneWayCase.
struct CasePair {
  std::string lower;
  std::string upper;
};

class CaseMappingTest : public ::testing::TestWithParam<CasePair> {};

TEST_P(CaseMappingTest, MapsBothWays) {
  EXPECT_EQ(Utf8ToUpper(GetParam().lower), GetParam().upper);
  EXPECT_EQ(Utf8ToLower(GetParam().upper), GetParam().lower);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, CaseMappingTest,
    ::testing::Values(CasePair{"marathon mode 64!", "MARATHON MODE 64!"},
                      CasePair{"é àâçèêëîïôùûüÿ æœ øå þð", "É ÀÂÇÈÊËÎÏÔÙÛÜŸ ÆŒ ØÅ ÞÐ"},
                      CasePair{"modo maratón: ñ ¿¡", "MODO MARATÓN: Ñ ¿¡"},
                      CasePair{"marathonmodus äöü", "MARATHONMODUS ÄÖÜ"},
                      CasePair{"modalità ìò", "MODALITÀ ÌÒ"}, CasePair{"ãõ não", "ÃÕ NÃO"},
                      CasePair{"ąćęłńóśźż čšžđ őű ğş", "ĄĆĘŁŃÓŚŹŻ ČŠŽĐ ŐŰ ĞŞ"},
                      CasePair{"șț ơư ạệỹ", "ȘȚ ƠƯ ẠỆỸ"},
                      CasePair{"режим марафона ёжик", "РЕЖИМ МАРАФОНА ЁЖИК"},
                      CasePair{"їєґў ђћџ ѣ ӑ", "ЇЄҐЎ ЂЋЏ Ѣ Ӑ"},
                      CasePair{"αβγδ ωψ άέήίόύώ ϊϋ", "ΑΒΓΔ ΩΨ ΆΈΉΊΌΎΏ ΪΫ"},
                      CasePair{"բարեւ", "ԲԱՐԵՒ"}, CasePair{"ａｂｃ", "ＡＢＣ"},
                      CasePair{"\u01C6 \u01C9 \u01CC \u01F3", "\u01C4 \u01C7 \u01CA \u01F1"}));

struct OneWayCase {
  std::string text;
  std::string upper;
  std::string lower;
};

class OneWayCaseTest : public ::testing::TestWithParam<OneWayCase> {};

TEST_P(OneWayCaseTest, MapsAsTheLetterAllows) {
  EXPECT_EQ(Utf8ToUpper(GetParam().text), GetParam().upper);
  EXPECT_EQ(Utf8ToLower(GetParam().text), GetParam().lower);
}

// One character gives one character: ß stays ß instead of growing to SS, and İ lowers to a plain i
// without a combining dot. × and ÷ sit 0x20 apart among the Latin-1 letters, so mapping by a plain
// offset would turn one into the other.
INSTANTIATE_TEST_SUITE_P(Letters, OneWayCaseTest,
                         ::testing::Values(OneWayCase{"ß", "ß", "ß"}, OneWayCase{"ẞ", "ẞ", "ß"},
                                           OneWayCase{"ς", "Σ", "ς"}, OneWayCase{"Σ", "Σ", "σ"},
                                           OneWayCase{"ı", "I", "ı"}, OneWayCase{"İ", "İ", "i"},
                                           OneWayCase{"ſ", "S", "ſ"}, OneWayCase{"µ", "Μ", "µ"},
                                           OneWayCase{"ŉ ĸ", "ŉ ĸ", "ŉ ĸ"},
                                           OneWayCase{"\u01C5 \u01F2", "\u01C4 \u01F1",
                                                      "\u01C6 \u01F3"},
                                           OneWayCase{"× ÷", "× ÷", "× ÷"},
                                           OneWayCase{"● ► ↑ 🚽 中文 5/5 \t", "● ► ↑ 🚽 中文 5/5 \t",
                                                      "● ► ↑ 🚽 中文 5/5 \t"}));

// Bytes that do not form a character pass through as they are; the letters around them are
// still mapped.
TEST(CaseMappingTest, InvalidUtf8IsCopiedThrough) {
  // The explicit length 3 keeps the NUL inside the string; built from the literal alone it would
  // end after the a.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"a\xE9z", "A\xE9Z"},                      // a Latin-1 byte
      {"\x80\xBF", "\x80\xBF"},                  // lone continuation bytes
      {"\xC3", "\xC3"},                          // truncated at the end
      {"\xC3\xA9\xC3", "\xC3\x89\xC3"},          // é, then a truncated sequence
      {"\xC0\xAF", "\xC0\xAF"},                  // overlong
      {"\xE0\x80\xAF", "\xE0\x80\xAF"},          // overlong, three bytes
      {"\xED\xA0\x80", "\xED\xA0\x80"},          // encoded surrogate
      {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80"},  // beyond U+10FFFF
      {"\xE2\x82z", "\xE2\x82Z"},                // sequence cut by an ASCII letter
      {std::string("a\0b", 3), std::string("A\0B", 3)},
  };
  for (const auto& [text, upper] : cases) {
    EXPECT_EQ(Utf8ToUpper(text), upper);
    // Raising the case first must not change the lowered result, so no third column is needed.
    EXPECT_EQ(Utf8ToLower(upper), Utf8ToLower(text));
  }
}

TEST(TrimWhiteSpaceTest, TrimsAsciiAndUnicodeSpaces) {
  // The no-break space is split from Bonjour because B is a hex digit and would be read into the
  // escape.
  const std::vector<std::pair<std::string, std::string>> cases{
      {" \t\v\f x y \r\n", "x y"},
      {"\xC2\xA0"
       "Bonjour\xC2\xA0",
       "Bonjour"},
      {"\xE3\x80\x80\xE2\x80\x83"
       "mid\xE2\x80\xAF",
       "mid"},
      {"   ", ""},
      {"", ""},
      {"\xA0x\xA0", "\xA0x\xA0"},  // Latin-1 bytes are not spaces here
      {" \xC2", "\xC2"},
      {"é ", "é"},
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(TrimWhiteSpace(text), trimmed) << text;
}

TEST(ReplaceAllTest, ReplacesLeftToRightWithoutOverlap) {
  // The match at 0 is replaced and the scan goes on at 2, which leaves the last a.
  EXPECT_EQ(ReplaceAll("aaa", "aa", "b"), "ba");
  EXPECT_EQ(ReplaceAll("one\\ntwo\\n", "\\n", "\n"), "one\ntwo\n");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  // The replacement contains the search string, so inserted text must not be searched again. Two
  // matches give two copies of it.
  EXPECT_EQ(ReplaceAll(":a::a:", ":a:", ":a::a:"), ":a::a::a::a:");
}

}  // namespace

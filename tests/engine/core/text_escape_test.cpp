#include "engine/core/text_escape.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

namespace {

using engine::AppendEscaped;
using engine::EscapeStyle;

std::string AsJsonString(std::string_view text) {
  std::string out = "\"";
  AppendEscaped(text, EscapeStyle::kJsonString, out);
  return out + "\"";
}

TEST(EscapeJsonString, EscapesWhatJsonForbidsAndKeepsEveryOtherByte) {
  struct Case {
    std::string_view in;
    std::string_view out;
  };
  const Case cases[] = {
      {"plain", "\"plain\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"back\\slash", "\"back\\\\slash\""},
      {"line\nnext\r\tend\b\f", "\"line\\nnext\\r\\tend\\b\\f\""},
      {std::string_view("nul\0\x1f", 5), "\"nul\\u0000\\u001f\""},
      // Left alone, unlike in a log line: DEL, '<' and C1 controls are fine in JSON.
      {"<b>\x7f \xc2\x9b", "\"<b>\x7f \xc2\x9b\""},
      {"clé ✓ 日本", "\"clé ✓ 日本\""},
      // Bytes that are not UTF-8 are written as they are, so they come back byte for byte.
      {"stray \xff\xfe \xc3", "\"stray \xff\xfe \xc3\""},
  };
  for (const Case& c : cases) EXPECT_EQ(AsJsonString(c.in), c.out) << c.out;
}

TEST(EscapeJsonString, EveryUtf8TextReadsBackAsItself) {
  std::string every;
  for (int b = 0; b < 0x80; ++b) every += static_cast<char>(b);
  every += "é日🚽\u202e";
  EXPECT_EQ(nlohmann::json::parse(AsJsonString(every)).get<std::string>(), every);
}

}  // namespace

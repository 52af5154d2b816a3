/*
 * Checks that EscapeForLog turns control bytes, malformed UTF-8, invisible control code points and
 * '<' into visible escapes while ordinary UTF-8 text passes through, first by exact outputs and
 * then by feeding it every byte value.
 */
#include "engine/core/log_text.h"

#include <gtest/gtest.h>

#include "engine/core/debug.h"
#include "engine/core/rich_text.h"

namespace {

using engine::EscapeForLog;

TEST(EscapeForLog, WritesOutWhatATerminalOrTheRichTextReaderWouldObey) {
  struct Case {
    std::string_view in;
    std::string_view out;
  };
  // The nul case gives its length, 3 + 1 + 4 = 8, because a bare literal would end at the zero
  // byte. The c1 literal is split so that the escape \x9b does not swallow the hex digits 31.
  const Case cases[] = {
      {"plain name.json", "plain name.json"},
      {"clé ✓ Ключ 日本", "clé ✓ Ключ 日本"},
      {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
      {"\x1b[2J\x1b[31mred", "\\x1b[2J\\x1b[31mred"},
      {"line\nnext\r\tend", "line\\nnext\\r\\tend"},
      {"<color=red>alarm</color>", "\\x3ccolor=red>alarm\\x3c/color>"},
      {"back\\slash \\n", "back\\slash \\n"},
      {std::string_view("nul\0byte", 8), "nul\\x00byte"},
      {"del\x7f", "del\\x7f"},
      {"c1 \xc2\x9b"
       "31m",
       "c1 \\u{009b}31m"},
      {"bidi \xe2\x80\xae"
       "txt.exe",
       "bidi \\u{202e}txt.exe"},
      {"stray \xff\xfe bytes \xc3", "stray \\xff\\xfe bytes \\xc3"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeForLog(c.in), c.out) << c.out;
}

TEST(EscapeForLog, NoEscapedTextFormsATagOrAControlCharacter) {
  std::string every;
  for (int b = 0; b < 256; ++b) every += static_cast<char>(b);
  every += "<b><color=#FF0000><size=99>";
  const std::string escaped = EscapeForLog(every);
  // Unchanged output means the parser found no tag to remove.
  EXPECT_EQ(engine::StripRichText(escaped), escaped);
  for (const char c : escaped) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(byte >= 0x20 && byte != 0x7F) << static_cast<int>(byte);
  }
}

}  // namespace

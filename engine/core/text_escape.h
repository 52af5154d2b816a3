#pragma once

#include <string>
#include <string_view>

namespace engine {

// How AppendEscaped writes a text.
enum class EscapeStyle {
  // The inside of a JSON string: the quote, the backslash and the control characters below 0x20
  // escaped (as \n, \r, \t, \b, \f, \" and \\ or else \u00NN); every other byte kept as
  // it is, UTF-8 or not, so a string with stray bytes is written back byte for byte.
  kJsonString,
  // Outside text in a log line (EscapeForLog, engine/core/log_text.h): control characters (C0,
  // DEL and C1) as \n, \r, \t or \xNN / \u{NNNN}, the characters that reorder text on screen as
  // \u{NNNN}, bytes that are not UTF-8 as \xNN and '<' as \x3c; the backslash is kept.
  kLog,
};

// Appends `text` to `out`, escaped in `style`.
void AppendEscaped(std::string_view text, EscapeStyle style, std::string& out);

}  // namespace engine

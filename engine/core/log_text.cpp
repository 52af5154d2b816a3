/*
 * Turns text into a printable form in one pass. ASCII is judged byte by byte; above it a whole
 * code point is decoded, then copied or escaped as a unit. A byte that does not decode is escaped
 * alone, so the loop advances on broken input too.
 */
#include "engine/core/log_text.h"

#include <array>
#include <cstdio>

#include "engine/core/utf8.h"

namespace engine {
namespace {

void AppendByte(std::string& out, unsigned char byte) {
  std::array<char, 8> hex{};
  std::snprintf(hex.data(), hex.size(), "\\x%02x", byte);
  out += hex.data();
}

void AppendCodePoint(std::string& out, char32_t codePoint) {
  // Room for the widest value: eight hex digits make 12 characters, plus the terminator.
  std::array<char, 16> hex{};
  std::snprintf(hex.data(), hex.size(), "\\u{%04x}", static_cast<unsigned>(codePoint));
  out += hex.data();
}

bool Reorders(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::string EscapeForLog(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      switch (byte) {
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        case '<':
          AppendByte(out, byte);
          break;
        default:
          if (byte < 0x20 || byte == 0x7F) {
            AppendByte(out, byte);
          } else {
            out += static_cast<char>(byte);
          }
      }
      ++i;
      continue;
    }
    const utf8::Decoded decoded = utf8::DecodeAt(text, i);
    if (decoded.length == 0) {
      AppendByte(out, byte);
      ++i;
      continue;
    }
    if ((decoded.codePoint >= 0x80 && decoded.codePoint <= 0x9F) || Reorders(decoded.codePoint)) {
      AppendCodePoint(out, decoded.codePoint);
    } else {
      out.append(text.substr(i, decoded.length));
    }
    i += decoded.length;
  }
  return out;
}

}  // namespace engine

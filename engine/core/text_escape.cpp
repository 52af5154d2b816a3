/*
 * Copies a text onto the end of a string, replacing what the chosen style doesn't allow as it
 * stands. AppendEscaped walks the input once: an ASCII byte tries the short escape first, then the
 * numeric one, and is otherwise copied. From 0x80 up the styles part, since JSON copies raw bytes
 * while the log decodes whole UTF-8 characters to judge them.
 */
#include "engine/core/text_escape.h"

#include <array>
#include <cstdio>

#include "engine/core/utf8.h"

namespace engine {
namespace {

// The two-character escapes of an ASCII byte, or null.
const char* ShortEscape(unsigned char byte, EscapeStyle style) {
  switch (byte) {
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      break;
  }
  if (style != EscapeStyle::kJsonString) return nullptr;
  switch (byte) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\b':
      return "\\b";
    case '\f':
      return "\\f";
    default:
      return nullptr;
  }
}

// An ASCII byte that has no short escape but may not be written as it is.
bool EscapedAscii(unsigned char byte, EscapeStyle style) {
  if (byte < 0x20) return true;
  return style == EscapeStyle::kLog && (byte == 0x7F || byte == '<');
}

// \u00NN in JSON, \xNN in the log.
void AppendByte(std::string& out, unsigned char byte, EscapeStyle style) {
  std::array<char, 8> hex{};
  std::snprintf(hex.data(), hex.size(), style == EscapeStyle::kJsonString ? "\\u%04x" : "\\x%02x",
                byte);
  out += hex.data();
}

void AppendCodePoint(std::string& out, char32_t codePoint) {
  std::array<char, 16> hex{};
  std::snprintf(hex.data(), hex.size(), "\\u{%04x}", static_cast<unsigned>(codePoint));
  out += hex.data();
}

bool Reorders(char32_t c) {
  return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

void AppendEscaped(std::string_view text, EscapeStyle style, std::string& out) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if (const char* escape = ShortEscape(byte, style)) {
        out += escape;
      } else if (EscapedAscii(byte, style)) {
        AppendByte(out, byte, style);
      } else {
        out += static_cast<char>(byte);
      }
      ++i;
      continue;
    }
    if (style == EscapeStyle::kJsonString) {
      out += static_cast<char>(byte);
      ++i;
      continue;
    }
    const utf8::Decoded decoded = utf8::DecodeAt(text, i);
    // A length of 0 means nothing could be decoded here. One byte is escaped and skipped, since
    // advancing by the zero length would loop forever.
    if (decoded.length == 0) {
      AppendByte(out, byte, style);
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
}

}  // namespace engine

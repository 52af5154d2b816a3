#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

// One code point read from UTF-8 and the bytes it took. A length of zero means the bytes at that
// position are not a well-formed sequence: a stray continuation byte, a truncated sequence, an
// overlong form, a surrogate or a value past U+10FFFF.
struct Decoded {
  char32_t codePoint = 0;
  std::size_t length = 0;
};

Decoded DecodeAt(std::string_view text, std::size_t pos);

void Append(std::string& out, char32_t codePoint);

// Every code point of the text; each malformed sequence (its first byte and the continuation
// bytes after it) becomes one U+FFFD.
std::vector<char32_t> Decode(std::string_view text);

}  // namespace engine::utf8

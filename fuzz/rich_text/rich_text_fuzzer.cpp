// Any bytes as rich text, UTF-8 and outside text for the log: nothing crashes, the visible text
// never grows, and escaped text holds no tag and no control character.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/log_text.h"
#include "engine/core/rich_text.h"
#include "engine/core/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (engine::StripRichText(text).size() > text.size()) std::abort();
  if (engine::utf8::Decode(text).size() > text.size()) std::abort();
  const std::string escaped = engine::EscapeForLog(text);
  if (engine::StripRichText(escaped) != escaped) std::abort();
  for (const char c : escaped) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
  }
  return 0;
}

/*
 * Converts floats to and from text with the standard locale-free character conversions.
 */
#include "engine/storage/number_text.h"

#include <array>
#include <charconv>
#include <system_error>

namespace engine {

std::string FloatToText(float value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::optional<float> ParseFloat(std::string_view text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // Parsing stops at the first foreign character, so "1.5x" ends before the end and is refused.
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

}  // namespace engine

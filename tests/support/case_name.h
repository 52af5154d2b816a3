#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace testing_support {

// A parameterised case's name from a text that describes it, as GoogleTest allows names (letters,
// digits and '_'): each run of letters and digits becomes a capitalised word, so
// "two, three bytes" is "TwoThreeBytes" and "--font-dir" is "FontDir". A text without letters or
// digits gives "Empty".
inline std::string CaseName(std::string_view text) {
  std::string name;
  bool wordStart = true;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (!std::isalnum(c)) {
      wordStart = true;
      continue;
    }
    name += wordStart ? static_cast<char>(std::toupper(c)) : ch;
    wordStart = false;
  }
  return name.empty() ? "Empty" : name;
}

}  // namespace testing_support

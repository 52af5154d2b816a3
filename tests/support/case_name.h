#pragma once

#include <cctype>
#include <sstream>
#include <string>
#include <string_view>

namespace testing_support {

// A parameterised case's name from a text that describes it, as GoogleTest allows names (letters,
// digits and '_'): each run of letters and digits becomes a capitalised word, a minus sign before
// a number becomes "Minus" and a decimal point '_'. So "two, three bytes" is "TwoThreeBytes",
// "--font-dir" is "FontDir" and "-3.5 to 0.25" is "Minus3_5To0_25". A text without letters or
// digits gives "Empty".
inline std::string CaseName(std::string_view text) {
  auto digit = [&](std::size_t i) {
    return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));
  };
  auto alnum = [&](std::size_t i) {
    return i < text.size() && std::isalnum(static_cast<unsigned char>(text[i]));
  };
  std::string name;
  bool wordStart = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '-' && digit(i + 1) && (i == 0 || !alnum(i - 1))) {
      name += "Minus";
      wordStart = false;
    } else if (c == '.' && i > 0 && digit(i - 1) && digit(i + 1)) {
      name += '_';
    } else if (std::isalnum(c)) {
      name += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
      wordStart = false;
    } else {
      wordStart = true;
    }
  }
  return name.empty() ? "Empty" : name;
}

// A number as a case name reads it: 0.25 is "0_25", -3 is "Minus3".
inline std::string NumberName(double value) {
  std::ostringstream text;
  text << value;
  return CaseName(text.str());
}

}  // namespace testing_support

#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// How the player plays: the value of the shared observable input type, which the bootstrap
// creates and the settings panel changes.
enum class InputType : std::int32_t {
  Mobile = 0,
  KeyboardMouse = 1,
};

// Every member in declaration order, so that an index into this list is the member's value.
inline constexpr std::array<InputType, 2> kInputTypes{InputType::Mobile, InputType::KeyboardMouse};

// The member's name ("Mobile", "KeyboardMouse"); empty for a value that is no member.
constexpr std::string_view InputTypeName(InputType type) {
  switch (type) {
    case InputType::Mobile:
      return "Mobile";
    case InputType::KeyboardMouse:
      return "KeyboardMouse";
  }
  return {};
}

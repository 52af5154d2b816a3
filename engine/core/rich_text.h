#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {

// The style of one run of rich text.
struct TextStyle {
  bool bold = false;
  bool italic = false;
  bool strike = false;
  bool underline = false;
  std::optional<Color> color;  // none: the label's own colour
  std::optional<float> size;   // none: the label's own size

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextRun {
  std::string text;  // UTF-8, tags removed
  TextStyle style;
};

// Rich text as labels and the log read it: <b>, <i>, <s>, <u>, <color=#RRGGBB>,
// <color=#RRGGBBAA>, <color=name> and <size=N> with their closing tags. Anything that is not a
// well-formed known tag is kept as visible text, and closing tags that close nothing are shown
// as text too, so no input can make parsing fail.
std::vector<TextRun> ParseRichText(std::string_view text);

// The visible text only, every well-formed tag removed.
std::string StripRichText(std::string_view text);

// Colour names the <color=name> tag knows.
std::optional<Color> NamedColor(std::string_view name);

}  // namespace engine

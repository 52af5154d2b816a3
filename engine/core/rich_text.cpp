/*
 * Splits marked-up text into runs of equal style. The parser copies characters into a pending
 * buffer; at a '<' it tries to read a tag, and a tag that is valid and applicable first flushes
 * the buffer as a run in the old style, then changes the open-tag state. Whatever is not accepted
 * as a tag stays in the text as written. Flags are counted and colours and sizes are stacked, each
 * kind on its own, so tags of different kinds may overlap without nesting.
 */
#include "engine/core/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// The first four values index the parser's _flags array, so flag kinds have to stay ahead of
// kColor and the array has to grow with them.
enum class TagKind { kBold, kItalic, kStrike, kUnderline, kColor, kSize };

struct Tag {
  TagKind kind;
  bool closing = false;
  std::optional<Color> color;
  float size = 0;
};

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

std::optional<float> ParseSize(std::string_view value) {
  if (value.empty()) return std::nullopt;
  float size = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  // The whole value has to be a number, so "20px" is refused. from_chars also reads "nan" and
  // "inf": the negated comparison catches NaN, which a plain size <= 0 would let through, and
  // isfinite catches infinity.
  if (error != std::errc{} || end != value.data() + value.size() || !(size > 0) ||
      !std::isfinite(size)) {
    return std::nullopt;
  }
  return size;
}

// `body` is what stands between '<' and '>'.
std::optional<Tag> ParseTag(std::string_view body) {
  Tag tag{TagKind::kBold, false, std::nullopt, 0};
  if (!body.empty() && body.front() == '/') {
    tag.closing = true;
    body.remove_prefix(1);
  }
  const auto eq = body.find('=');
  const std::string name = Lower(body.substr(0, eq));
  const std::string_view value = eq == std::string_view::npos ? "" : body.substr(eq + 1);
  const bool hasValue = eq != std::string_view::npos;

  static constexpr std::array<std::pair<std::string_view, TagKind>, 4> kFlags{{
      {"b", TagKind::kBold},
      {"i", TagKind::kItalic},
      {"s", TagKind::kStrike},
      {"u", TagKind::kUnderline},
  }};
  for (const auto& [flagName, kind] : kFlags) {
    if (name == flagName) {
      // A flag takes no value, so "b=1" is not a tag.
      if (hasValue) return std::nullopt;
      tag.kind = kind;
      return tag;
    }
  }
  if (name == "color" || name == "size") {
    tag.kind = name == "color" ? TagKind::kColor : TagKind::kSize;
    // A closing tag is accepted only bare: "/color" is one, "/color=red" is not.
    if (tag.closing) return hasValue ? std::nullopt : std::optional<Tag>(tag);
    if (!hasValue) return std::nullopt;
    std::string_view v = value;
    // Strips one matching pair of quotes. The length check keeps a lone quote from counting as
    // both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
      v = v.substr(1, v.size() - 2);
    }
    if (tag.kind == TagKind::kColor) {
      // The '#' is passed along here, while the table in NamedColor has none, so FromHex has to
      // take both forms.
      tag.color = v.starts_with('#') ? Color::FromHex(v) : NamedColor(Lower(v));
      if (!tag.color) return std::nullopt;
    } else {
      const auto size = ParseSize(v);
      if (!size) return std::nullopt;
      tag.size = *size;
    }
    return tag;
  }
  return std::nullopt;
}

// Reads the text in one pass: the next '>' and '<' are each searched for once and remembered
// until the reader passes them, and the open tags are kept per kind, so text of any shape costs
// time in proportion to its length (every log line comes through here).
class Parser {
 public:
  std::vector<TextRun> Run(std::string_view text) {
    std::size_t nextClose = 0;
    std::size_t nextOpen = 0;
    std::size_t i = 0;
    while (i < text.size()) {
      if (text[i] == '<') {
        // npos is past every position, so a search that found nothing is never repeated.
        if (nextClose <= i) nextClose = text.find('>', i + 1);
        if (nextOpen <= i) nextOpen = text.find('<', i + 1);
        // A tag may not contain another '<'. In "a < b <i>" the first '<' sees the second one
        // before the '>', so it is kept as text, and the second opens the tag.
        if (nextClose != std::string_view::npos &&
            (nextOpen == std::string_view::npos || nextClose < nextOpen)) {
          const auto tag = ParseTag(text.substr(i + 1, nextClose - i - 1));
          if (tag && Apply(*tag)) {
            i = nextClose + 1;
            continue;
          }
        }
      }
      // A refused tag loses nothing: its '<' is copied here and the rest follows as ordinary
      // characters.
      Append(text[i]);
      ++i;
    }
    // Tags still open at the end need no closing; the last text gets the style they give.
    Flush();
    return std::move(_runs);
  }

 private:
  // A closing tag ends the innermost open tag of its kind; one with nothing to close is text.
  bool Apply(const Tag& tag) {
    switch (tag.kind) {
      case TagKind::kColor:
        return Push(_colors, tag.closing, tag.color);
      case TagKind::kSize:
        return Push(_sizes, tag.closing, tag.size);
      default:
        break;
    }
    // A count rather than a switch: in "<b>x<b>y</b>z</b>" the first closing tag lowers it from 2
    // to 1, so z is still bold.
    int& open = _flags[static_cast<int>(tag.kind)];
    if (tag.closing && open == 0) return false;
    // Has to come before the count changes, because Flush styles the pending text by the current
    // state.
    Flush();
    open += tag.closing ? -1 : 1;
    return true;
  }

  // Same contract as the flags: false means there was nothing to close, with the stack and pending
  // text untouched. The value is ignored when closing.
  template <class T>
  bool Push(std::vector<T>& stack, bool closing, const T& value) {
    if (closing && stack.empty()) return false;
    Flush();
    if (closing) {
      stack.pop_back();
    } else {
      stack.push_back(value);
    }
    return true;
  }

  TextStyle Current() const {
    TextStyle style;
    style.bold = _flags[static_cast<int>(TagKind::kBold)] > 0;
    style.italic = _flags[static_cast<int>(TagKind::kItalic)] > 0;
    style.strike = _flags[static_cast<int>(TagKind::kStrike)] > 0;
    style.underline = _flags[static_cast<int>(TagKind::kUnderline)] > 0;
    if (!_colors.empty()) style.color = _colors.back();
    if (!_sizes.empty()) style.size = _sizes.back();
    return style;
  }

  void Append(char c) { _pending.push_back(c); }

  void Flush() {
    if (_pending.empty()) return;
    TextStyle style = Current();
    // Joins neighbours of equal style, so "a<b></b>b" gives the single run "ab" rather than two.
    if (!_runs.empty() && _runs.back().style == style) {
      _runs.back().text += _pending;
    } else {
      _runs.push_back({std::move(_pending), style});
    }
    // Needed after the move as well, since a moved-from string has unspecified contents.
    _pending.clear();
  }

  std::vector<TextRun> _runs;
  // How many of each flag tag (bold, italic, strike, underline) are open.
  std::array<int, 4> _flags{};
  std::vector<std::optional<Color>> _colors;
  std::vector<float> _sizes;
  std::string _pending;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
  return Parser{}.Run(text);
}

// Drops only what the parser accepts as a tag, so an unknown one such as "<x>" remains.
std::string StripRichText(std::string_view text) {
  std::string out;
  for (const TextRun& run : ParseRichText(text)) out += run.text;
  return out;
}

std::optional<Color> NamedColor(std::string_view name) {
  // The names mainstream rich text knows, and "gold", which the run flow's log lines use.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kNames{{
      {"aqua", "00FFFF"},   {"black", "000000"},    {"blue", "0000FF"},    {"brown", "A52A2A"},
      {"cyan", "00FFFF"},   {"darkblue", "0000A0"}, {"fuchsia", "FF00FF"}, {"gold", "FFD700"},
      {"gray", "808080"},   {"green", "008000"},    {"grey", "808080"},    {"lightblue", "ADD8E6"},
      {"lime", "00FF00"},   {"magenta", "FF00FF"},  {"maroon", "800000"},  {"navy", "000080"},
      {"olive", "808000"},  {"orange", "FFA500"},   {"purple", "800080"},  {"red", "FF0000"},
      {"silver", "C0C0C0"}, {"teal", "008080"},     {"white", "FFFFFF"},   {"yellow", "FFFF00"},
  }};
  // The comparison is exact and the table is lower case, so callers have to lower the name first,
  // as ParseTag does.
  for (const auto& [colorName, hex] : kNames) {
    if (name == colorName) return Color::FromHex(hex);
  }
  return std::nullopt;
}

}  // namespace engine

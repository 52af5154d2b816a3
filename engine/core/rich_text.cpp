#include "engine/core/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

namespace engine {
namespace {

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
      if (hasValue) return std::nullopt;
      tag.kind = kind;
      return tag;
    }
  }
  if (name == "color" || name == "size") {
    tag.kind = name == "color" ? TagKind::kColor : TagKind::kSize;
    if (tag.closing) return hasValue ? std::nullopt : std::optional<Tag>(tag);
    if (!hasValue) return std::nullopt;
    std::string_view v = value;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
      v = v.substr(1, v.size() - 2);
    }
    if (tag.kind == TagKind::kColor) {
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

class Parser {
 public:
  std::vector<TextRun> Run(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
      if (text[i] == '<') {
        const auto close = text.find('>', i + 1);
        const auto nextOpen = text.find('<', i + 1);
        if (close != std::string_view::npos &&
            (nextOpen == std::string_view::npos || close < nextOpen)) {
          const auto tag = ParseTag(text.substr(i + 1, close - i - 1));
          if (tag && Apply(*tag)) {
            i = close + 1;
            continue;
          }
        }
      }
      Append(text[i]);
      ++i;
    }
    Flush();
    return std::move(_runs);
  }

 private:
  bool Apply(const Tag& tag) {
    if (tag.closing) {
      // A closing tag ends the innermost open tag of its kind; one with nothing to close is text.
      for (auto it = _open.rbegin(); it != _open.rend(); ++it) {
        if (it->kind == tag.kind) {
          Flush();
          _open.erase(std::next(it).base());
          return true;
        }
      }
      return false;
    }
    Flush();
    _open.push_back(tag);
    return true;
  }

  TextStyle Current() const {
    TextStyle style;
    for (const Tag& tag : _open) {
      switch (tag.kind) {
        case TagKind::kBold:
          style.bold = true;
          break;
        case TagKind::kItalic:
          style.italic = true;
          break;
        case TagKind::kStrike:
          style.strike = true;
          break;
        case TagKind::kUnderline:
          style.underline = true;
          break;
        case TagKind::kColor:
          style.color = tag.color;
          break;
        case TagKind::kSize:
          style.size = tag.size;
          break;
      }
    }
    return style;
  }

  void Append(char c) { _pending.push_back(c); }

  void Flush() {
    if (_pending.empty()) return;
    TextStyle style = Current();
    if (!_runs.empty() && _runs.back().style == style) {
      _runs.back().text += _pending;
    } else {
      _runs.push_back({std::move(_pending), style});
    }
    _pending.clear();
  }

  std::vector<TextRun> _runs;
  std::vector<Tag> _open;
  std::string _pending;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
  return Parser{}.Run(text);
}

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
  for (const auto& [colorName, hex] : kNames) {
    if (name == colorName) return Color::FromHex(hex);
  }
  return std::nullopt;
}

}  // namespace engine

#include "engine/storage/prefs_format.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>

#include "engine/core/debug.h"
#include "engine/core/text_escape.h"
#include "engine/core/utf8.h"
#include "engine/storage/json_limits.h"
#include "engine/storage/number_text.h"

namespace engine::prefs_detail {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kNaN = "NaN";
constexpr const char* kInfinity = "Infinity";
constexpr const char* kMinusInfinity = "-Infinity";

const Section* FindSection(std::string_view name) {
  for (const Section& s : kSections) {
    if (name == s.name) return &s;
  }
  return nullptr;
}

// The double that the float's shortest text reads as: what the file shows for the float.
double ShortestDouble(float value) {
  const std::string text = FloatToText(value);
  double d = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), d);
  return d;
}

json EncodeFloat(float value) {
  if (std::isnan(value)) return kNaN;
  if (std::isinf(value)) return value > 0 ? kInfinity : kMinusInfinity;
  return ShortestDouble(value);
}

// Undoes EncodeFloat exactly. Rounding the decimal to a double and then to a float can, in rare
// cases, land one float away from the one written, so the neighbours are checked too. A number
// typed by a person simply rounds to the nearest float.
float FloatFromDouble(double d) {
  const float nearest = static_cast<float>(d);
  const float inf = std::numeric_limits<float>::infinity();
  for (const float candidate :
       {nearest, std::nextafter(nearest, -inf), std::nextafter(nearest, inf)}) {
    if (std::isfinite(candidate) && ShortestDouble(candidate) == d) return candidate;
  }
  return nearest;
}

std::optional<PrefsStore::Value> Decode(Kind kind, const json& v) {
  switch (kind) {
    case Kind::kInt:
      if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
          return static_cast<int>(u);
        }
      } else if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) {
          return static_cast<int>(i);
        }
      }
      return std::nullopt;
    case Kind::kFloat:
      if (v.is_number()) {
        const double d = v.get<double>();
        constexpr double kMax = std::numeric_limits<float>::max();
        // The shortest text of the largest float reads as slightly more than it; only what
        // would round to infinity is out of range.
        const double roundsToInfinity = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
        if (std::abs(d) >= roundsToInfinity) return std::nullopt;
        if (std::abs(d) > kMax) return static_cast<float>(std::copysign(kMax, d));
        return FloatFromDouble(d);
      }
      if (v == kNaN) return std::numeric_limits<float>::quiet_NaN();
      if (v == kInfinity) return std::numeric_limits<float>::infinity();
      if (v == kMinusInfinity) return -std::numeric_limits<float>::infinity();
      return std::nullopt;
    case Kind::kString:
      if (v.is_string()) return v.get<std::string>();
      return std::nullopt;
  }
  return std::nullopt;
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::kInt:
      return "a 32-bit integer";
    case Kind::kFloat:
      return "a float";
    case Kind::kString:
      return "a string";
  }
  return "";
}

// Bytes that are not UTF-8 inside the strings of a store file (a key or text written by another
// program) would make the JSON reader refuse the whole file. Before reading, each such byte b is
// carried as the code point base + b - 0x80 of a block of plane 16's private use area that the
// file uses nowhere (neither as UTF-8 nor as a \u escape); after reading, the block's code points
// are turned back into the bytes. So the entries that hold them come back byte for byte.
constexpr char32_t kPrivatePlane = 0x100000;
constexpr char32_t kBlockSize = 0x400;  // the code points of one high surrogate
constexpr int kBlocks = 64;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The text with its stray bytes carried, and the block's first code point; none when the text
// has no stray bytes in its strings, or uses every block itself (it is then read as it is).
std::optional<std::pair<std::string, char32_t>> CarryStrayBytes(std::string_view text) {
  bool used[kBlocks] = {};
  bool stray = false;
  bool inString = false;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (!inString) {
      inString = c == '"';
      ++i;
    } else if (c == '"') {
      inString = false;
      ++i;
    } else if (c == '\\') {
      // \uXXXX naming a high surrogate of plane 16 uses its block.
      if (i + 5 < text.size() && text[i + 1] == 'u') {
        int value = 0;
        for (std::size_t k = 2; k < 6 && value >= 0; ++k) {
          const int digit = HexDigit(text[i + k]);
          value = digit < 0 ? -1 : value * 16 + digit;
        }
        if (value >= 0xDBC0 && value <= 0xDBFF) used[value - 0xDBC0] = true;
      }
      i += 2;
    } else {
      const utf8::Decoded d = utf8::DecodeAt(text, i);
      if (d.length == 0) {
        stray = true;
        ++i;
      } else {
        if (d.codePoint >= kPrivatePlane) used[(d.codePoint - kPrivatePlane) / kBlockSize] = true;
        i += d.length;
      }
    }
  }
  if (!stray) return std::nullopt;
  int block = 0;
  while (block < kBlocks && used[block]) ++block;
  if (block == kBlocks) return std::nullopt;
  const char32_t base = kPrivatePlane + static_cast<char32_t>(block) * kBlockSize;

  std::string carried;
  carried.reserve(text.size() + text.size() / 2);
  inString = false;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (!inString || c == '"' || c == '\\') {
      const std::size_t n = inString && c == '\\' ? std::min<std::size_t>(2, text.size() - i) : 1;
      if (c == '"') inString = !inString;
      carried.append(text.substr(i, n));
      i += n;
      continue;
    }
    const std::size_t length = utf8::DecodeAt(text, i).length;
    if (length == 0) {
      utf8::Append(carried, base + static_cast<unsigned char>(c) - 0x80);
      ++i;
    } else {
      carried.append(text.substr(i, length));
      i += length;
    }
  }
  return std::pair{std::move(carried), base};
}

// Undoes CarryStrayBytes in one string.
std::string DropCarryText(std::string_view text, char32_t base) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const utf8::Decoded d = utf8::DecodeAt(text, i);
    if (d.length == 4 && d.codePoint >= base && d.codePoint < base + 0x80) {
      out += static_cast<char>(d.codePoint - base + 0x80);
    } else {
      out.append(text.substr(i, std::max<std::size_t>(d.length, 1)));
    }
    i += std::max<std::size_t>(d.length, 1);
  }
  return out;
}

// Undoes CarryStrayBytes in every key and string of a parsed file (nested no deeper than
// kMaxJsonDepth, so the recursion is bounded).
json DropCarry(const json& value, char32_t base) {
  if (value.is_string()) return DropCarryText(value.get_ref<const std::string&>(), base);
  if (value.is_array()) {
    json out = json::array();
    for (const json& item : value) out.push_back(DropCarry(item, base));
    return out;
  }
  if (value.is_object()) {
    json out = json::object();
    for (const auto& [key, item] : value.items())
      out[DropCarryText(key, base)] = DropCarry(item, base);
    return out;
  }
  return value;
}

// True when every key and string of the value is UTF-8.
bool AllUtf8(const json& value) {
  if (value.is_string()) return IsUtf8(value.get_ref<const std::string&>());
  if (value.is_array()) {
    for (const json& item : value) {
      if (!AllUtf8(item)) return false;
    }
  } else if (value.is_object()) {
    for (const auto& [key, item] : value.items()) {
      if (!IsUtf8(key) || !AllUtf8(item)) return false;
    }
  }
  return true;
}

// Sorts the members of a parsed file into `contents`; with `warn`, every entry left unread is
// named in a warning.
void TakeSections(const fs::path& file, const json& root, bool warn, Contents& contents) {
  for (const auto& [name, content] : root.items()) {
    const Section* section = FindSection(name);
    if (!section) {
      if (warn) {
        Debug::LogWarning("PlayerPrefs: " + Shown(file) + ": unknown member " + Quoted(name) +
                          " ignored (kept in the file).");
      }
      contents.unread[name] = content;
      continue;
    }
    for (const auto& [key, raw] : content.items()) {
      std::optional<PrefsStore::Value> value;
      std::string problem;
      if (!IsUtf8(key)) {
        // No key the game can set names it.
        problem = "is not valid UTF-8";
      } else if (!(value = Decode(section->kind, raw))) {
        problem = std::string("is not ") + KindName(section->kind);
      } else if (contents.values.find(key) != contents.values.end()) {
        problem = "is also stored with another type";
      } else {
        contents.values.emplace(key, std::move(*value));
        continue;
      }
      if (warn) {
        Debug::LogWarning("PlayerPrefs: " + Shown(file) + ": " + Quoted(key) + " in " +
                          Quoted(name) + " " + problem + "; skipped (kept in the file).");
      }
      contents.unread[name][key] = raw;
    }
  }
}

// A string of JSON text with its bytes as they are: the entries of a loaded file that are not
// UTF-8 are written back byte for byte (the library would replace such bytes).
void AppendRawString(std::string_view text, std::string& out) {
  out += '"';
  AppendEscaped(text, EscapeStyle::kJsonString, out);
  out += '"';
}

void AppendRaw(const json& value, std::string& out) {
  if (value.is_string()) {
    AppendRawString(value.get_ref<const std::string&>(), out);
  } else if (value.is_array()) {
    out += '[';
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i > 0) out += ',';
      AppendRaw(value[i], out);
    }
    out += ']';
  } else if (value.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [key, item] : value.items()) {
      if (!first) out += ',';
      first = false;
      AppendRawString(key, out);
      out += ':';
      AppendRaw(item, out);
    }
    out += '}';
  } else {
    out += value.dump();
  }
}

std::string Compact(const json& value) {
  if (!AllUtf8(value)) {
    std::string out;
    AppendRaw(value, out);
    return out;
  }
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const utf8::Decoded d = utf8::DecodeAt(text, i);
    if (d.length == 0) return false;
    i += d.length;
  }
  return true;
}

ReadResult ReadContents(const fs::path& file, bool warn, Contents& contents, std::string& problem) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  if (status.type() == fs::file_type::not_found) return ReadResult::kMissing;
  if (ec || !fs::is_regular_file(status)) return ReadResult::kNotAFile;

  std::ifstream in(file, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.good() && !in.eof()) {
    problem = "could not be read";
    return ReadResult::kCorrupt;
  }
  if (JsonNestingDepth(text) > static_cast<std::size_t>(PrefsStore::kMaxDepth)) {
    problem =
        "nests arrays or objects deeper than " + std::to_string(PrefsStore::kMaxDepth) + " levels";
    return ReadResult::kCorrupt;
  }
  json root;
  try {
    if (const auto carried = CarryStrayBytes(text)) {
      root = DropCarry(json::parse(carried->first), carried->second);
    } else {
      root = json::parse(text);
    }
  } catch (const json::exception& e) {
    // Parse errors, and numbers too large for any type (1e400), which the library reports as
    // out of range.
    problem = "is not valid JSON (" + EscapeForLog(e.what()) + ")";
    return ReadResult::kCorrupt;
  }
  if (!root.is_object()) {
    problem = "does not hold a JSON object";
    return ReadResult::kCorrupt;
  }
  for (const Section& s : kSections) {
    const auto section = root.find(s.name);
    if (section != root.end() && !section->is_object()) {
      problem = Quoted(s.name) + " is not a JSON object";
      return ReadResult::kCorrupt;
    }
  }
  TakeSections(file, root, warn, contents);
  return ReadResult::kRead;
}

// The file's text: one member per line, one entry of a section per line. Values are written
// compactly, so an unknown entry nested deeply stays as small as it was read.
std::string Serialize(const Contents& contents) {
  json root = contents.unread;
  for (const Section& s : kSections) {
    json& section = root[s.name];
    if (!section.is_object()) section = json::object();
  }
  for (const auto& [key, value] : contents.values) {
    if (const int* i = std::get_if<int>(&value)) {
      root["ints"][key] = *i;
    } else if (const float* f = std::get_if<float>(&value)) {
      root["floats"][key] = EncodeFloat(*f);
    } else {
      root["strings"][key] = std::get<std::string>(value);
    }
  }
  // Entries read with bytes that are not UTF-8 go back as they came (Set refuses such keys).
  std::string text = "{\n";
  bool firstMember = true;
  for (const auto& [name, member] : root.items()) {
    if (!firstMember) text += ",\n";
    firstMember = false;
    text += "  " + Compact(name) + ": ";
    if (!FindSection(name) || member.empty()) {
      text += Compact(member);
      continue;
    }
    text += "{\n";
    bool firstEntry = true;
    for (const auto& [key, value] : member.items()) {
      if (!firstEntry) text += ",\n";
      firstEntry = false;
      text += "    " + Compact(key) + ": " + Compact(value);
    }
    text += "\n  }";
  }
  text += "\n}\n";
  return text;
}

}  // namespace engine::prefs_detail

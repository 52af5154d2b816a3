/*
 * Turns JSON text into a value whose numbers are fit to convert, and checks that a record kept
 * what it read. JsonSerializer::Read drives it: ParseRecordText limits the depth, parses and
 * normalises; FractionsAsHalves and FractionInIntegerField find fractions bound for integer
 * fields; Difference then compares the record written back with the text. That order matters,
 * since the later steps rely on normalised numbers and recurse only as deep as the first one
 * allows. The checks answer with an error text, empty when they find nothing.
 */
#include "engine/storage/json_serializer.h"

#include <cmath>
#include <cstdint>

#include "engine/core/log_text.h"
#include "engine/storage/json_limits.h"

namespace engine::json_serializer_detail {
namespace {

using nlohmann::json;

// 2^63: an integral float at or beyond it fits no integer field, and converting it to one would
// be undefined.
constexpr double kIntegerLimit = 9223372036854775808.0;

std::string Shown(const json& value) {
  return EscapeForLog(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

// Paths grow by a "/" and a key or index per level: in {"a":[1,2.9]} the fraction is at "/a/1".
// The root's path is empty.
std::string PathOf(const std::string& path) {
  return path.empty() ? "the record" : "\"" + EscapeForLog(path) + "\"";
}

// Makes every number safe for any field's conversion: an integral float becomes the integer it
// is (1e10 for an int field is then out of range instead of undefined), and a number no field
// could take is refused.
bool Normalise(json& value, const std::string& path, std::string& error) {
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // The bound is exclusive on both sides, so -2^63 is refused too, although it would fit a
    // signed 64-bit integer.
    if (!(std::abs(d) < kIntegerLimit)) {
      error = PathOf(path) + ": the number " + Shown(value) + " is too large for any field";
      return false;
    }
    // 2.0 becomes the integer 2. Zero is left alone, because an integer would lose the sign of
    // -0.0.
    if (d != 0.0 && std::trunc(d) == d) value = static_cast<std::int64_t>(d);
    return true;
  }
  if (value.is_object()) {
    for (auto& [key, member] : value.items()) {
      if (!Normalise(member, path + "/" + key, error)) return false;
    }
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (!Normalise(value[i], path + "/" + std::to_string(i), error)) return false;
    }
  }
  return true;
}

// For 0.1 in a float field the written value is that float widened to double, which differs from
// the text's 0.1; both narrow to the same float, so they match. A boolean in the text is no number
// and never matches.
bool SameNumber(const json& written, const json& read) {
  if (!read.is_number()) return false;
  if (written == read) return true;
  // A float field holds the float nearest to the text; |read| < 2^63, so the conversion is safe.
  return written.is_number_float() &&
         static_cast<float>(read.get<double>()) == static_cast<float>(written.get<double>());
}

// Walks the written side, so a member only the text has goes unnoticed, while one only the record
// has counts as missing.
std::string Difference(const json& written, const json& read, const std::string& path) {
  const auto differs = [&] {
    return PathOf(path) + " holds " + Shown(read) + ", which the record reads as " + Shown(written);
  };
  if (written.is_number()) return SameNumber(written, read) ? "" : differs();
  if (written.is_object()) {
    if (!read.is_object()) return differs();
    for (const auto& [key, member] : written.items()) {
      const auto found = read.find(key);
      if (found == read.end()) return PathOf(path + "/" + key) + " is missing";
      std::string inner = Difference(member, *found, path + "/" + key);
      if (!inner.empty()) return inner;
    }
    return "";
  }
  if (written.is_array()) {
    if (!read.is_array() || read.size() != written.size()) return differs();
    for (std::size_t i = 0; i < written.size(); ++i) {
      std::string inner = Difference(written[i], read[i], path + "/" + std::to_string(i));
      if (!inner.empty()) return inner;
    }
    return "";
  }
  return written == read ? "" : differs();
}

bool IsFraction(const json& value) {
  return value.is_number_float() && std::trunc(value.get<double>()) != value.get<double>();
}

bool HalveFractions(json& value) {
  if (IsFraction(value)) {
    value = 0.5;
    return true;
  }
  bool any = false;
  if (value.is_object() || value.is_array()) {
    // The call stands left of ||, so that it runs for every member even after a fraction was
    // found.
    for (json& member : value) any = HalveFractions(member) || any;
  }
  return any;
}

// `written` comes from the halves, `read` holds the original numbers. For 2.9 an integer field
// wrote 0, an integer, and is reported; a float field wrote 0.5 and passes.
std::string FractionInIntegerField(const json& written, const json& read, const std::string& path) {
  if (IsFraction(read)) {
    return written.is_number_integer()
               ? PathOf(path) + " holds " + Shown(read) + ", which the record reads as an integer"
               : "";
  }
  if (read.is_object() && written.is_object()) {
    for (const auto& [key, member] : read.items()) {
      const auto found = written.find(key);
      if (found == written.end()) continue;
      std::string inner = FractionInIntegerField(*found, member, path + "/" + key);
      if (!inner.empty()) return inner;
    }
  } else if (read.is_array() && written.is_array()) {
    // The lengths may differ here; Difference reports that later.
    for (std::size_t i = 0; i < read.size() && i < written.size(); ++i) {
      std::string inner =
          FractionInIntegerField(written[i], read[i], path + "/" + std::to_string(i));
      if (!inner.empty()) return inner;
    }
  }
  return "";
}

}  // namespace

std::optional<json> FractionsAsHalves(const json& read) {
  json halves = read;
  if (!HalveFractions(halves)) return std::nullopt;
  return halves;
}

std::string FractionInIntegerField(const json& written, const json& read) {
  return FractionInIntegerField(written, read, "");
}

std::optional<json> ParseRecordText(std::string_view text, std::string& error) {
  if (JsonNestingDepth(text) > kMaxJsonDepth) {
    error =
        "the text nests arrays or objects deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return std::nullopt;
  }
  json value;
  try {
    value = json::parse(text);
  } catch (const json::exception& e) {
    error = EscapeForLog(e.what());
    return std::nullopt;
  }
  if (!Normalise(value, "", error)) return std::nullopt;
  return value;
}

std::string Difference(const json& written, const json& read) {
  return Difference(written, read, "");
}

}  // namespace engine::json_serializer_detail

#pragma once

#include <concepts>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A record is "serialisable" when it provides the two JSON conversion functions, found next to
// the record by argument-dependent lookup:
//   void to_json(nlohmann::json&, const Record&);
//   void from_json(const nlohmann::json&, Record&);
// NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, field...) writes both for a plain record. Built-in
// types and standard containers do not count: only records that opt in.
template <class T>
concept JsonSerializable = std::default_initializable<T> &&
    requires(nlohmann::json& out, const nlohmann::json& in, const T& record, T& target) {
  to_json(out, record);
  from_json(in, target);
};

// The JSON serialiser of plain records.
class JsonSerializer {
 public:
  // Compact text on one line, keys in the order the record's to_json writes them. Text that is
  // not valid UTF-8 is written with replacement characters rather than failing.
  template <JsonSerializable T>
  static std::string ToJson(const T& record) {
    nlohmann::json json;
    to_json(json, record);
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }

  // The record read from the text, or nothing when the text is not JSON or does not have the
  // record's shape (then `error`, when given, says why).
  template <JsonSerializable T>
  static std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
    try {
      const nlohmann::json json = nlohmann::json::parse(text);
      T record{};
      from_json(json, record);
      return record;
    } catch (const nlohmann::json::exception& e) {
      if (error) *error = e.what();
      return std::nullopt;
    }
  }
};

}  // namespace engine

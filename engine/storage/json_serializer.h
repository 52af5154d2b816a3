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

namespace json_serializer_detail {
// The text parsed for a record: nothing (and `error` says why) when it is not JSON, nests deeper
// than kMaxJsonDepth, or holds a number no field takes (an integral float of 2^63 or more).
// Integral floats become integers, so that no field's conversion is undefined.
std::optional<nlohmann::json> ParseRecordText(std::string_view text, std::string& error);
// Empty when the record, written back, says what was read; otherwise the first difference. A
// field read into a narrower type (4294967297 into 32 bits, 2.9 into an int, true into a
// number) writes back something else.
std::string Difference(const nlohmann::json& written, const nlohmann::json& read);
// The text with every fraction replaced by 0.5, which every number field converts safely (an
// integer field to 0), or nothing when the text holds no fraction.
std::optional<nlohmann::json> FractionsAsHalves(const nlohmann::json& read);
// Empty when no fraction of `read` lands in an integer field of the record that read the halves
// and wrote `written`; otherwise the first such field.
std::string FractionInIntegerField(const nlohmann::json& written, const nlohmann::json& read);
}  // namespace json_serializer_detail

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
  // record's shape (then `error`, when given, says why). Every field must be there with a value
  // of its kind and range: a number out of the field's range, a fraction for an integer field,
  // or a boolean for a number makes the whole record fail, rather than load a value that was
  // never saved. Members the record does not have are ignored.
  template <JsonSerializable T>
  static std::optional<T> FromJson(std::string_view text, std::string* error = nullptr) {
    std::string problem;
    std::optional<T> record = Read<T>(text, problem);
    if (!record && error) *error = std::move(problem);
    return record;
  }

 private:
  template <class T>
  static std::optional<T> Read(std::string_view text, std::string& problem) {
    const std::optional<nlohmann::json> json =
        json_serializer_detail::ParseRecordText(text, problem);
    if (!json) return std::nullopt;
    try {
      // A fraction in an integer field would go through a float-to-integer conversion, which is
      // undefined when the value does not fit (3000000000.5 into an int): where the fractions
      // land is found first, from halves that fit every field.
      if (const std::optional<nlohmann::json> halves =
              json_serializer_detail::FractionsAsHalves(*json)) {
        T probe{};
        from_json(*halves, probe);
        nlohmann::json written;
        to_json(written, probe);
        problem = json_serializer_detail::FractionInIntegerField(written, *json);
        if (!problem.empty()) return std::nullopt;
      }
      T record{};
      from_json(*json, record);
      nlohmann::json written;
      to_json(written, record);
      problem = json_serializer_detail::Difference(written, *json);
      if (!problem.empty()) return std::nullopt;
      return record;
    } catch (const nlohmann::json::exception& e) {
      problem = e.what();
      return std::nullopt;
    }
  }
};

}  // namespace engine

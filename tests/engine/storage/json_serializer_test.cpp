/*
 * Checks how records are turned into JSON text and read back, using small structs whose fields are
 * registered with the nlohmann macro. Writing gives compact text; reading gives an optional that
 * is empty when the text does not match the record, with the reason put into an optional error
 * string. Most cases sit at the edges of the field types, where a plain conversion would quietly
 * wrap, cut off or round a number. Compile-time checks at the top fix which types are accepted at
 * all.
 */
#include "engine/storage/json_serializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Tuning {
  float speed = 0.0f;
  int jumps = 0;
  std::string name;
  std::vector<int> laps;
};
// This form of the macro requires all listed fields to be present when reading, so text without
// "laps" fails instead of leaving the default.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Tuning, speed, jumps, name, laps)

struct Unmarked {
  int value = 0;
};

static_assert(engine::JsonSerializable<Tuning>);
static_assert(!engine::JsonSerializable<Unmarked>);
// The JSON library could convert a number, a string or a vector by itself; the concept still turns
// them down as top-level types and takes marked records only.
static_assert(!engine::JsonSerializable<int>);
static_assert(!engine::JsonSerializable<std::string>);
static_assert(!engine::JsonSerializable<std::vector<Tuning>>);

TEST(JsonSerializer, ARecordRoundTrips) {
  const Tuning original{2.5f, 3, "Orvik \"fast\" ✓", {1, 2, 3}};
  const std::string text = engine::JsonSerializer::ToJson(original);
  // The keys come out in alphabetical order, not in the order of the struct, because the library
  // keeps objects in a sorted map. 2.5 has an exact binary form, so its text is short.
  EXPECT_EQ(text, R"({"jumps":3,"laps":[1,2,3],"name":"Orvik \"fast\" ✓","speed":2.5})");
  const std::optional<Tuning> read = engine::JsonSerializer::FromJson<Tuning>(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->speed, original.speed);
  EXPECT_EQ(read->jumps, original.jumps);
  EXPECT_EQ(read->name, original.name);
  EXPECT_EQ(read->laps, original.laps);
}

TEST(JsonSerializer, TextOfAnotherShapeYieldsNothingAndSaysWhy) {
  // In order: empty text, an object cut short, an array in place of the object, a missing field,
  // and a string where a number belongs.
  for (const char* text : {"", "{\"speed\": 1", "[]", R"({"speed": 1, "jumps": 2, "name": "n"})",
                           R"({"speed": "fast", "jumps": 2, "name": "n", "laps": []})"}) {
    std::string error;
    EXPECT_FALSE(engine::JsonSerializer::FromJson<Tuning>(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

// Narrower and unsigned fields, so that range checks are also tried on types other than int.
struct Counter {
  std::uint32_t count = 0;
  std::vector<std::int8_t> small;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Counter, count, small)

TEST(JsonSerializer, AFieldOfTheWrongKindOrRangeFailsTheWholeRecord) {
  // Each text has one bad value. Converted without a check, 4294967297 (2^32 + 1) could wrap to 1,
  // 2.9 would become 2 and true would become 1. -2147483649 is one below the smallest int, 1e39 is
  // beyond the largest float and 1e400 beyond the largest double.
  const char* const wrong[] = {
      R"({"speed": 1, "jumps": 4294967297, "name": "n", "laps": []})",
      R"({"speed": 1, "jumps": 2.9, "name": "n", "laps": []})",
      R"({"speed": 1, "jumps": true, "name": "n", "laps": []})",
      R"({"speed": 1, "jumps": 1e10, "name": "n", "laps": []})",
      R"({"speed": 1, "jumps": -1e10, "name": "n", "laps": []})",
      R"({"speed": 1, "jumps": 1e300, "name": "n", "laps": []})",
      R"({"speed": 1, "jumps": -2147483649, "name": "n", "laps": []})",
      R"({"speed": true, "jumps": 1, "name": "n", "laps": []})",
      R"({"speed": 1e39, "jumps": 1, "name": "n", "laps": []})",
      R"({"speed": 1, "jumps": 1, "name": "n", "laps": [1, 2.5]})",
      R"({"speed": 1, "jumps": 1, "name": "n", "laps": [1, 1e400]})",
  };
  for (const char* text : wrong) {
    std::string error;
    EXPECT_FALSE(engine::JsonSerializer::FromJson<Tuning>(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
  // One past the top of each type, 2^32 and 128, and a negative number for an unsigned field.
  for (const char* text : {R"({"count": 4294967296, "small": []})", R"({"count": -1, "small": []})",
                           R"({"count": 1, "small": [127, 128]})"}) {
    EXPECT_FALSE(engine::JsonSerializer::FromJson<Counter>(text)) << text;
  }
  std::string error;
  engine::JsonSerializer::FromJson<Tuning>(R"({"speed": 1, "jumps": 2.9, "name": "", "laps": []})",
                                           &error);
  // The place is given as a JSON pointer, and the value as it stood in the text.
  EXPECT_EQ(error, "\"/jumps\" holds 2.9, which the record reads as an integer");
}

// A fraction outside an integer field's range must not reach the float-to-integer conversion,
// which is undefined for it (the sanitizer build stops there).
TEST(JsonSerializer, AFractionBeyondAnIntegerFieldsRangeIsRefused) {
  const char* const cases[][2] = {
      {R"({"speed": 1, "jumps": 3000000000.5, "name": "n", "laps": []})",
       "\"/jumps\" holds 3000000000.5, which the record reads as an integer"},
      {R"({"speed": 1, "jumps": 1, "name": "n", "laps": [1, -3000000000.5]})",
       "\"/laps/1\" holds -3000000000.5, which the record reads as an integer"},
  };
  // Both fractions lie outside the int range of about 2.1 billion either way. List items are
  // counted from 0, so "/laps/1" is the second one.
  for (const auto& [text, expected] : cases) {
    std::string error;
    EXPECT_FALSE(engine::JsonSerializer::FromJson<Tuning>(text, &error)) << text;
    EXPECT_EQ(error, expected);
  }
  std::string error;
  EXPECT_FALSE(
      engine::JsonSerializer::FromJson<Counter>(R"({"count": -1.5, "small": [300.5]})", &error));
  EXPECT_EQ(error, "\"/count\" holds -1.5, which the record reads as an integer");
  // A float field still takes any fraction.
  const auto tuning = engine::JsonSerializer::FromJson<Tuning>(
      R"({"speed": 3000000000.5, "jumps": 1, "name": "n", "laps": []})");
  ASSERT_TRUE(tuning);
  // Floats near 3 billion are 256 apart, so the .5 is rounded away.
  EXPECT_EQ(tuning->speed, 3000000000.0f);
}

TEST(JsonSerializer, EveryValueThatFitsItsFieldLoads) {
  // 2.0 and 1e3 are written as floating-point numbers but have whole values, so integer fields
  // take them. The key that Tuning lacks is passed over without failing the record.
  const auto tuning = engine::JsonSerializer::FromJson<Tuning>(
      R"({"speed": 0.1, "jumps": 2.0, "name": "n", "laps": [-2147483648, 2147483647, 1e3],
          "added later": [1, 2]})");
  ASSERT_TRUE(tuning);
  EXPECT_EQ(tuning->speed, 0.1f);
  EXPECT_EQ(tuning->jumps, 2);
  EXPECT_EQ(tuning->laps, (std::vector<int>{-2147483648, 2147483647, 1000}));
  const auto counter =
      engine::JsonSerializer::FromJson<Counter>(R"({"count": 4294967295, "small": [-128, 127]})");
  ASSERT_TRUE(counter);
  EXPECT_EQ(counter->count, 4294967295u);
  const Tuning negativeZero{-0.0f, 0, "", {}};
  const auto read =
      engine::JsonSerializer::FromJson<Tuning>(engine::JsonSerializer::ToJson(negativeZero));
  ASSERT_TRUE(read);
  // -0.0 equals 0.0 in a comparison, so only the sign bit can show that the minus sign survived.
  EXPECT_TRUE(std::signbit(read->speed));
}

TEST(JsonSerializer, DeeplyNestedTextIsRefusedBeforeItIsWalked) {
  // The deep part sits under a key that Tuning does not have, so the depth limit has to cover the
  // whole text and not just the fields that are read.
  const std::string text = R"({"speed": 1, "jumps": 1, "name": "n", "laps": [], "x": )" +
                           std::string(150000, '[') + std::string(150000, ']') + "}";
  std::string error;
  EXPECT_FALSE(engine::JsonSerializer::FromJson<Tuning>(text, &error));
  EXPECT_NE(error.find("deeper than 64"), std::string::npos) << error;
}

}  // namespace

#include "engine/storage/json_serializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Tuning {
  float speed = 0.0f;
  int jumps = 0;
  std::string name;
  std::vector<int> laps;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Tuning, speed, jumps, name, laps)

struct Unmarked {
  int value = 0;
};

static_assert(engine::JsonSerializable<Tuning>);
static_assert(!engine::JsonSerializable<Unmarked>);
static_assert(!engine::JsonSerializable<int>);
static_assert(!engine::JsonSerializable<std::string>);
static_assert(!engine::JsonSerializable<std::vector<Tuning>>);

TEST(JsonSerializer, ARecordRoundTrips) {
  const Tuning original{2.5f, 3, "Orvik \"fast\" ✓", {1, 2, 3}};
  const std::string text = engine::JsonSerializer::ToJson(original);
  EXPECT_EQ(text, R"({"jumps":3,"laps":[1,2,3],"name":"Orvik \"fast\" ✓","speed":2.5})");
  const std::optional<Tuning> read = engine::JsonSerializer::FromJson<Tuning>(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->speed, original.speed);
  EXPECT_EQ(read->jumps, original.jumps);
  EXPECT_EQ(read->name, original.name);
  EXPECT_EQ(read->laps, original.laps);
}

TEST(JsonSerializer, TextOfAnotherShapeYieldsNothingAndSaysWhy) {
  for (const char* text : {"", "{\"speed\": 1", "[]", R"({"speed": 1, "jumps": 2, "name": "n"})",
                           R"({"speed": "fast", "jumps": 2, "name": "n", "laps": []})"}) {
    std::string error;
    EXPECT_FALSE(engine::JsonSerializer::FromJson<Tuning>(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

}  // namespace

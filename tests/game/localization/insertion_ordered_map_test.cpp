/*
 * Checks that InsertionOrderedMap iterates in insertion order and that copies share nothing with
 * their source.
 */
#include "game/localization/insertion_ordered_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Renders entries as key=value in iteration order, so one comparison covers both order and values.
std::vector<std::string> Keys(const InsertionOrderedMap<int>& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key + "=" + std::to_string(value));
  return keys;
}

TEST(InsertionOrderedMap, ARemovedKeyAddedAgainMovesToTheEnd) {
  InsertionOrderedMap<int> map;
  for (const char* key : {"a", "b", "c"}) map.Add(key, 1);
  EXPECT_TRUE(map.Remove("a"));
  EXPECT_FALSE(map.Remove("a"));
  EXPECT_TRUE(map.Add("a", 2));
  // Adding a key that is present fails and changes nothing: b stays 1 in its old place.
  EXPECT_FALSE(map.Add("b", 3));
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"b=1", "c=1", "a=2"}));
  EXPECT_EQ(*map.Find("a"), 2);
  EXPECT_EQ(map.Size(), 3u);
}

TEST(InsertionOrderedMap, ACopyIsIndependentOfItsOriginal) {
  InsertionOrderedMap<int> original;
  original.Add("x", 1);
  original.Add("y", 2);
  InsertionOrderedMap<int> copy = original;
  copy.Remove("x");
  *copy.Find("y") = 5;
  copy.FindOrAdd("z") = 6;
  EXPECT_EQ(Keys(original), (std::vector<std::string>{"x=1", "y=2"}));
  EXPECT_EQ(Keys(copy), (std::vector<std::string>{"y=5", "z=6"}));
  original = copy;
  // Clearing the source after the assignment shows that original holds its own entries.
  copy.Clear();
  EXPECT_EQ(*original.Find("z"), 6);
  EXPECT_EQ(Keys(original), (std::vector<std::string>{"y=5", "z=6"}));
  // After this only moved is used.
  InsertionOrderedMap<int> moved = std::move(original);
  EXPECT_EQ(*moved.Find("y"), 5);
}

}  // namespace

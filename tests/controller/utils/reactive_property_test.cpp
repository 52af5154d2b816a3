/*
 * Checks that ReactiveProperty stores a value and then tells its subscribers, in the order they
 * subscribed and on every assignment. The tuners append to one shared list, so a single comparison
 * shows who was called, in which order and with which value.
 */
#include "controller/utils/reactive_property.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

enum class Mode { kMobile, kKeyboardMouse };

// A subscriber that logs its name and the mode's number, such as "a:0" for kMobile. If `property`
// is set and does not yet hold the new mode, a "!" is added, which makes the expected lists fail.
struct Tuner {
  std::vector<std::string>* calls;
  std::string name;
  const ReactiveProperty<Mode>* property = nullptr;
  void OnMode(Mode mode) {
    // The property already holds the new value while subscribers run.
    const bool stored = property == nullptr || property->Value() == mode;
    calls->push_back(name + ":" + std::to_string(static_cast<int>(mode)) + (stored ? "" : "!"));
  }
  void Other(Mode) { calls->push_back(name + ":other"); }
};

using Action = ReactiveProperty<Mode>::Action;

class ReactivePropertyTest : public ::testing::Test {
 protected:
  Action OnModeOf(Tuner& t) { return Action::Bind(&t, &Tuner::OnMode); }

  std::vector<std::string> calls;
  ReactiveProperty<Mode> property{Mode::kKeyboardMouse};
  Tuner a{&calls, "a", &property};
  Tuner b{&calls, "b", &property};
};

TEST_F(ReactivePropertyTest, EveryAssignmentNotifiesInSubscriptionOrder) {
  EXPECT_EQ(property.Value(), Mode::kKeyboardMouse);
  property.Subscribe(OnModeOf(a));
  property.Subscribe(OnModeOf(b));
  property.SetValue(Mode::kMobile);
  property.SetValue(Mode::kMobile);  // the same value notifies again
  EXPECT_EQ(calls, (std::vector<std::string>{"a:0", "b:0", "a:0", "b:0"}));
  EXPECT_EQ(property.Value(), Mode::kMobile);
}

TEST_F(ReactivePropertyTest, DuplicatesAreKeptAndUnsubscribeRemovesTheMostRecent) {
  property.Subscribe(OnModeOf(a));
  property.Subscribe(OnModeOf(b));
  property.Subscribe(OnModeOf(a));
  property.SetValue(Mode::kMobile);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:0", "b:0", "a:0"}));

  calls.clear();
  property.Unsubscribe(OnModeOf(a));
  property.SetValue(Mode::kKeyboardMouse);
  // Before this the order was a, b, a. Removing the last a leaves a, b; removing the first would
  // have given b, a.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1"}));

  calls.clear();
  property.Unsubscribe(Action::Bind(&a, &Tuner::Other));  // same object, other method
  // None of these three removals matches a subscription, so both tuners must still be called.
  Tuner stranger{&calls, "c"};
  property.Unsubscribe(OnModeOf(stranger));
  property.Unsubscribe([](Mode) {});
  property.SetValue(Mode::kMobile);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:0", "b:0"}));

  calls.clear();
  property.Unsubscribe(OnModeOf(a));
  property.Unsubscribe(OnModeOf(b));
  property.SetValue(Mode::kKeyboardMouse);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ReactivePropertyTest, ALambdaIsRemovedThroughItsOwnCopy) {
  int lambdaCalls = 0;
  const Action counter = [&](Mode) { ++lambdaCalls; };
  property.Subscribe(counter);
  property.Subscribe(counter);
  property.SetValue(Mode::kMobile);
  property.Unsubscribe(counter);
  property.SetValue(Mode::kMobile);
  // Two calls while subscribed twice, then one after a single removal, make 3.
  EXPECT_EQ(lambdaCalls, 3);
}

}  // namespace

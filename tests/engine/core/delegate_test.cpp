/*
 * Checks when two delegates count as equal and how Event relies on that to remove subscribers,
 * including changes made to an event while it is being invoked. The listeners write to a shared
 * list, so both order and repetition are visible.
 */
#include "engine/core/delegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Delegate;
using engine::Event;

struct Listener {
  std::vector<std::string>* calls;
  std::string name;
  void OnValue(int v) { calls->push_back(name + ":" + std::to_string(v)); }
  void Other(int v) { calls->push_back(name + "-other:" + std::to_string(v)); }
};

void FreeHandler(int) {}

TEST(Delegate, EqualityByObjectAndMethod) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"};
  Listener b{&calls, "b"};
  using D = Delegate<void(int)>;
  EXPECT_TRUE(D::Bind(&a, &Listener::OnValue) == D::Bind(&a, &Listener::OnValue));
  EXPECT_FALSE(D::Bind(&a, &Listener::OnValue) == D::Bind(&b, &Listener::OnValue));
  EXPECT_FALSE(D::Bind(&a, &Listener::OnValue) == D::Bind(&a, &Listener::Other));
  EXPECT_TRUE(D(&FreeHandler) == D(&FreeHandler));
  const D lambda = [](int) {};
  const D copy = lambda;
  EXPECT_TRUE(lambda == copy);
  // Lambdas compare equal only through copies of one delegate; a separately made one differs even
  // with the same body.
  EXPECT_FALSE(lambda == D([](int) {}));
}

TEST(Event, CallsInSubscriptionOrderAndRemovesTheMostRecentEqual) {
  std::vector<std::string> calls;
  Listener a{&calls, "a"};
  Listener b{&calls, "b"};
  Event<int> e;
  using D = Delegate<void(int)>;
  e += D::Bind(&a, &Listener::OnValue);
  e += D::Bind(&b, &Listener::OnValue);
  e += D::Bind(&a, &Listener::OnValue);  // duplicates are kept
  e.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1", "a:1"}));

  calls.clear();
  EXPECT_TRUE(e.Unsubscribe(D::Bind(&a, &Listener::OnValue)));
  e.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:2", "b:2"}));
  // The failed removal returns false and leaves the count at 2.
  EXPECT_FALSE(e.Unsubscribe(D::Bind(&a, &Listener::Other)));
  EXPECT_EQ(e.Count(), 2u);
}

TEST(Event, UnsubscribingInsideACallTakesEffectFromTheNextCall) {
  Event<> e;
  std::vector<int> calls;
  // Declared before `first`, whose lambda captures it by reference.
  Delegate<void()> second = [&] { calls.push_back(2); };
  Delegate<void()> first = [&] {
    calls.push_back(1);
    e.Unsubscribe(first);
    e.Unsubscribe(second);
    e.Subscribe([&] { calls.push_back(3); });
  };
  e += first;
  e += second;
  e.Invoke();
  // The running call still reaches `second`, already unsubscribed, and does not reach the newly
  // added lambda. The next call sees only that lambda.
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  calls.clear();
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<int>{3}));
}

TEST(Event, AnEventMayBeClearedFromItsOwnCallback) {
  Event<> e;
  int calls = 0;
  e += [&] {
    ++calls;
    e.Clear();
  };
  e += [&] { ++calls; };
  e.Invoke();
  e.Invoke();
  // Both callbacks finish the first Invoke despite the Clear, and the second Invoke finds nobody,
  // so the total is 2.
  EXPECT_EQ(calls, 2);
}

}  // namespace

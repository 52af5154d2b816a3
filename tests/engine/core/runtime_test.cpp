#include "engine/core/runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/engine_test.h"

namespace {

class CountsInput : public engine::RuntimeSystem {
 public:
  int reads = 0;
  void ReadInput() override { ++reads; }
};

// In its first ReadInput it leaves the runtime and adds many others in its place.
class HandsOver : public engine::RuntimeSystem {
 public:
  explicit HandsOver(engine::Runtime& runtime) : _runtime(runtime) {}
  int reads = 0;
  std::vector<std::unique_ptr<CountsInput>> added;

  void ReadInput() override {
    ++reads;
    _runtime.RemoveSystem(*this);
    for (int i = 0; i < 40; ++i) {
      added.push_back(std::make_unique<CountsInput>());
      _runtime.AddSystem(*added.back());
    }
  }

 private:
  engine::Runtime& _runtime;
};

class RuntimeTest : public testing_support::EngineTest {};

TEST_F(RuntimeTest, SystemsMayLeaveAndJoinInsideAHook) {
  HandsOver first(runtime);
  CountsInput second;
  runtime.AddSystem(first);
  runtime.AddSystem(second);
  Tick(3);
  EXPECT_EQ(first.reads, 1);
  EXPECT_EQ(second.reads, 3);
  // Joined during the first frame: they run in the later ones too.
  for (const auto& added : first.added) EXPECT_GE(added->reads, 2);
  for (const auto& added : first.added) runtime.RemoveSystem(*added);
}

}  // namespace

// The counting operator new that the zero-allocation checks of this program rely on.

#include "tests/support/counting_new.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

TEST(CountingNew, CountsThisThreadsCallsApartFromTheOtherThreads) {
  const std::int64_t mine = counting_new::OnThisThread();
  const std::int64_t all = counting_new::InProcess();
  void* block = ::operator new(64);
  ::operator delete(block);
  EXPECT_EQ(counting_new::OnThisThread() - mine, 1);
  EXPECT_GE(counting_new::InProcess() - all, 1);

  const std::int64_t beforeThread = counting_new::OnThisThread();
  const std::int64_t allBeforeThread = counting_new::InProcess();
  std::int64_t theirs = 0;
  std::thread other([&theirs] {
    const std::int64_t start = counting_new::OnThisThread();
    for (int i = 0; i < 3; ++i) ::operator delete(::operator new(16));
    theirs = counting_new::OnThisThread() - start;
  });
  other.join();
  EXPECT_EQ(theirs, 3);
  EXPECT_GE(counting_new::InProcess() - allBeforeThread, 3);
  // Starting the thread may allocate here (its state); the other thread's calls do not count.
  EXPECT_LT(counting_new::OnThisThread() - beforeThread, 3);
}

}  // namespace

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "engine/core/random.h"
#include "engine/storage/prefs_store.h"
#include "tests/engine/storage/temp_folder.h"
#include "tests/support/engine_test.h"

namespace {

using engine::LogType;
using engine::PrefsStore;

constexpr int kKeys = 20;

// A game saving as fast as it can: every save writes the next generation into every key.
[[noreturn]] void SaveForever(const std::filesystem::path& file) {
  PrefsStore store(file);
  for (int generation = store.GetInt("generation") + 1;; ++generation) {
    for (int k = 0; k < kKeys; ++k) store.SetInt("k" + std::to_string(k), generation);
    store.SetString("text", std::string(static_cast<std::size_t>(generation % 700), 'x'));
    store.SetInt("generation", generation);
    store.Save();
  }
}

class CrashSafetyTest : public testing_support::EngineTest {
 protected:
  storage_testing::TempFolder folder;
};

// Killed at any moment, a save leaves the file as it was or as the save meant it: never torn,
// never half of one generation and half of another.
TEST_F(CrashSafetyTest, AGameKilledWhileSavingLeavesTheOldOrTheNewSettings) {
  const auto file = folder.Path() / "prefs.json";
  engine::Random::InitState(11);
  int lastGeneration = 0;
  int kills = 0;
  for (; kills < 120; ++kills) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) SaveForever(file);
    if (kills == 0) {
      // The first game runs until a save is on disk, so that later kills have settings to lose.
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    // Most kills land in the middle of a save: a save takes a few milliseconds (two flushes).
    std::this_thread::sleep_for(std::chrono::microseconds(engine::Random::Range(0, 6000)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself";

    log.Clear();
    const PrefsStore store(file);
    ASSERT_EQ(log.Count(LogType::kWarning), 0u) << "after kill " << kills;
    if (!store.HasKey("generation")) {
      ASSERT_EQ(lastGeneration, 0) << "the settings vanished after kill " << kills;
      continue;
    }
    const int generation = store.GetInt("generation");
    ASSERT_GE(generation, lastGeneration);
    for (int k = 0; k < kKeys; ++k) {
      ASSERT_EQ(store.GetInt("k" + std::to_string(k)), generation) << "after kill " << kills;
    }
    ASSERT_EQ(store.GetString("text").size(), static_cast<std::size_t>(generation % 700));
    lastGeneration = generation;
  }
  EXPECT_GT(lastGeneration, 0) << "no save finished in " << kills << " runs";
  for (const std::string& name : folder.Entries()) {
    EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
  }

  // What the killed saves left is removed by the next game's first save. A leftover counts as
  // earlier than a game when it was written before the game started; the runs above follow each
  // other within a clock tick, so their files are dated back instead of waiting for the clock.
  // One leftover is made here, so the check has something to remove whatever the kills left.
  storage_testing::WriteFile(folder.Path() / "prefs.json.tmp-AbCdEf", "{\"k0\": 1");
  const timespec longAgo[2] = {{946684800, 0}, {946684800, 0}};  // 2000-01-01
  for (const std::string& name : folder.Entries()) {
    if (name.rfind("prefs.json.tmp-", 0) != 0) continue;
    ASSERT_EQ(::utimensat(AT_FDCWD, (folder.Path() / name).c_str(), longAgo, 0), 0) << name;
  }
  log.Clear();
  PrefsStore next(file);
  next.SetInt("generation", lastGeneration + 1);
  next.Save();
  const std::vector<std::string> lines = log.Messages(LogType::kLog);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("prefs.json.tmp-AbCdEf") != std::string::npos;
  }));
  for (const std::string& name : folder.Entries()) {
    EXPECT_NE(name.rfind("prefs.json.tmp-", 0), 0u) << name << " was not removed";
  }
}

}  // namespace

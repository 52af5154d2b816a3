// The game's log file: a new file per run with the previous one kept beside it, a size limit that
// the file says it reached, and one warning, never more, for a file that cannot be written.
#include "engine/core/log_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/engine/storage/temp_folder.h"
#include "tests/support/engine_test.h"

namespace {

namespace fs = std::filesystem;

using engine::Debug;
using engine::LogFile;
using engine::LogType;
using storage_testing::ReadFile;
using storage_testing::TempFolder;
using storage_testing::WriteFile;

// An absolute XDG path wins; an empty or relative one falls back to .local/state under home. When
// home is not absolute either, the result is an empty path, as in the last two rows.
TEST(LogFileDefaultPath, FollowsXdgStateHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/xdg/state", "/home/u", "/xdg/state/restroom-loop/restroom-loop.log"},
      {"", "/home/u", "/home/u/.local/state/restroom-loop/restroom-loop.log"},
      {"state", "/home/u", "/home/u/.local/state/restroom-loop/restroom-loop.log"},
      {"state", "home/u", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LogFile::DefaultPath(c.xdg, c.home).string(), c.expected) << c.xdg << " | " << c.home;
  }
}

class LogFileTest : public testing_support::EngineTest {
 protected:
  // The logs folder does not exist when a test starts, so Open has to create it unless the test
  // did so first.
  fs::path Path() const { return folder.Path() / "logs" / "restroom-loop.log"; }
  TempFolder folder;
};

TEST_F(LogFileTest, ARelativeXdgStateHomeIsIgnoredWithAWarning) {
  EXPECT_EQ(LogFile::DefaultPath("state", "/home/u").string(),
            "/home/u/.local/state/restroom-loop/restroom-loop.log");
  EXPECT_EQ(log.Messages(LogType::kWarning),
            std::vector<std::string>{
                "Log: XDG_STATE_HOME is not an absolute path (\"state\"); ignored."});
}

// Plain messages get no prefix, warnings and errors get one, and the color tags are stripped. The
// single warning counted at the end is the test's own, so opening, writing and closing added none.
TEST_F(LogFileTest, WritesEveryLevelAsPlainLinesInItsOwnNewFolder) {
  LogFile file;
  ASSERT_TRUE(file.Open(Path()));
  Debug::Log("OrvikPlayerRotation Constructor");
  Debug::LogWarning("<color=red>red</color> warning");
  Debug::LogError("an error");
  file.Close();
  Debug::Log("after closing");
  EXPECT_EQ(ReadFile(Path()),
            "OrvikPlayerRotation Constructor\n[warning] red warning\n[error] an error\n");
  EXPECT_EQ(log.Count(LogType::kWarning), 1u);
}

// Each LogFile is destroyed at the end of its loop pass, before the next Open. The third Open
// moves "second run" to the .1 name, replacing "first run", so two files remain however many runs
// there are.
TEST_F(LogFileTest, EachRunStartsANewFileAndKeepsThePreviousOne) {
  for (const char* run : {"first", "second", "third"}) {
    LogFile file;
    ASSERT_TRUE(file.Open(Path()));
    Debug::Log(std::string(run) + " run");
  }
  EXPECT_EQ(ReadFile(Path()), "third run\n");
  EXPECT_EQ(ReadFile(LogFile::PreviousPath(Path())), "second run\n");
  EXPECT_EQ(folder.Entries(Path().parent_path()),
            (std::vector<std::string>{"restroom-loop.log", "restroom-loop.log.1"}));
}

// The hundred lines would take 790 bytes (10 of 7 bytes and 90 of 8), well over 300, so the file
// closes itself during the loop. The closing notice counts towards the limit too, so room for it
// must be left before the last ordinary line is written.
TEST_F(LogFileTest, AFileStopsAtItsLimitAndSaysSo) {
  constexpr std::uintmax_t kLimit = 300;
  LogFile file;
  ASSERT_TRUE(file.Open(Path(), kLimit));
  for (int line = 0; line < 100; ++line) Debug::Log("line " + std::to_string(line));
  EXPECT_FALSE(file.IsOpen());
  const std::string text = ReadFile(Path());
  EXPECT_LE(text.size(), kLimit);
  EXPECT_EQ(text.rfind("line 0\nline 1\n", 0), 0u) << text;
  EXPECT_TRUE(text.ends_with(
      "\n[warning] Log: this file reached its size limit; the rest of the run is not kept in "
      "it.\n"))
      << text;
  EXPECT_EQ(text.find("line 99"), std::string::npos);
  // Only the file says so; the terminal is not told about a long run.
  EXPECT_EQ(log.Count(LogType::kWarning), 0u);
}

// The limit given to Open also applies to the file it sets aside: 5000 bytes left by an earlier
// run become 1000 under the .1 name.
TEST_F(LogFileTest, APreviousFileOverTheLimitIsCutToIt) {
  fs::create_directories(Path().parent_path());
  WriteFile(Path(), std::string(5000, 'x'));
  LogFile file;
  ASSERT_TRUE(file.Open(Path(), 1000));
  EXPECT_EQ(fs::file_size(LogFile::PreviousPath(Path())), 1000u);
}

struct UnwritableCase {
  const char* name;
  // The file to open, given the test's folder (after it has been prepared).
  fs::path (*prepare)(const fs::path& folder);
  // Compared as a prefix only, because the full warning can contain the temporary folder's path,
  // which the table cannot know.
  const char* warningStart;
};

// The parent exists but is a regular file, so no folder can be made there; the exists check in the
// test still passes and the case is not skipped.
fs::path UnderAFile(const fs::path& folder) {
  WriteFile(folder / "plain", "not a folder");
  return folder / "plain" / "restroom-loop.log";
}

// The log path is itself a folder, and the entry inside keeps it from being removed as an empty
// one.
fs::path AFolder(const fs::path& folder) {
  fs::create_directories(folder / "restroom-loop.log" / "inside");
  return folder / "restroom-loop.log";
}

// On Linux this device opens normally and fails each write with "no space left", so the failure
// comes after opening rather than during it.
fs::path AFullDisk(const fs::path&) {
  return "/dev/full";
}

class UnwritableLogFile : public LogFileTest,
                          public ::testing::WithParamInterface<UnwritableCase> {};

TEST_P(UnwritableLogFile, CostsOneWarningAndTheRunGoesOn) {
  const fs::path path = GetParam().prepare(folder.Path());
  // Matters for the /dev/full row, whose parent folder is not created by the test and may be
  // absent on some systems.
  if (!fs::exists(path.parent_path())) GTEST_SKIP() << path.parent_path() << " is missing here";
  LogFile file;
  // The result is not asserted, since a full disk may show only at the first write; IsOpen is
  // checked after the five lines instead.
  file.Open(path);
  for (int line = 0; line < 5; ++line) Debug::Log("line " + std::to_string(line));
  EXPECT_FALSE(file.IsOpen());
  const std::vector<std::string> warnings = log.Messages(LogType::kWarning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0].rfind(GetParam().warningStart, 0), 0u) << warnings[0];
  EXPECT_TRUE(warnings[0].ends_with("; the game goes on without its log file.")) << warnings[0];
  // All five messages still reach the other log sink, so losing the file costs no output
  // elsewhere.
  EXPECT_EQ(log.Messages(LogType::kLog).size(), 5u);
}

// The name field becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, UnwritableLogFile,
    ::testing::Values(UnwritableCase{"UnderAFile", UnderAFile, "Log: cannot create the folder "},
                      UnwritableCase{"AFolder", AFolder, "Log: cannot write "},
                      UnwritableCase{"AFullDisk", AFullDisk,
                                     "Log: writing /dev/full failed (No space left on device)"}),
    [](const ::testing::TestParamInfo<UnwritableCase>& info) { return info.param.name; });

}  // namespace

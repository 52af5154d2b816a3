/*
 * Tests the settings store against real files: values of three types are set, saved as JSON and
 * read back by a fresh store. A store loads its file when constructed, keeps changes in memory
 * until Save, and then replaces the file as a whole. The tests cover exact round trips, damaged
 * and odd input, saves that fail or are interrupted, and several stores sharing one file under a
 * folder lock. Warnings and errors are counted through the captured log, so tests that try several
 * inputs clear it between them.
 */
#include "engine/storage/prefs_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/random.h"
#include "tests/engine/storage/temp_folder.h"
#include "tests/support/engine_test.h"

namespace {

using engine::LogType;
using engine::PrefsStore;
using storage_testing::ReadFile;
using storage_testing::WriteFile;

// Googletest builds a new fixture for each test, so each one starts with its own empty folder.
class PrefsStoreTest : public testing_support::EngineTest {
 protected:
  // Names the file without creating it; it appears with the first save or WriteFile.
  std::filesystem::path File() const { return folder.Path() / "prefs.json"; }

  storage_testing::TempFolder folder;
};

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST_F(PrefsStoreTest, ANewStoreReadsBackEveryValueExactly) {
  const std::vector<std::pair<std::string, int>> ints = {
      {"zero", 0}, {"min", std::numeric_limits<int>::min()}, {"max", 2147483647}, {"neg", -7}};
  // These are the values that text formats tend to lose: a negative zero, the smallest denormal,
  // the largest float, and infinities, for which JSON has no number. 2.0 must also come back as a
  // float and not as an int.
  const std::vector<std::pair<std::string, float>> floats = {
      {"sensivitySliderSensivitySetup", 6.5f},
      {"tenth", 0.1f},
      {"negZero", -0.0f},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"largest", std::numeric_limits<float>::max()},
      {"inf", kInf},
      {"minusInf", -kInf},
      {"whole", 2.0f}};
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"clé ✓ \"quoted\"", "ligne 1\nligne 2\t\\"}, {"", "empty key"}, {"emptyValue", ""}};
  {
    PrefsStore writer(File());
    for (const auto& [k, v] : ints) writer.SetInt(k, v);
    for (const auto& [k, v] : floats) writer.SetFloat(k, v);
    for (const auto& [k, v] : strings) writer.SetString(k, v);
    // Kept out of the list because a NaN is only required to come back as some NaN, not with the
    // same bits.
    writer.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(writer.Save());
  }
  const PrefsStore reader(File());
  for (const auto& [k, v] : ints) {
    ASSERT_NE(reader.Find<int>(k), nullptr) << k;
    EXPECT_EQ(*reader.Find<int>(k), v) << k;
  }
  for (const auto& [k, v] : floats) {
    ASSERT_NE(reader.Find<float>(k), nullptr) << k;
    // Comparing bits tells -0.0 from 0.0, which a comparison with == would not.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*reader.Find<float>(k)), std::bit_cast<std::uint32_t>(v))
        << k;
  }
  // The fallback text tells a stored empty string from a key that was lost.
  for (const auto& [k, v] : strings) EXPECT_EQ(reader.GetString(k, "missing"), v) << k;
  EXPECT_TRUE(std::isnan(reader.GetFloat("nan")));
  EXPECT_EQ(log.Count(LogType::kWarning), 0u);
}

TEST_F(PrefsStoreTest, RandomFloatsRoundTripBitForBit) {
  // A fixed seed gives the same floats on each run, so a failure can be repeated.
  engine::Random::InitState(7);
  std::vector<float> values;
  while (values.size() < 3000) {
    // Taking random bits as a float spreads the values over all exponents, denormals included. NaN
    // and the infinities share the one exponent of all ones, about 1 in 256 draws, and are drawn
    // again.
    const float f = std::bit_cast<float>(engine::Random::NextUInt());
    if (std::isfinite(f)) values.push_back(f);
  }
  {
    PrefsStore writer(File());
    for (std::size_t i = 0; i < values.size(); ++i) writer.SetFloat(std::to_string(i), values[i]);
    ASSERT_TRUE(writer.Save());
  }
  const PrefsStore reader(File());
  for (std::size_t i = 0; i < values.size(); ++i) {
    const float* read = reader.Find<float>(std::to_string(i));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(*read), std::bit_cast<std::uint32_t>(values[i]))
        << values[i];
  }
}

TEST_F(PrefsStoreTest, TheFileIsPlainJsonWithShortNumbers) {
  PrefsStore store(File());
  store.SetFloat("tenth", 0.1f);
  store.SetFloat("whole", 2.0f);
  store.SetInt("count", 3);
  store.SetString("name", "Zindel");
  ASSERT_TRUE(store.Save());
  const std::string text = ReadFile(File());
  // 0.1f is written with the fewest digits that give the same float back, not as 0.10000000149.
  EXPECT_NE(text.find("\"tenth\": 0.1,\n"), std::string::npos) << text;
  // A whole float keeps its ".0". There is no comma because "whole" is the last key of its
  // section.
  EXPECT_NE(text.find("\"whole\": 2.0\n"), std::string::npos) << text;
  EXPECT_EQ(nlohmann::json::parse(text),
            nlohmann::json::parse(R"({"floats": {"tenth": 0.1, "whole": 2.0},
                                      "ints": {"count": 3}, "strings": {"name": "Zindel"}})"));
}

TEST_F(PrefsStoreTest, AKeyHoldsOneTypeAtATime) {
  PrefsStore store(File());
  store.SetInt("k", 4);
  // Setting a key under another type drops the earlier value, so the int lookups below find
  // nothing and return their fallback.
  store.SetFloat("k", 1.25f);
  EXPECT_EQ(store.Find<int>("k"), nullptr);
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetFloat("k"), 1.25f);
  store.SetString("k", "text");
  EXPECT_EQ(store.GetFloat("k", -1.0f), -1.0f);
  ASSERT_TRUE(store.Save());
  // A fresh store shows that the older types were not left behind in the file either.
  const PrefsStore reader(File());
  EXPECT_EQ(reader.GetString("k"), "text");
  EXPECT_EQ(reader.Find<float>("k"), nullptr);
  EXPECT_EQ(reader.Find<int>("k"), nullptr);
}

TEST_F(PrefsStoreTest, DeletionsAreSaved) {
  PrefsStore store(File());
  store.SetInt("keep", 1);
  store.SetInt("drop", 2);
  store.DeleteKey("drop");
  // Deleting an unknown key is allowed and does nothing.
  store.DeleteKey("never there");
  EXPECT_FALSE(store.HasKey("drop"));
  ASSERT_TRUE(store.Save());
  {
    PrefsStore reader(File());
    EXPECT_TRUE(reader.HasKey("keep"));
    EXPECT_FALSE(reader.HasKey("drop"));
    reader.DeleteAll();
    ASSERT_TRUE(reader.Save());
  }
  // The empty state was saved too: a key that DeleteAll removed does not come back from the file.
  EXPECT_FALSE(PrefsStore(File()).HasKey("keep"));
}

TEST_F(PrefsStoreTest, AMissingFolderIsCreatedOnTheFirstSave) {
  const auto file = folder.Path() / "a" / "b" / "prefs.json";
  PrefsStore store(file);
  // Opening a store for reading must not create folders; that is left to Save.
  EXPECT_FALSE(std::filesystem::exists(file));
  store.SetInt("x", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PrefsStore(file).GetInt("x"), 1);
  // Listing the folder also shows that the save left no temporary file behind.
  EXPECT_EQ(folder.Entries(file.parent_path()), std::vector<std::string>{"prefs.json"});
}

TEST_F(PrefsStoreTest, AStoreWithoutAFileSavesNothing) {
  PrefsStore store;
  store.SetInt("x", 1);
  // With no file to write to, Save counts as a success, so callers need no special case.
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(store.GetInt("x"), 1);
  EXPECT_TRUE(folder.Entries().empty());
}

TEST_F(PrefsStoreTest, ACorruptFileIsMovedAsideAndTheStoreStartsEmpty) {
  // The last entry is the closest miss: kMaxDepth arrays inside the outer object make kMaxDepth +
  // 1 levels, one more than allowed. Each text makes the whole file corrupt, unlike a single entry
  // of the wrong type, which is merely skipped.
  const std::vector<std::string> corrupt = {
      "{\"ints\": {\"a\": 1",                   // cut short, as by a crashed non-atomic writer
      "",                                       // empty
      "[1, 2]",                                 // not an object
      "{\"ints\": 5, \"floats\": {\"f\": 1}}",  // a section that is not an object
      "\xff\xfe{}",                             // not UTF-8, outside any string
      "6e381",                                  // a number too large for any type
      "{\"floats\": {\"v\": 1e400}}",
      "{\"ints\": {\"a\": -1e400}}",
      // Nested far deeper than any reader's stack allows.
      "{\"extra\": " + std::string(150000, '[') + std::string(150000, ']') + "}",
      "{\"extra\": " + std::string(PrefsStore::kMaxDepth, '[') +
          std::string(PrefsStore::kMaxDepth, ']') + "}",
  };
  for (const std::string& text : corrupt) {
    // Cut to 40 bytes because the deeply nested texts are hundreds of thousands of characters
    // long.
    SCOPED_TRACE(text.substr(0, 40));
    storage_testing::TempFolder own;
    const auto file = own.Path() / "prefs.json";
    WriteFile(file, text);
    log.Clear();

    PrefsStore store(file);
    EXPECT_FALSE(store.HasKey("a"));
    // The fourth text holds a readable "f", yet nothing is taken from a file that counts as
    // corrupt.
    EXPECT_FALSE(store.HasKey("f"));
    EXPECT_EQ(log.Count(LogType::kWarning), 1u);
    const std::vector<std::string> entries = own.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].rfind("prefs.json.corrupt-", 0), 0u) << entries[0];
    // The original is renamed and not rewritten, so its bytes can still be recovered by hand.
    EXPECT_EQ(ReadFile(own.Path() / entries[0]), text);

    store.SetInt("a", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PrefsStore(file).GetInt("a"), 2);
    // A later save must leave the set-aside copy alone.
    EXPECT_EQ(ReadFile(own.Path() / entries[0]), text);
  }
}

TEST_F(PrefsStoreTest, TwoCorruptFilesInARowAreBothKept) {
  WriteFile(File(), "first");
  PrefsStore first(File());
  // The second bad file follows at once, so the name it is moved to has to differ from the first
  // even when both are made within the same moment.
  WriteFile(File(), "second");
  PrefsStore second(File());
  const std::vector<std::string> entries = folder.Entries();
  ASSERT_EQ(entries.size(), 2u);
  std::vector<std::string> kept = {ReadFile(folder.Path() / entries[0]),
                                   ReadFile(folder.Path() / entries[1])};
  // The order of the entries depends on their suffixes, so the contents are sorted before they are
  // compared.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PrefsStoreTest, WrongTypedEntriesAreSkippedButWrittenBack) {
  WriteFile(File(), R"({
    "ints": {"good": 1, "word": "x", "big": 3000000000, "fraction": 1.5, "both": 9},
    "floats": {"g": 2, "text": "abc", "both": 1.5},
    "strings": {"ok": "t", "number": 5},
    "extra": {"anything": [1, 2]}
  })");
  PrefsStore store(File());
  EXPECT_EQ(store.GetInt("good"), 1);
  EXPECT_EQ(store.GetFloat("g"), 2.0f);
  EXPECT_EQ(store.GetString("ok"), "t");
  // "both" is read from the first section in file order ("floats"); the ints copy is skipped.
  EXPECT_EQ(store.GetFloat("both"), 1.5f);
  for (const char* key : {"word", "big", "fraction", "text", "number", "anything", "extra"}) {
    EXPECT_FALSE(store.HasKey(key)) << key;
  }
  // Four from "ints" (word, big, fraction, both), one from "floats" (text), one from "strings"
  // (number), and one for the unknown section "extra" as a whole.
  EXPECT_EQ(log.Count(LogType::kWarning), 7u);

  store.SetInt("word", 3);  // the game's own value replaces the unreadable one
  store.SetInt("added", 4);
  ASSERT_TRUE(store.Save());
  // Everything the store could not use is still there: "big" is too large for an int but keeps its
  // digits, and both copies of "both" remain. Only "word" and "added" differ from what was loaded.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(File())), nlohmann::json::parse(R"({
    "ints": {"good": 1, "word": 3, "big": 3000000000, "fraction": 1.5, "both": 9, "added": 4},
    "floats": {"g": 2.0, "text": "abc", "both": 1.5},
    "strings": {"ok": "t", "number": 5},
    "extra": {"anything": [1, 2]}
  })"));
}

TEST_F(PrefsStoreTest, DeletingAKeyAlsoDropsItsUnreadableEntry) {
  WriteFile(File(), R"({"ints": {"word": "x", "good": 1}})");
  PrefsStore store(File());
  store.DeleteKey("word");
  ASSERT_TRUE(store.Save());
  // All three sections are written even when they are empty.
  EXPECT_EQ(nlohmann::json::parse(ReadFile(File())),
            nlohmann::json::parse(R"({"ints": {"good": 1}, "floats": {}, "strings": {}})"));
}

// Each case leaves the store unable to write its file.
struct FailingSave {
  const char* name;
  // Only file permissions stop this save, and they do not stop root.
  bool permissionsOnly;
  // Prepares the folder and returns the file to save to.
  std::filesystem::path (*prepare)(const std::filesystem::path& folder);
};

const FailingSave kFailingSaves[] = {
    {"read-only folder", true,
     [](const std::filesystem::path& folder) {
       const auto file = folder / "ro" / "prefs.json";
       // The old file has to be written before the folder loses its write permission.
       std::filesystem::create_directory(folder / "ro");
       WriteFile(file, R"({"ints": {"lives": 3}})");
       ::chmod((folder / "ro").c_str(), 0555);
       return file;
     }},
    {"folder path is a file", false,
     [](const std::filesystem::path& folder) {
       WriteFile(folder / "plain", "not a folder");
       return folder / "plain" / "prefs.json";
     }},
    {"file path is a folder", false,
     [](const std::filesystem::path& folder) {
       const auto file = folder / "prefs.json";
       // The inner folder keeps the target from being empty, so it cannot simply be removed to
       // make room.
       std::filesystem::create_directories(file / "inside");
       return file;
     }},
};

// The part of a failed save seen from inside the process that tried it.
bool SaveFailsAndKeepsTheValue(const std::filesystem::path& file, const engine::LogCapture& log) {
  PrefsStore store(file);
  store.SetInt("lives", 5);
  // The order matters: && runs Save first, and the log is counted only after it has failed. The
  // caller has to clear the log beforehand, since exactly one error is expected. The result is a
  // bool because a failed expectation inside a forked child would not reach the parent's test
  // report.
  return !store.Save() && log.Count(LogType::kError) == 1u && store.GetInt("lives") == 5;
}

// Differs from 0 and 1, which the child uses for the result of the body.
constexpr int kCannotDropPrivileges = 100;

// Root writes into a read-only folder all the same, so a root run tries the save from a child
// process running as the unprivileged "nobody". Returns the child's exit code.
int ExitCodeOfUnprivilegedChild(const std::function<bool()>& body) {
  const pid_t pid = ::fork();
  // The child leaves through _exit, so it runs none of the destructors or exit handlers it copied
  // from the parent.
  if (pid == 0) {
    constexpr uid_t kNobody = 65534;
    // The group has to change first: once the user is no longer root, the process may not change
    // its group.
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(kCannotDropPrivileges);
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  // -1 stands for a fork or wait that failed, or a child ended by a signal; WEXITSTATUS has a
  // meaning only after a normal exit.
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST_F(PrefsStoreTest, AFailedSaveLogsAnErrorKeepsTheValuesAndTheOldFile) {
  bool unprivilegedCaseSkipped = false;
  for (const FailingSave& c : kFailingSaves) {
    SCOPED_TRACE(c.name);
    storage_testing::TempFolder own;
    const auto file = c.prepare(own.Path());
    // True just for the read-only folder case. In the others there is no regular file at the path,
    // so there is no old content to compare.
    const bool hadFile = std::filesystem::is_regular_file(file);
    const std::string before = hadFile ? ReadFile(file) : "";
    // In the "plain" case the parent is a file and cannot be listed.
    const bool folderExists = std::filesystem::is_directory(file.parent_path());
    const std::vector<std::string> entriesBefore =
        folderExists ? own.Entries(file.parent_path()) : std::vector<std::string>{};
    log.Clear();

    if (c.permissionsOnly && ::geteuid() == 0) {
      ::chmod(own.Path().c_str(), 0755);  // mkdtemp's 0700 would shut the child out entirely
      const int code =
          ExitCodeOfUnprivilegedChild([&] { return SaveFailsAndKeepsTheValue(file, log); });
      // The skip is only noted here, so that the remaining cases still run; it is reported after
      // the loop.
      unprivilegedCaseSkipped = code == kCannotDropPrivileges;
      if (!unprivilegedCaseSkipped) {
        EXPECT_EQ(code, 0) << "the save did not fail cleanly as an unprivileged user";
      }
    } else {
      EXPECT_TRUE(SaveFailsAndKeepsTheValue(file, log));
    }
    if (hadFile) {
      EXPECT_EQ(ReadFile(file), before);
      // The failed save tried to write 5, so a 3 shows that the old file still loads with its old
      // value.
      EXPECT_EQ(PrefsStore(file).GetInt("lives"), 3);
    }
    if (folderExists) {
      EXPECT_EQ(own.Entries(file.parent_path()), entriesBefore) << "a temporary file was left";
    }
  }
  if (unprivilegedCaseSkipped) GTEST_SKIP() << "running as root without a way to drop privileges";
}

TEST_F(PrefsStoreTest, ASaveInterruptedBeforeTheRenameLeavesTheOldFileValid) {
  {
    PrefsStore first(File());
    first.SetInt("lives", 3);
    first.SetString("name", "old");
    ASSERT_TRUE(first.Save());
  }
  const std::string before = ReadFile(File());

  PrefsStore store(File());
  store.SetInt("lives", 5);
  store.DeleteKey("name");
  std::filesystem::path temporary;
  // The hook runs once the temporary file is written and before it takes the place of the old one.
  // Returning false stops the save there, much as a crash at that moment would. The path is kept
  // so that the temporary file can be inspected.
  store.SetBeforeReplaceHook([&](const std::filesystem::path& t) {
    temporary = t;
    return false;
  });
  EXPECT_FALSE(store.Save());
  EXPECT_EQ(log.Count(LogType::kError), 1u);

  // The new contents were complete on disk next to the untouched old file.
  EXPECT_EQ(temporary.parent_path(), folder.Path());
  // The temporary file is opened as a store of its own, which shows that it was complete before
  // the replacement.
  EXPECT_EQ(PrefsStore(temporary).GetInt("lives"), 5);
  EXPECT_EQ(ReadFile(File()), before);
  const PrefsStore afterCrash(File());
  EXPECT_EQ(afterCrash.GetInt("lives"), 3);
  EXPECT_EQ(afterCrash.GetString("name"), "old");
  EXPECT_EQ(log.Count(LogType::kWarning), 0u);

  store.SetBeforeReplaceHook(nullptr);
  // The failed save kept both pending changes, the new value and the deletion, so the retry writes
  // them without their being set again.
  ASSERT_TRUE(store.Save());
  const PrefsStore afterRetry(File());
  EXPECT_EQ(afterRetry.GetInt("lives"), 5);
  EXPECT_FALSE(afterRetry.HasKey("name"));
}

TEST_F(PrefsStoreTest, NestingUpToTheBoundIsKept) {
  // The outer object is one level, so kMaxDepth - 1 arrays inside it reach the limit exactly.
  const std::string nested =
      std::string(PrefsStore::kMaxDepth - 1, '[') + std::string(PrefsStore::kMaxDepth - 1, ']');
  WriteFile(File(), "{\"extra\": " + nested + ", \"ints\": {\"a\": 1}}");
  PrefsStore store(File());
  EXPECT_EQ(store.GetInt("a"), 1);
  store.SetInt("b", 2);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(nlohmann::json::parse(ReadFile(File()))["extra"], nlohmann::json::parse(nested));
}

TEST_F(PrefsStoreTest, UnknownNestedEntriesAreWrittenBackCompactly) {
  // Indenting every level would make these deep entries many times their size.
  std::string deep;
  for (int i = 0; i < 200; ++i) {
    if (i > 0) deep += ",";
    // Under "ints" each piece sits inside four levels: the outer object, "ints", "k" and the array
    // "x". With kMaxDepth - 4 brackets of its own, it just reaches the limit.
    deep += std::string(PrefsStore::kMaxDepth - 4, '[') + "1" +
            std::string(PrefsStore::kMaxDepth - 4, ']');
  }
  const std::string text =
      "{\"extra\": [" + deep + "], \"ints\": {\"k\": {\"x\": [" + deep + "]}}}";
  WriteFile(File(), text);
  PrefsStore store(File());
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Save());
  const std::string saved = ReadFile(File());
  // The 200 spare bytes leave room for the new entry and the indentation of the upper levels, but
  // not for line breaks inside 400 deep pieces.
  EXPECT_LT(saved.size(), text.size() + 200);
  const auto json = nlohmann::json::parse(saved);
  EXPECT_EQ(json.at("extra"), nlohmann::json::parse("[" + deep + "]"));
  EXPECT_EQ(json.at("ints").at("a"), 1);
}

TEST_F(PrefsStoreTest, KeysThatAreNotUtf8AreRefusedAtSet) {
  PrefsStore store(File());
  store.SetInt("caf\xe9", 1);          // Latin-1, not UTF-8
  store.SetInt("caf\xef\xbf\xbd", 2);  // what the stray byte would have become
  // 0xC3 opens a two-byte UTF-8 sequence that never gets its second byte.
  store.SetString("half \xc3", "x");
  // Two refusals. The middle key is valid UTF-8, the replacement character U+FFFD, and is stored.
  EXPECT_EQ(log.Count(LogType::kWarning), 2u);
  EXPECT_FALSE(store.HasKey("caf\xe9"));
  EXPECT_FALSE(store.HasKey("half \xc3"));
  ASSERT_TRUE(store.Save());
  const PrefsStore reader(File());
  // Had the stray byte been replaced instead of refused, the first key would have collided with
  // this one.
  EXPECT_EQ(reader.GetInt("caf\xef\xbf\xbd"), 2);
}

TEST_F(PrefsStoreTest, LoadedEntriesThatAreNotUtf8AreKeptByteForByte) {
  // Latin-1 keys and text next to ordinary entries, and text in the private-use block that the
  // reader would otherwise carry stray bytes in (as UTF-8 and as an escape).
  const std::string oddInt = "\"caf\xe9\": 7";
  // Stray bytes in a member name, in a nested string and in a nested key, next to an ordinary
  // escape that must also come back as it was written.
  const std::string oddMember = "\"extra\xfe\": [\"\xc3\",{\"k\xff\":\"\\n\"}]";
  WriteFile(File(), "{\n  " + oddMember + ",\n  \"ints\": {\"a\": 1, " + oddInt +
                        "},\n  \"strings\": {\"latin\": \"ol\xe9\", \"private\": "
                        "\"\xf4\x8f\xbe\x80\", \"escaped\": \"\\udbff\\udf81\"}\n}\n");
  PrefsStore store(File());
  // The file was not moved aside: stray bytes inside strings do not make it corrupt, whereas bytes
  // outside any string do.
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"prefs.json"});
  EXPECT_EQ(store.GetInt("a"), 1);
  EXPECT_EQ(store.GetString("latin"), "ol\xe9");
  EXPECT_EQ(store.GetString("private"), "\xf4\x8f\xbe\x80");  // U+10FF80
  EXPECT_EQ(store.GetString("escaped"), "\xf4\x8f\xbe\x81");  // U+10FF81
  const std::vector<std::string> warnings = log.Messages(LogType::kWarning);
  // One for the unknown member and one for the odd key in "ints". The Latin-1 text under "latin"
  // is a value and loads without a warning.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[1].find("\"caf\\xe9\" in \"ints\" is not valid UTF-8"), std::string::npos)
      << warnings[1];

  store.SetInt("b", 2);
  ASSERT_TRUE(store.Save());
  const std::string saved = ReadFile(File());
  // The saved text is searched as raw bytes, because a JSON parser would reject the stray ones.
  EXPECT_NE(saved.find(oddInt), std::string::npos) << saved;
  EXPECT_NE(saved.find(oddMember), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"latin\": \"ol\xe9\""), std::string::npos) << saved;
  // Loading the store's own output again shows that nothing shifts on a second pass, neither the
  // stray bytes nor the private-use characters.
  const PrefsStore again(File());
  EXPECT_EQ(again.GetInt("a"), 1);
  EXPECT_EQ(again.GetInt("b"), 2);
  EXPECT_EQ(again.GetString("latin"), "ol\xe9");
  EXPECT_EQ(again.GetString("private"), "\xf4\x8f\xbe\x80");
  EXPECT_EQ(again.GetString("escaped"), "\xf4\x8f\xbe\x81");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"prefs.json"});
}

TEST_F(PrefsStoreTest, TextThatIsNotUtf8ComesBackAsTheSameBytes) {
  PrefsStore store(File());
  // Unlike keys, text values may hold any bytes, here a Latin-1 letter and a cut-off sequence at
  // the very end.
  store.SetString("name", "ol\xe9 \xc3");
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PrefsStore(File()).GetString("name"), "ol\xe9 \xc3");
  EXPECT_EQ(log.Count(LogType::kWarning), 0u);
}

TEST_F(PrefsStoreTest, OutsideTextInWarningsIsEscaped) {
  // The file spells the control characters as JSON escapes, so the loaded key holds a real escape
  // and a real bell character, which would act on a terminal showing the log.
  WriteFile(File(), "{\"ints\": {\"\\u001b]0;owned\\u0007<b>\": \"x\"}, \"<color=red>\": 1}");
  PrefsStore store(File());
  const std::vector<std::string> warnings = log.Messages(LogType::kWarning);
  ASSERT_EQ(warnings.size(), 2u);
  for (const std::string& w : warnings) {
    EXPECT_EQ(w.find('\x1b'), std::string::npos) << w;
    EXPECT_EQ(w.find('\x07'), std::string::npos) << w;
    EXPECT_EQ(w.find('<'), std::string::npos) << w;
  }
  // The warning for the top-level member comes first and the one for the "ints" entry second, the
  // reverse of their order in the file. Of the two angle brackets only "<" is escaped.
  EXPECT_NE(warnings[1].find("\"\\x1b]0;owned\\x07\\x3cb>\" in \"ints\""), std::string::npos)
      << warnings[1];
  EXPECT_NE(warnings[0].find("\"\\x3ccolor=red>\""), std::string::npos) << warnings[0];
}

TEST_F(PrefsStoreTest, ASymbolicLinkIsSavedThroughAndKept) {
  const auto real = folder.Path() / "real" / "settings.json";
  std::filesystem::create_directory(real.parent_path());
  WriteFile(real, R"({"ints": {"old": 1}})");
  // The target is relative to the folder that holds the link.
  std::filesystem::create_symlink("real/settings.json", File());
  PrefsStore store(File());
  EXPECT_EQ(store.GetInt("old"), 1);
  store.SetInt("new", 2);
  ASSERT_TRUE(store.Save());
  // Renaming a new file over the link itself would have turned it into a regular file and left the
  // real settings stale.
  EXPECT_TRUE(std::filesystem::is_symlink(File()));
  EXPECT_EQ(PrefsStore(real).GetInt("new"), 2);
  EXPECT_EQ(PrefsStore(File()).GetInt("old"), 1);
  EXPECT_EQ(folder.Entries(real.parent_path()), std::vector<std::string>{"settings.json"});
}

TEST_F(PrefsStoreTest, AFifoOrAFolderIsNeverReplaced) {
  // Opening a FIFO for reading normally blocks until a writer appears, so the store has to
  // recognise it before it tries to read, or the test would hang here.
  ASSERT_EQ(::mkfifo(File().c_str(), 0600), 0);
  const auto link = folder.Path() / "link.json";
  std::filesystem::create_symlink(File(), link);
  // The link is tried as well, because saving follows links and would otherwise reach the FIFO
  // that way.
  for (const auto& path : {File(), link}) {
    SCOPED_TRACE(path.string());
    log.Clear();
    PrefsStore store(path);
    store.SetInt("a", 1);
    EXPECT_FALSE(store.Save());
    ASSERT_EQ(log.Count(LogType::kError), 1u);
    EXPECT_NE(log.Messages(LogType::kError)[0].find("a FIFO"), std::string::npos)
        << log.Messages(LogType::kError)[0];
    EXPECT_EQ(store.GetInt("a"), 1);
  }
  EXPECT_EQ(std::filesystem::status(File()).type(), std::filesystem::file_type::fifo);
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"link.json", "prefs.json"}));
}

TEST_F(PrefsStoreTest, TwoGamesSavingKeepEachOthersSettings) {
  {
    PrefsStore first(File());
    first.SetInt("shared", 1);
    first.SetInt("doomed", 1);
    ASSERT_TRUE(first.Save());
  }
  PrefsStore a(File());
  // Both stores load the same two keys before either one saves, so each then holds a view that the
  // other makes out of date.
  PrefsStore b(File());
  a.SetInt("fromA", 1);
  a.SetInt("shared", 2);
  a.DeleteKey("doomed");
  ASSERT_TRUE(a.Save());
  b.SetFloat("fromB", 0.5f);
  ASSERT_TRUE(b.Save());
  // b now sees what a saved.
  EXPECT_EQ(b.GetInt("fromA"), 1);
  // b had loaded "doomed" but never changed it, so its save does not bring it back. A save applies
  // the store's own changes to what the file holds now.
  EXPECT_FALSE(b.HasKey("doomed"));
  // a has not seen "fromB" at this point; the reader below shows that a's save kept it.
  a.SetString("later", "x");
  ASSERT_TRUE(a.Save());

  const PrefsStore reader(File());
  EXPECT_EQ(reader.GetInt("fromA"), 1);
  EXPECT_EQ(reader.GetInt("shared"), 2);
  EXPECT_EQ(reader.GetFloat("fromB"), 0.5f);
  EXPECT_EQ(reader.GetString("later"), "x");
  EXPECT_FALSE(reader.HasKey("doomed"));

  // DeleteAll is this game clearing the file.
  b.DeleteAll();
  // Set after DeleteAll, so it belongs to the new contents and is not cleared with the rest.
  b.SetInt("only", 1);
  ASSERT_TRUE(b.Save());
  const PrefsStore cleared(File());
  EXPECT_EQ(cleared.GetInt("only"), 1);
  EXPECT_FALSE(cleared.HasKey("fromA"));
  // b never saw "later", which a saved after b's last save. Clearing covers the file as it is, not
  // just the keys b knew of.
  EXPECT_FALSE(cleared.HasKey("later"));
}

// Waits, with inotify, until something opens the folder itself.
bool WaitUntilTheFolderIsOpened(int watch) {
  // The events are read in place through a cast, so the buffer needs the alignment of
  // inotify_event.
  alignas(inotify_event) char buffer[4096];
  for (;;) {
    // Ten seconds: a hang, not a wait the test relies on.
    pollfd ready{watch, POLLIN, 0};
    // 0 means that the time ran out and -1 an error; either way the caller's expectation fails
    // instead of the test hanging.
    if (::poll(&ready, 1, 10000) <= 0) return false;
    const ssize_t n = ::read(watch, buffer, sizeof buffer);
    for (char* at = buffer; n > 0 && at < buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      // Events about entries inside the folder carry a name; a length of 0 means the folder itself
      // was opened.
      if ((event->mask & IN_OPEN) && event->len == 0) return true;
      // Events vary in size: the fixed header is followed by len bytes of name, padding included.
      at += sizeof(inotify_event) + event->len;
    }
  }
}

// While another game holds the lock, the save waits; once it lets go, the save goes on.
TEST_F(PrefsStoreTest, ASaveWaitsForAnotherGamesLockOnTheFolder) {
  // flock ties a lock to one opening of the folder, so a lock taken here blocks the store's own
  // opening even within the same process, and the test can play the other game.
  const int fd = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  PrefsStore store(File());
  store.SetInt("a", 1);
  // The watch starts after the test's own open and the store's construction, so neither can be
  // mistaken for the save, and before the thread starts, so the save's open cannot be missed.
  const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, folder.Path().c_str(), IN_OPEN), 0);
  // A plain bool is enough: the thread writes it, and it is read only after join.
  bool saved = false;
  std::thread saver([&] { saved = store.Save(); });
  // The save has opened the folder to lock it.
  EXPECT_TRUE(WaitUntilTheFolderIsOpened(watch));
  ::close(watch);
  EXPECT_FALSE(std::filesystem::exists(File()));
  ::close(fd);
  // Closing the descriptor has released the lock, so the save can finish; joining before that
  // would wait until the save gave up.
  saver.join();
  EXPECT_TRUE(saved);
  EXPECT_EQ(PrefsStore(File()).GetInt("a"), 1);
}

// A lock held past the save's patience (five seconds): the save gives up with an error, writes
// nothing and keeps its values for the next save.
TEST_F(PrefsStoreTest, ASaveGivesUpOnALockHeldForFiveSeconds) {
  const int fd = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  PrefsStore store(File());
  store.SetInt("a", 1);
  // Blocks for about five seconds, since nobody releases the lock meanwhile.
  EXPECT_FALSE(store.Save());
  const std::vector<std::string> errors = log.Messages(LogType::kError);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("another running game kept its folder locked for 5 seconds"),
            std::string::npos)
      << errors[0];
  // No settings file and no temporary file: the save gave up before writing anything.
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{});
  ::close(fd);
  EXPECT_TRUE(store.Save());
  EXPECT_EQ(PrefsStore(File()).GetInt("a"), 1);
}

TEST_F(PrefsStoreTest, TheFirstSaveRemovesTemporaryFilesOfEarlierCrashes) {
  const auto old = folder.Path() / "prefs.json.tmp-AbC123";
  const auto fresh = folder.Path() / "prefs.json.tmp-XyZ789";  // another game saving right now
  const auto other = folder.Path() / "other.json.tmp-AbC123";
  for (const auto& f : {old, fresh, other}) WriteFile(f, "{}");
  const auto hourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  // Only this file is both old and named after prefs.json. The fresh one could belong to a save in
  // progress, and the other one belongs to a different settings file, so both must stay.
  std::filesystem::last_write_time(old, hourAgo);
  std::filesystem::last_write_time(other, hourAgo);
  PrefsStore store(File());
  store.SetInt("a", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"other.json.tmp-AbC123", "prefs.json",
                                                        "prefs.json.tmp-XyZ789"}));
}

TEST_F(PrefsStoreTest, ReplacingTheFileKeepsItsPermissions) {
  // A save puts a new file in the old one's place, so the permissions have to be carried over on
  // purpose. Both tighter and wider modes are tried, since a fixed default could match one of them
  // by chance.
  for (const mode_t mode : {0644, 0600, 0640}) {
    storage_testing::TempFolder own;
    const auto file = own.Path() / "prefs.json";
    WriteFile(file, "{}");
    // Set explicitly because the process's umask affects the mode a new file gets.
    ASSERT_EQ(::chmod(file.c_str(), mode), 0);
    PrefsStore store(file);
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask strips the file type bits and leaves the permissions.
    EXPECT_EQ(st.st_mode & 07777, mode);
  }
}

}  // namespace

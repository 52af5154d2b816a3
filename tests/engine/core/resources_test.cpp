/*
 * Checks that text resources load by extensionless name from a root folder, and that names or
 * links leading out of it are refused with an error in the log. The fixture builds a small folder
 * tree for each test, points the process-wide root at it, and undoes both afterwards. Files beside
 * the root really exist, so a refusal there can't be mistaken for a missing file, which returns
 * nothing and logs nothing.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/debug.h"

namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() {
    engine::Debug::SetConsoleEnabled(false);
    // The process id keeps test programs running at the same time out of each other's folders.
    base = fs::temp_directory_path() / ("resources_test_" + std::to_string(::getpid()));
    // A tree left by a killed run would make create_symlink throw, as it doesn't replace an
    // existing entry.
    fs::remove_all(base);
    fs::create_directories(base / "root" / "sub");
    Write(base / "root" / "Table.tsv", "in the root");
    Write(base / "root" / "sub" / "Nested.txt", "nested");
    Write(base / "secret.txt", "outside");
    fs::create_symlink(base / "secret.txt", base / "root" / "Link.txt");
    fs::create_directories(base / "elsewhere");
    Write(base / "elsewhere" / "Far.txt", "outside too");
    fs::create_directory_symlink(base / "elsewhere", base / "root" / "Linked");
    engine::Resources::SetRoot(base / "root");
  }
  ~ResourcesTest() override {
    engine::Resources::ClearRoot();
    fs::remove_all(base);
    engine::Debug::SetConsoleEnabled(true);
  }
  static void Write(const fs::path& p, const char* text) { std::ofstream(p) << text; }

  fs::path base;
  engine::LogCapture log;
};

TEST_F(ResourcesTest, LoadsByNameWithoutExtension) {
  EXPECT_EQ(engine::Resources::LoadText("Table"), "in the root");
  EXPECT_EQ(engine::Resources::LoadText("sub/Nested"), "nested");
  EXPECT_EQ(engine::Resources::LoadText("Missing"), std::nullopt);
  // A missing resource is an ordinary answer, not an error; the refusal tests rely on this
  // difference.
  EXPECT_EQ(log.Count(engine::LogType::kError), 0u);
}

TEST_F(ResourcesTest, ARefusedNameIsLoggedEscaped) {
  EXPECT_EQ(engine::Resources::LoadText("/\x1b[2J<b>x"), std::nullopt);
  EXPECT_EQ(log.Messages(engine::LogType::kError),
            std::vector<std::string>{"Resources: refused resource name \"/\\x1b[2J\\x3cb>x\": "
                                     "names are relative and stay inside the resource folder."});
}

// A resource holds at most 4 MiB: a huge (here sparse) table is refused before it is read.
TEST_F(ResourcesTest, AFileOverFourMebibytesIsRefusedAndOneAtTheLimitIsRead) {
  constexpr std::uintmax_t kLimit = 4 * 1024 * 1024;
  Write(base / "root" / "Huge.tsv", "");
  fs::resize_file(base / "root" / "Huge.tsv", kLimit + 1);
  EXPECT_EQ(engine::Resources::LoadText("Huge"), std::nullopt);
  EXPECT_EQ(log.Messages(engine::LogType::kError),
            std::vector<std::string>{"Resources: refused " + (base / "root" / "Huge.tsv").string() +
                                     ": it holds 4194305 bytes, more than the 4194304 a resource "
                                     "may hold."});

  // One byte shorter is exactly 4194304, so the limit itself is allowed.
  fs::resize_file(base / "root" / "Huge.tsv", kLimit);
  const auto text = engine::Resources::LoadText("Huge");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->size(), kLimit);
  // Still the one error from the first load: the second added none.
  EXPECT_EQ(log.Count(engine::LogType::kError), 1u);
}

class ResourceEscapes : public ResourcesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ResourceEscapes, AreRefusedWithAnError) {
  EXPECT_EQ(engine::Resources::LoadText(GetParam()), std::nullopt);
  EXPECT_EQ(log.Count(engine::LogType::kError), 1u);
}

// Spelled out, so that "../x" and "..\\x" get names of their own.
std::string EscapeName(const ::testing::TestParamInfo<std::string>& info) {
  // Test names may hold only letters, digits and underscores and can't be empty: "./Table" becomes
  // "DotSlashTable", and "" becomes "Empty".
  std::string name;
  for (char c : info.param) {
    switch (c) {
      case '/':
        name += "Slash";
        break;
      case '\\':
        name += "Backslash";
        break;
      case '.':
        name += "Dot";
        break;
      case '\0':
        name += "Nul";
        break;
      default:
        // The cast matters because isalnum is undefined for negative char values.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
  }
  return name.empty() ? "Empty" : name;
}

// The explicit length 7 keeps the NUL and the x after it; without it the string would end at
// "Table", a name that loads. "./Table" is refused although it would stay inside the root.
INSTANTIATE_TEST_SUITE_P(Table, ResourceEscapes,
                         ::testing::Values("../secret", "sub/../../secret", "/etc/passwd", "",
                                           "sub\\..\\..\\secret", "./Table", "Link", "Linked/Far",
                                           std::string("Table\0x", 7)),
                         EscapeName);

TEST(ResourcesShipped, TheSourceTreeIsFoundWithoutSettings) {
  // Tests run with RESTROOM_LOOP_ASSETS pointing at the source tree's assets folder.
  EXPECT_TRUE(fs::is_directory(engine::Resources::Root()));
}

}  // namespace

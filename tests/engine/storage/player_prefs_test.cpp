/*
 * Checks how the preferences path is picked from three environment values, and how PlayerPrefs
 * switches between a file and plain memory. The path function receives those values as strings.
 * PlayerPrefs is used through static calls, so its state outlives a single test and the fixture
 * puts it back into memory mode at the end.
 */
#include "engine/storage/player_prefs.h"

#include <gtest/gtest.h>

#include "tests/engine/storage/temp_folder.h"
#include "tests/support/engine_test.h"

namespace {

using engine::PlayerPrefs;

TEST(PrefsFileFromEnvironment, FollowsTheOverrideThenXdgThenHome) {
  struct Case {
    const char* override;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An override wins and is returned as it stands, even when relative, while the relative XDG
  // value "not/absolute" is passed over in favour of home.
  const Case cases[] = {
      {"/custom/p.json", "/xdg", "/home/u", "/custom/p.json"},
      {"relative.json", "", "", "relative.json"},
      {"", "/xdg", "/home/u", "/xdg/restroom-loop/prefs.json"},
      {"", "", "/home/u", "/home/u/.local/share/restroom-loop/prefs.json"},
      {"", "not/absolute", "/home/u", "/home/u/.local/share/restroom-loop/prefs.json"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::PrefsFileFromEnvironment(c.override, c.xdg, c.home).string(), c.expected)
        << c.override << " | " << c.xdg << " | " << c.home;
  }
}

class PrefsFileFromEnvironmentTest : public testing_support::EngineTest {};

TEST_F(PrefsFileFromEnvironmentTest, ARelativeHomeOrXdgFolderIsIgnoredWithAWarning) {
  EXPECT_EQ(engine::PrefsFileFromEnvironment("", "", "home/u").string(), "");
  EXPECT_EQ(engine::PrefsFileFromEnvironment("", "data", ".").string(), "");
  EXPECT_EQ(engine::PrefsFileFromEnvironment("", "data", "/home/u").string(),
            "/home/u/.local/share/restroom-loop/prefs.json");
  // Messages are compared in order. The three calls give one, two and one warnings, and the second
  // call shows that XDG is tried before HOME.
  EXPECT_EQ(log.Messages(engine::LogType::kWarning),
            (std::vector<std::string>{
                "PlayerPrefs: HOME is not an absolute path (\"home/u\"); ignored.",
                "PlayerPrefs: XDG_DATA_HOME is not an absolute path (\"data\"); ignored.",
                "PlayerPrefs: HOME is not an absolute path (\".\"); ignored.",
                "PlayerPrefs: XDG_DATA_HOME is not an absolute path (\"data\"); ignored."}));
}

class PlayerPrefsTest : public testing_support::EngineTest {
 protected:
  // The destructor body runs before the members are destroyed, so PlayerPrefs lets go of its file
  // before the folder is removed.
  ~PlayerPrefsTest() override { PlayerPrefs::UseMemory(); }
  storage_testing::TempFolder folder;
};

TEST_F(PlayerPrefsTest, UseFileSwitchesToThatFileAndLoadsIt) {
  const auto file = folder.Path() / "prefs.json";
  PlayerPrefs::UseFile(file);
  EXPECT_EQ(PlayerPrefs::File(), file);
  PlayerPrefs::SetInt("Zindel_FirstAnomaly", 12);
  PlayerPrefs::SetFloat("f", 0.5f);
  PlayerPrefs::SetString("s", "v");
  ASSERT_TRUE(PlayerPrefs::Save());

  // Memory mode starts without the earlier values, so what is read after the next UseFile must
  // come from disk.
  PlayerPrefs::UseMemory();
  EXPECT_FALSE(PlayerPrefs::HasKey("Zindel_FirstAnomaly"));
  PlayerPrefs::UseFile(file);
  EXPECT_EQ(PlayerPrefs::GetInt("Zindel_FirstAnomaly"), 12);
  EXPECT_EQ(PlayerPrefs::GetFloat("f"), 0.5f);
  EXPECT_EQ(PlayerPrefs::GetString("s"), "v");
  EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
}

TEST_F(PlayerPrefsTest, UseMemoryNeverTouchesTheDisk) {
  PlayerPrefs::UseMemory();
  PlayerPrefs::SetInt("x", 1);
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_TRUE(PlayerPrefs::File().empty());
  EXPECT_EQ(PlayerPrefs::GetInt("x"), 1);
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("x"));
}

}  // namespace

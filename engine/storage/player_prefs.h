#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/storage/prefs_store.h"

namespace engine {

// The game's saved settings: one process-wide PrefsStore.
//
// Which file, first match wins:
//   1. the path given to UseFile() (main passes the command line's `--prefs PATH`);
//   2. the environment variable RESTROOM_LOOP_PREFS;
//   3. $XDG_DATA_HOME/restroom-loop/prefs.json (when XDG_DATA_HOME is an absolute path);
//   4. $HOME/.local/share/restroom-loop/prefs.json (when HOME is an absolute path).
// A relative XDG_DATA_HOME or HOME is ignored with a warning.
// With none of these the settings live in memory only (a warning says so). The file is loaded
// on first use unless UseFile() or UseMemory() came first.
class PlayerPrefs {
 public:
  // Switches to this file and loads it now. Unsaved changes of the previous store are dropped.
  static void UseFile(const std::filesystem::path& file);
  // Switches to a store with no file, for tests and tools that must not touch the player's
  // settings; Save() then succeeds without writing.
  static void UseMemory();

  // The file chosen by rules 2 to 4 above, or an empty path.
  static std::filesystem::path DefaultFile();
  static const std::filesystem::path& File() { return Store().File(); }

  static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
  static void SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
  }
  static int GetInt(std::string_view key, int defaultValue = 0) {
    return Store().GetInt(key, defaultValue);
  }
  static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
    return Store().GetFloat(key, defaultValue);
  }
  static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
    return Store().GetString(key, defaultValue);
  }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static bool Save() { return Store().Save(); }

  static PrefsStore& Store();
};

// Rules 2 to 4 of PlayerPrefs over given environment values (empty = unset).
std::filesystem::path PrefsFileFromEnvironment(std::string_view prefsOverride,
                                               std::string_view xdgDataHome, std::string_view home);

}  // namespace engine

/*
 * Keeps the one settings store of the process and picks its file. UseFile and UseMemory put a new
 * store in the shared slot; otherwise the first call to Store fills it from the environment, and
 * later calls return the same one until it is replaced.
 */
#include "engine/storage/player_prefs.h"

#include <memory>

#include "engine/core/debug.h"
#include "engine/core/engine_context.h"
#include "engine/core/user_folders.h"

namespace engine {
namespace {

// Reset drops the store: the next use opens the default file, as at start-up.
std::unique_ptr<PrefsStore>& Current() {
  static std::unique_ptr<PrefsStore>& store =
      EngineContext::Process().Hold<std::unique_ptr<PrefsStore>>();
  return store;
}

}  // namespace

std::filesystem::path PrefsFileFromEnvironment(std::string_view prefsOverride,
                                               std::string_view xdgDataHome,
                                               std::string_view home) {
  // The override is the file itself: no folder or file name is added to it.
  if (!prefsOverride.empty()) return std::filesystem::path(prefsOverride);
  const std::filesystem::path folder =
      GameFolder("PlayerPrefs", "XDG_DATA_HOME", xdgDataHome, home, ".local/share");
  // Appending to an empty folder would give the relative path "prefs.json" and hide that no folder
  // was found.
  return folder.empty() ? folder : folder / "prefs.json";
}

std::filesystem::path PlayerPrefs::DefaultFile() {
  return PrefsFileFromEnvironment(EnvironmentValue("RESTROOM_LOOP_PREFS"),
                                  EnvironmentValue("XDG_DATA_HOME"), EnvironmentValue("HOME"));
}

void PlayerPrefs::UseFile(const std::filesystem::path& file) {
  // Destroys the previous store, so a reference obtained from Store() must not be kept across this
  // call.
  Current() = std::make_unique<PrefsStore>(file);
}

void PlayerPrefs::UseMemory() {
  Current() = std::make_unique<PrefsStore>();
}

PrefsStore& PlayerPrefs::Store() {
  std::unique_ptr<PrefsStore>& store = Current();
  if (!store) {
    const std::filesystem::path file = DefaultFile();
    if (file.empty()) {
      Debug::LogWarning(
          "PlayerPrefs: neither RESTROOM_LOOP_PREFS, XDG_DATA_HOME nor HOME gives a usable path; "
          "settings "
          "will not be saved.");
    }
    store = std::make_unique<PrefsStore>(file);
  }
  return *store;
}

}  // namespace engine

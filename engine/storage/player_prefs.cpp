/*
 * Chooses where settings are stored and owns the one store the process uses. The store is created
 * on first access from the environment, unless UseFile or UseMemory has installed one before. The
 * path choice takes its inputs as arguments, so it can run without touching the real environment.
 */
#include "engine/storage/player_prefs.h"

#include <cstdlib>
#include <memory>

#include "engine/core/debug.h"
#include "engine/core/log_text.h"

namespace engine {
namespace {

std::unique_ptr<PrefsStore>& Current() {
  static std::unique_ptr<PrefsStore> store;
  return store;
}

std::string_view Environment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one look the same to the callers.
  return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::filesystem::path PrefsFileFromEnvironment(std::string_view prefsOverride,
                                               std::string_view xdgDataHome,
                                               std::string_view home) {
  // The override is taken as given, so it may be relative, unlike the two folders below.
  if (!prefsOverride.empty()) return std::filesystem::path(prefsOverride);
  const std::filesystem::path relative = std::filesystem::path("restroom-loop") / "prefs.json";
  // The XDG base directory rules say a relative XDG_DATA_HOME is invalid and must be ignored. A
  // relative HOME is no better: the settings would land in whatever folder the game started in.
  if (!xdgDataHome.empty()) {
    if (std::filesystem::path(xdgDataHome).is_absolute()) {
      // For example, /srv/data gives /srv/data/restroom-loop/prefs.json; a relative value is
      // logged and HOME is tried next.
      return std::filesystem::path(xdgDataHome) / relative;
    }
    Debug::LogWarning("PlayerPrefs: XDG_DATA_HOME is not an absolute path (\"" +
                      EscapeForLog(xdgDataHome) + "\"); ignored.");
  }
  if (!home.empty()) {
    if (std::filesystem::path(home).is_absolute()) {
      return std::filesystem::path(home) / ".local" / "share" / relative;
    }
    Debug::LogWarning("PlayerPrefs: HOME is not an absolute path (\"" + EscapeForLog(home) +
                      "\"); ignored.");
  }
  return {};
}

std::filesystem::path PlayerPrefs::DefaultFile() {
  return PrefsFileFromEnvironment(Environment("RESTROOM_LOOP_PREFS"), Environment("XDG_DATA_HOME"),
                                  Environment("HOME"));
}

void PlayerPrefs::UseFile(const std::filesystem::path& file) {
  // Replacing the store destroys the previous one, so references obtained from Store() earlier
  // become invalid.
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
    // A store is kept even when the path is empty, so later calls reuse it and do not repeat the
    // warning.
    store = std::make_unique<PrefsStore>(file);
  }
  return *store;
}

}  // namespace engine

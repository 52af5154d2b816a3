/*
 * Picks a per-user folder by trying one environment value and then the home directory, where a
 * value counts only if it is an absolute path.
 */
#include "engine/core/user_folders.h"

#include <cstdlib>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/log_text.h"

namespace engine {
namespace {

bool Usable(std::string_view who, std::string_view name, std::string_view value) {
  // An unset variable arrives here as an empty view, so it is passed over without a warning.
  if (value.empty()) return false;
  if (std::filesystem::path(value).is_absolute()) return true;
  Debug::LogWarning(std::string(who) + ": " + std::string(name) + " is not an absolute path (\"" +
                    EscapeForLog(value) + "\"); ignored.");
  return false;
}

}  // namespace

std::filesystem::path GameFolder(std::string_view who, std::string_view xdgName,
                                 std::string_view xdgValue, std::string_view home,
                                 const std::filesystem::path& homeFallback) {
  if (Usable(who, xdgName, xdgValue)) return std::filesystem::path(xdgValue) / "restroom-loop";
  if (Usable(who, "HOME", home)) {
    // The fallback has to be relative, because joining an absolute path with / would discard the
    // home part.
    return std::filesystem::path(home) / homeFallback / "restroom-loop";
  }
  return {};
}

std::string_view EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Packaged resources by name: "Brennick_Localization" finds assets/Brennick_Localization.* under
// the resource root. The root is, in this order: the one set by SetRoot, $RESTROOM_LOOP_ASSETS,
// "assets" next to the executable, "../share/restroom-loop/assets" next to it (an install), and
// the source tree's assets folder. Names that would leave the root (absolute paths, "..",
// backslashes, links pointing outside) are refused with a logged error.
class Resources {
 public:
  // The most a resource may hold: far above any packaged one (the localization table is 18 KB),
  // far below what would stall the start or fill the memory.
  static constexpr std::uintmax_t kMaxBytes = 4u << 20;

  // The text of the first file named `name` plus an extension (in name order), or none. A file
  // over kMaxBytes is refused with a logged error.
  static std::optional<std::string> LoadText(std::string_view name);
  // The full path a name resolves to, or none when it is refused or missing.
  static std::optional<std::filesystem::path> Resolve(std::string_view name);

  static std::filesystem::path Root();
  static void SetRoot(std::filesystem::path root);
  static void ClearRoot();
};

}  // namespace engine

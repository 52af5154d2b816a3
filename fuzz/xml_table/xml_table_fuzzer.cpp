// Any bytes as an XML localization table: reading it either fills the tables or throws a
// LocalizationError; nothing crashes or takes time in the square of the input.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/debug.h"
#include "engine/resources/resources.h"
#include "game/localization/localization.h"

namespace {

const std::filesystem::path& Root() {
  static const std::filesystem::path root = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-xml-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    engine::Debug::SetConsoleEnabled(false);
    engine::Resources::SetRoot(pattern);
    return std::filesystem::path(pattern);
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(Root() / "Table.xml", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    Localization::AddXML("Table", "French");
  } catch (const LocalizationError&) {
  }
  return 0;
}

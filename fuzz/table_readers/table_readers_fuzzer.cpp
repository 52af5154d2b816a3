// Any bytes as a localization table, read by the XML, TSV and CSV readers in turn (the first
// byte picks the reader): each either fills the tables or throws a LocalizationError; nothing
// crashes or takes time in the square of the input.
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
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-tables-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    engine::Debug::SetConsoleEnabled(false);
    engine::Resources::SetRoot(pattern);
    return std::filesystem::path(pattern);
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static constexpr const char* kExtensions[] = {".xml", ".tsv", ".csv"};
  const int reader = data[0] % 3;
  std::error_code ec;
  for (const char* extension : kExtensions) {
    std::filesystem::remove(Root() / (std::string("Table") + extension), ec);
  }
  std::ofstream(Root() / (std::string("Table") + kExtensions[reader]), std::ios::binary)
      .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  try {
    switch (reader) {
      case 0:
        Localization::AddXML("Table", "French");
        break;
      case 1:
        Localization::AddTSV("Table", "French");
        break;
      default:
        Localization::AddCSV("Table", "French");
        break;
    }
  } catch (const LocalizationError&) {
  }
  return 0;
}

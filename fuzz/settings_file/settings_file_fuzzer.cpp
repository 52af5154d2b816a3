// Any bytes as a settings file: loading never crashes, what a save writes loads again with the
// same values, and saving it once more writes the same bytes.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/debug.h"
#include "engine/storage/prefs_store.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "fuzz-prefs-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    engine::Debug::SetConsoleEnabled(false);
    return std::filesystem::path(pattern);
  }();
  return folder;
}

std::string Text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path folder = Folder();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::filesystem::remove(entry.path(), ec);
  }
  const auto file = folder / "prefs.json";
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::PrefsStore store(file);
  store.SetInt("fuzz", 1);
  if (!store.Save()) std::abort();
  engine::PrefsStore again(file);
  if (again.GetInt("fuzz") != 1) std::abort();
  // What was kept (unknown entries, entries of the wrong type, keys that are not UTF-8) is
  // written back as the same bytes: a second save changes nothing.
  const std::string first = Text(file);
  again.SetInt("fuzz", 1);
  if (!again.Save() || Text(file) != first) std::abort();
  return 0;
}

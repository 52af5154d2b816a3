// Any bytes as a resource name: a name resolves to a file inside the resource folder or to
// nothing; no name reaches the file beside the folder or the folder a link inside points to.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/debug.h"
#include "engine/resources/resources.h"

namespace {

namespace fs = std::filesystem;

// base/root is the resource folder: a table, a nested one, and links leading out to
// base/secret.txt and base/elsewhere/.
const fs::path& Root() {
  static const fs::path root = [] {
    std::string pattern = (fs::temp_directory_path() / "fuzz-resources-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    const fs::path base = pattern;
    fs::create_directories(base / "root" / "sub");
    fs::create_directories(base / "elsewhere");
    std::ofstream(base / "root" / "Table.txt") << "in";
    std::ofstream(base / "root" / "sub" / "Nested.txt") << "in";
    std::ofstream(base / "secret.txt") << "out";
    std::ofstream(base / "elsewhere" / "Far.txt") << "out";
    fs::create_symlink(base / "secret.txt", base / "root" / "Link.txt");
    fs::create_directory_symlink(base / "elsewhere", base / "root" / "Linked");
    engine::Debug::SetConsoleEnabled(false);
    engine::Resources::SetRoot(base / "root");
    return fs::canonical(base / "root");
  }();
  return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fs::path& root = Root();
  const std::string name(reinterpret_cast<const char*>(data), size);
  const auto text = engine::Resources::LoadText(name);
  if (text && *text != "in") std::abort();
  if (const auto path = engine::Resources::Resolve(name)) {
    std::error_code ec;
    const fs::path real = fs::canonical(*path, ec);
    const auto [rootEnd, realIt] =
        std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    if (ec || rootEnd != root.end()) std::abort();
  }
  return 0;
}

#include "engine/resources/resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/core/debug.h"
#include "engine/core/engine_context.h"
#include "engine/core/log_text.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::optional<fs::path>& Override() {
  static std::optional<fs::path>& root = EngineContext::Process().Hold<std::optional<fs::path>>();
  return root;
}

fs::path ExecutableDir() {
  // With an error code the call does not throw; failure gives an empty path, which makes Root skip
  // the folders near the executable.
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path{} : exe.parent_path();
}

bool IsDirectory(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

// A name is a relative path of plain segments: no root, no "..", no ".", no backslash.
bool IsSafeName(std::string_view name) {
  // A NUL would cut the name short when it reaches the operating system, so it is refused along
  // with backslashes.
  if (name.empty() || name.find('\\') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos) {
    return false;
  }
  const fs::path path{std::string(name)};
  if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
  for (const fs::path& part : path) {
    // A trailing slash, as in "menu/", produces an empty last part and is refused here.
    if (part == ".." || part == "." || part.empty()) return false;
  }
  return true;
}

bool IsInside(const fs::path& root, const fs::path& candidate) {
  std::error_code ec;
  const fs::path realRoot = fs::weakly_canonical(root, ec);
  if (ec) return false;
  const fs::path real = fs::weakly_canonical(candidate, ec);
  if (ec) return false;
  auto r = realRoot.begin();
  auto c = real.begin();
  // Compares whole path parts, so /data/assets2 is not inside /data/assets, though a plain string
  // prefix test would accept it.
  for (; r != realRoot.end(); ++r, ++c) {
    if (c == real.end() || *r != *c) return false;
  }
  return true;
}

// Whether the running program is one of this build's own, somewhere in the build folder (the
// game started from the tree, a test, a fuzz target). Only such a program may fall back to the
// source tree's assets: an installed or packaged copy must not read a folder of the machine it
// was built on.
bool RunsFromBuildTree(const fs::path& exeDir) {
  return !exeDir.empty() && IsInside(RESTROOM_LOOP_BUILD_DIR, exeDir);
}

}  // namespace

fs::path Resources::Root() {
  if (Override()) return *Override();
  if (const char* env = std::getenv("RESTROOM_LOOP_ASSETS"); env && *env) return env;
  const fs::path exeDir = ExecutableDir();
  if (exeDir.empty()) return RESTROOM_LOOP_SOURCE_ASSETS;
  if (IsDirectory(exeDir / "assets")) return exeDir / "assets";
  const fs::path installed = exeDir / ".." / "share" / "restroom-loop" / "assets";
  if (IsDirectory(installed) || !RunsFromBuildTree(exeDir)) return installed;
  return RESTROOM_LOOP_SOURCE_ASSETS;
}

void Resources::SetRoot(fs::path root) {
  Override() = std::move(root);
}

void Resources::ClearRoot() {
  Override().reset();
}

std::optional<fs::path> Resources::Resolve(std::string_view name) {
  if (!IsSafeName(name)) {
    Debug::LogError("Resources: refused resource name \"" + EscapeForLog(name) +
                    "\": names are relative and stay inside the resource folder.");
    return std::nullopt;
  }
  const fs::path root = Root();
  const fs::path wanted = root / std::string(name);
  const fs::path folder = wanted.parent_path();
  const std::string stem = wanted.filename().string();
  std::error_code ec;
  std::vector<fs::path> matches;
  // A missing folder sets the error code, so the loop never runs and the name counts as not found.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    // Only the last extension is stripped: "a.tar.gz" is found as "a.tar", not as "a".
    if (p.stem().string() == stem && p.has_extension() && it->is_regular_file(ec)) {
      matches.push_back(p);
    }
  }
  // Directory order is unspecified; sorting makes the choice repeatable, so menu.json wins over
  // menu.txt.
  std::sort(matches.begin(), matches.end());
  if (matches.empty()) return std::nullopt;
  // A link below the root can still lead outside. Only the first match is tried, so a refusal does
  // not fall back to the next.
  if (!IsInside(root, matches.front())) {
    Debug::LogError("Resources: refused \"" + EscapeForLog(name) +
                    "\": it points outside the resource folder.");
    return std::nullopt;
  }
  return matches.front();
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  const auto path = Resolve(name);
  if (!path) return std::nullopt;
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(*path, ec);
  if (!ec && size > kMaxBytes) {
    Debug::LogError("Resources: refused " + EscapeForLog(path->string()) + ": it holds " +
                    std::to_string(size) + " bytes, more than the " + std::to_string(kMaxBytes) +
                    " a resource may hold.");
    return std::nullopt;
  }
  std::ifstream in(*path, std::ios::binary);
  if (ec || !in) {
    Debug::LogError("Resources: cannot read " + EscapeForLog(path->string()));
    return std::nullopt;
  }
  // At most the size found above: a file still growing is read as it was.
  std::string text(static_cast<std::size_t>(size), '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

}  // namespace engine

/*
 * These helpers let a settings file be replaced without losing what is on disk. A save resolves
 * symbolic links with SaveTarget, holds a FolderLock on the resulting folder, clears old temporary
 * files with RemoveLeftovers, fills a new one with WriteAll, and calls Sync after the rename.
 * MoveAside renames a file that could not be parsed, so its bytes survive. RemoveLeftovers takes
 * its age limit from ProcessStart and relies on the caller holding the lock.
 */
#include "engine/storage/prefs_file_safety.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "engine/core/debug.h"
#include "engine/storage/prefs_format.h"

namespace engine::prefs_detail {

namespace fs = std::filesystem;

namespace {

// The stamp resolves to one second, so two calls within a second return the same text; MoveAside
// copes with that clash.
std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::array<char, 32> text{};
  const std::size_t n = std::strftime(text.data(), text.size(), "%Y%m%dT%H%M%SZ", &utc);
  return std::string(text.data(), n);
}

// When this process started (to the kernel's clock tick), or none when /proc cannot tell.
// Temporary files older than that cannot belong to a save of this process.
std::optional<std::chrono::system_clock::time_point> ProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string text;
  std::getline(in, text);
  // The second field, the program's name in parentheses, may hold spaces and parentheses itself.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos || close + 2 > text.size()) return std::nullopt;
  std::istringstream fields(text.substr(close + 2));
  std::string skipped;
  // The text now begins at field 3, so 19 fields are skipped to reach field 22.
  for (int field = 3; field < 22; ++field) fields >> skipped;
  unsigned long long ticks = 0;  // field 22: clock ticks from boot to the start
  const long hz = ::sysconf(_SC_CLK_TCK);
  timespec sinceBoot{};
  if (!(fields >> ticks) || hz <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &sinceBoot) != 0) {
    return std::nullopt;
  }
  using std::chrono::nanoseconds;
  const nanoseconds now = std::chrono::seconds(sinceBoot.tv_sec) + nanoseconds(sinceBoot.tv_nsec);
  // At 100 ticks a second one tick is 10,000,000 ns: 500 ticks mean a start 5 s after boot, and
  // with the boot clock at 65 s the process began 60 s ago.
  const nanoseconds started(static_cast<long long>(ticks * (1'000'000'000ULL / hz)));
  return std::chrono::system_clock::now() -
         std::chrono::duration_cast<std::chrono::system_clock::duration>(now - started);
}

}  // namespace

void MoveAside(const fs::path& file, const std::string& reason) {
  const std::string base = file.string() + ".corrupt-" + UtcStamp();
  fs::path target = base;
  std::error_code ec;
  // rename silently replaces an existing target, so a free name is looked for first: the base,
  // then base-1, base-2 and so on.
  for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(file, target, ec);
  if (ec) {
    Debug::LogWarning("PlayerPrefs: " + Shown(file) + " " + reason +
                      "; starting with default settings. It could not be moved aside (" +
                      ec.message() + "), so the next save replaces it.");
    return;
  }
  Debug::LogWarning("PlayerPrefs: " + Shown(file) + " " + reason +
                    "; starting with default settings. The file was kept as " + Shown(target) +
                    ".");
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may accept fewer bytes than offered: after 4096 of 10000, the next pass offers the
    // remaining 5904.
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

fs::path SaveTarget(const fs::path& file) {
  fs::path target = file;
  // The hop limit ends a chain that loops. A name that does not exist is not a symlink, so a
  // dangling link yields the path where the save creates the file.
  for (int hop = 0; hop < 40; ++hop) {
    std::error_code ec;
    if (fs::symlink_status(target, ec).type() != fs::file_type::symlink) return target;
    const fs::path next = fs::read_symlink(target, ec);
    if (ec) return {};
    // A relative link counts from the folder holding the link, not from the working directory:
    // saves/prefs naming ../shared/p becomes saves/../shared/p.
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return {};
}

const char* NotAFileName(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory:
      return "a folder";
    case fs::file_type::fifo:
      return "a FIFO";
    case fs::file_type::socket:
      return "a socket";
    case fs::file_type::block:
    case fs::file_type::character:
      return "a device";
    default:
      return "not a regular file";
  }
}

// The lock sits on the folder because each save renames a new file into place; a lock on the
// replaced file would not exclude a process that opens the new one. The constructor does not throw
// on failure, so check Locked() before relying on the lock.
FolderLock::FolderLock(const fs::path& folder)
    : _fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (_fd < 0) {
    _error = errno;
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  // Polling without blocking keeps the wait bounded by kPatience. On a timeout _error is normally
  // EWOULDBLOCK, which SaveOnce reports as another game holding the folder.
  while (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() > deadline) {
      _error = errno;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  _locked = true;
}

FolderLock::~FolderLock() {
  if (_fd >= 0) ::close(_fd);  // closing releases the lock
}

// A rename changes the folder, not the file's data, so the file's own fsync does not cover it.
// Needs an open _fd.
bool FolderLock::Sync() const {
  return ::fsync(_fd) == 0;
}

void RemoveLeftovers(const fs::path& folder, const std::string& name) {
  const std::optional<std::chrono::system_clock::time_point> started = ProcessStart();
  // Without a start time no file's age can be judged, so everything is kept.
  if (!started) return;
  const std::string prefix = name + ".tmp-";
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    if (entry.rfind(prefix, 0) != 0) continue;
    struct stat st {};
    // lstat looks at the entry itself, so a symbolic link with a matching name is skipped, not
    // followed.
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const auto written = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(st.st_mtim.tv_sec) +
            std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
    // A file as old as the process, or newer, may belong to one of its own saves and stays.
    if (written >= *started) continue;
    std::error_code entryError;
    if (fs::remove(it->path(), entryError)) {
      Debug::Log("PlayerPrefs: removed " + Shown(it->path()) + ", left by an interrupted save.");
    }
  }
}

}  // namespace engine::prefs_detail

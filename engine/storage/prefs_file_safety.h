#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

// What keeps the store file safe: a corrupt file kept aside, writes that survive interruptions,
// symbolic links followed, other games' saves kept out by a folder lock, and what crashed saves
// left behind cleared away.
namespace engine::prefs_detail {

// Keeps an unreadable store file for the player instead of overwriting it at the next save.
void MoveAside(const std::filesystem::path& file, const std::string& reason);

// The whole text, through interrupted writes. False on an error (errno tells).
bool WriteAll(int fd, std::string_view text);

// The file a save replaces: the end of the chain of symbolic links the path names, so that the
// links keep pointing at the saved settings. Empty when the chain loops or cannot be read.
std::filesystem::path SaveTarget(const std::filesystem::path& file);

// "a folder", "a FIFO", ...: what a path that is not a regular file names.
const char* NotAFileName(std::filesystem::file_type type);

// An open folder, locked against other games' saves while this object lives.
class FolderLock {
 public:
  // How long a save waits for another game's save to finish.
  static constexpr std::chrono::seconds kPatience{5};

  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  bool Locked() const { return _locked; }
  int Error() const { return _error; }
  // Flushes the folder's entries (a rename) to disk.
  bool Sync() const;

 private:
  int _fd;
  bool _locked = false;
  int _error = 0;
};

// Removes "<name>.tmp-*" regular files older than this process: what saves interrupted by a
// crash or a power cut left behind. Run it under the folder lock, so no other game is writing one.
void RemoveLeftovers(const std::filesystem::path& folder, const std::string& name);

}  // namespace engine::prefs_detail

/*
 * A key-value settings store held in memory and merged into its file on each save. Load fills
 * _values with usable entries and _unread with the rest, which later saves write back. Set and
 * DeleteKey record the touched keys in _changed, and DeleteAll sets _deletedAll; SaveOnce re-reads
 * the file under a folder lock, applies just those changes through MergeInto, and swaps in a
 * complete new file by rename. Afterwards the merged result becomes the memory state, so entries
 * saved by other processes appear here too.
 */
#include "engine/storage/prefs_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/debug.h"
#include "engine/storage/prefs_file_safety.h"
#include "engine/storage/prefs_format.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;
using prefs_detail::Contents;
using prefs_detail::FolderLock;
using prefs_detail::IsUtf8;
using prefs_detail::kSections;
using prefs_detail::MoveAside;
using prefs_detail::NotAFileName;
using prefs_detail::Quoted;
using prefs_detail::ReadContents;
using prefs_detail::ReadResult;
using prefs_detail::RemoveLeftovers;
using prefs_detail::SaveTarget;
using prefs_detail::Section;
using prefs_detail::Serialize;
using prefs_detail::Shown;
using prefs_detail::WriteAll;

// Load reads _file, which the initializer list has already set.
PrefsStore::PrefsStore(std::filesystem::path file) : _file(std::move(file)) {
  Load();
}

int PrefsStore::GetInt(std::string_view key, int defaultValue) const {
  const int* v = Find<int>(key);
  return v ? *v : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

// Returns a copy, so the result stays valid when the key is later changed or deleted.
std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void PrefsStore::Set(std::string_view key, Value value) {
  if (!IsUtf8(key)) {
    // Written to the file, such a key would come back as another (its stray bytes replaced).
    Debug::LogWarning("PlayerPrefs: the key " + Quoted(key) +
                      " is not valid UTF-8; the value was not stored.");
    return;
  }
  const auto it = _values.find(key);
  if (it != _values.end()) {
    it->second = std::move(value);
  } else {
    _values.emplace(std::string(key), std::move(value));
  }
  // An unread entry under the same key would otherwise be written beside the new value, leaving
  // the key in the file twice.
  ForgetUnread(key);
  _changed.emplace(key);
  // Recorded in both sets: _changed keeps the key pending if the running save fails, and
  // _changedDuringSave keeps it pending if that save succeeds.
  if (_saving) _changedDuringSave.emplace(key);
}

void PrefsStore::DeleteKey(std::string_view key) {
  const auto it = _values.find(key);
  if (it != _values.end()) _values.erase(it);
  ForgetUnread(key);
  // The key is recorded even when it is not in _values, because the file may hold it by the time
  // of the save.
  _changed.emplace(key);
  if (_saving) _changedDuringSave.emplace(key);
}

void PrefsStore::DeleteAll() {
  _values.clear();
  _unread = json::object();
  // Earlier changes need no record once _deletedAll makes MergeInto start from nothing; keys set
  // afterwards are recorded anew and added on top.
  _changed.clear();
  _deletedAll = true;
}

// Clears the key from the known sections alone; unknown top-level members stay.
void PrefsStore::ForgetUnread(std::string_view key) {
  if (_unread.empty()) return;
  for (const Section& s : kSections) {
    const auto section = _unread.find(s.name);
    if (section != _unread.end()) section->erase(std::string(key));
  }
}

// In every case but kRead the store stays empty. Loading leaves _changed alone, since values that
// came from the file are not changes to it.
void PrefsStore::Load() {
  if (_file.empty()) return;
  Contents contents;
  std::string problem;
  switch (ReadContents(_file, true, contents, problem)) {
    case ReadResult::kMissing:
      return;
    case ReadResult::kNotAFile:
      Debug::LogWarning("PlayerPrefs: " + Shown(_file) +
                        " is not a readable file; starting with default settings.");
      return;
    case ReadResult::kCorrupt:
      MoveAside(_file, problem);
      return;
    case ReadResult::kRead:
      _values = std::move(contents.values);
      _unread = std::move(contents.unread);
      return;
  }
}

// Applies this store's changes to freshly read contents. With a=1 and b=2 in the file, and here a
// set to 5 and c deleted, the result is a=5 and b=2: b is untouched, whatever _values holds for
// it.
void PrefsStore::MergeInto(Values& values, json& unread) const {
  if (_deletedAll) {
    values.clear();
    unread = json::object();
  }
  for (const std::string& key : _changed) {
    // insert does not overwrite an existing entry, so the file's value must go first. A deleted
    // key is not found in _values and simply stays erased.
    values.erase(key);
    for (const Section& s : kSections) {
      const auto section = unread.find(s.name);
      if (section != unread.end()) section->erase(key);
    }
    const auto own = _values.find(key);
    if (own != _values.end()) values.insert(*own);
  }
}

// For a nested call, true means the request was noted, not that anything is written yet. The loop
// ends at the first failure; the changes then remain in _changed for the next Save.
bool PrefsStore::Save() {
  // A save asked for while one runs (from its hook: a quit in the middle of it) is made right
  // after it, with whatever changed meanwhile.
  if (_saving) {
    _saveAgain = true;
    return true;
  }
  _saving = true;
  bool saved = false;
  do {
    _saveAgain = false;
    saved = SaveOnce();
  } while (saved && _saveAgain);
  _saving = false;
  _changedDuringSave.clear();
  return saved;
}

bool PrefsStore::SaveOnce() {
  // With no file name the store lives in memory alone, and saving counts as done.
  if (_file.empty()) return true;
  // An error of 0 leaves the system's error text out of the message.
  const auto fail = [&](const std::string& what, int error) {
    Debug::LogError("PlayerPrefs: could not save " + Shown(_file) + ": " + what +
                    (error != 0 ? std::string(" (") + std::strerror(error) + ")" : "") +
                    ". The settings are kept in memory; the file on disk is unchanged.");
    return false;
  };

  const fs::path target = SaveTarget(_file);
  if (target.empty()) return fail("its symbolic links cannot be followed", ELOOP);
  std::error_code ec;
  const fs::file_status status = fs::status(target, ec);
  // The rename below would put a plain file in place of a FIFO, socket or device node, so these
  // are refused up front.
  if (status.type() != fs::file_type::not_found && !fs::is_regular_file(status)) {
    return fail(std::string("it is ") + NotAFileName(status.type()) +
                    ", not a regular file, and is never replaced",
                0);
  }
  // A bare file name has an empty parent path, which cannot be opened as a folder.
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  fs::create_directories(folder, ec);
  if (ec) return fail("cannot create the folder " + Shown(folder), ec.value());

  // Held until SaveOnce returns, so reading, merging and renaming form one step for other
  // processes that take the same lock.
  const FolderLock lock(folder);
  if (!lock.Locked()) {
    return fail(lock.Error() == EWOULDBLOCK
                    ? "another running game kept its folder locked for " +
                          std::to_string(FolderLock::kPatience.count()) + " seconds"
                    : "cannot lock its folder " + Shown(folder),
                lock.Error() == EWOULDBLOCK ? 0 : lock.Error());
  }
  if (!_leftoversCleaned) {
    RemoveLeftovers(folder, target.filename().string());
    _leftoversCleaned = true;
  }

  // What the file holds now (another game may have saved since), with this store's changes.
  Contents merged;
  std::string problem;
  if (ReadContents(target, false, merged, problem) == ReadResult::kCorrupt) {
    MoveAside(target, problem);
    merged = Contents{};
  }
  MergeInto(merged.values, merged.unread);
  const std::string text = Serialize(merged);

  // The temporary file shares the target's folder because rename is atomic only within one file
  // system.
  std::string temporary = (folder / (target.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return fail("cannot create a temporary file", errno);
  struct stat old {};
  // mkstemp creates the file readable by its owner alone, so an existing target's permission bits
  // are copied first. The fsync comes before the rename, or a power cut could leave the final name
  // on incomplete data.
  bool written = (::stat(target.c_str(), &old) != 0 || ::fchmod(fd, old.st_mode & 07777) == 0) &&
                 WriteAll(fd, text) && ::fsync(fd) == 0;
  // Kept now because close may overwrite errno. A failing close can itself report a lost write, so
  // it also fails the save.
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    ::unlink(temporary.c_str());
    return fail("cannot write " + Shown(temporary), error);
  }

  // The hook runs with the temporary file complete and closed and the folder still locked; changes
  // it makes through Set or DeleteKey land in _changedDuringSave.
  if (_beforeReplace && !_beforeReplace(temporary)) {
    Debug::LogError("PlayerPrefs: the save of " + Shown(_file) +
                    " stopped before replacing the file; the file on disk is unchanged.");
    return false;
  }

  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    error = errno;
    ::unlink(temporary.c_str());
    return fail("cannot replace the file", error);
  }
  // The new file is already in place, so a failed flush is only a warning and the save still
  // succeeds.
  if (!lock.Sync()) {
    Debug::LogWarning("PlayerPrefs: saved " + Shown(_file) +
                      ", but its folder could not be flushed to disk (" + std::strerror(errno) +
                      ").");
  }
  // What changed while this save ran is newer than what it wrote: it stays, still to be saved.
  for (const std::string& key : _changedDuringSave) {
    if (const auto it = _values.find(key); it != _values.end()) {
      merged.values.insert_or_assign(key, it->second);
    } else {
      merged.values.erase(key);
    }
  }
  _values = std::move(merged.values);
  _unread = std::move(merged.unread);
  _changed = std::move(_changedDuringSave);
  // A moved-from container has an unspecified state, so it is emptied explicitly before a repeated
  // save uses it.
  _changedDuringSave.clear();
  _deletedAll = false;
  return true;
}

}  // namespace engine

#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/storage/json_limits.h"

namespace engine {

// A key-value store of integers, floats and strings kept in one JSON file. Keys are any UTF-8
// text; a key holds one type at a time (setting another type replaces the entry). Changes stay
// in memory until Save().
//
// The file, readable and editable by a person:
//   {
//     "floats": { "sensivitySliderSensivitySetup": 6.5 },
//     "ints": { "currentInputTypeInputTypeSetup": 1 },
//     "strings": { "name": "text" }
//   }
// Floats are written with the shortest digits that read back as the same float; the
// non-finite ones, which JSON numbers cannot hold, as the strings "NaN", "Infinity" and
// "-Infinity".
//
// Loading never fails. A missing file is an empty store. A file that cannot be read, is not
// JSON (numbers too large for any type included), nests arrays and objects deeper than
// kMaxDepth, or has a top level or section that is not an object is moved aside to
// "<file>.corrupt-<UTC time>" with a warning, and the store starts empty. An entry of the wrong
// JSON type (or an unknown member) is skipped with a warning but kept: the next Save writes it
// back unchanged unless the game has set or deleted that key since. Keys must be valid UTF-8:
// Set refuses others with a warning (they would come back as other keys). A loaded file may
// still hold bytes that are not UTF-8 in its strings (written by another program): an entry
// whose key has them is skipped with a warning like an entry of the wrong type and written back
// byte for byte; text that has them is read and written back as the same bytes.
//
// Several running games may share the file. Save merges: under an advisory lock on the file's
// folder it reads the file again and applies only what this store changed since it was loaded
// or last saved (keys set or deleted, or everything after DeleteAll), so one game's save never
// drops another's settings. The store then holds the merged values.
class PrefsStore {
 public:
  // The deepest nesting of arrays and objects a loaded file may have; the store's own layout
  // needs 2.
  static constexpr int kMaxDepth = static_cast<int>(kMaxJsonDepth);

  using Value = std::variant<int, float, std::string>;
  // Called by Save() once the new contents are on disk in the temporary file, before that file
  // replaces the store file. Returning false stops the save right there, as a crash at that
  // point would: the temporary file stays behind and the store file is untouched.
  using BeforeReplaceHook = std::function<bool(const std::filesystem::path& temporaryFile)>;

  // A store with no file: Save() keeps everything in memory and reports success.
  PrefsStore() = default;
  // Loads the file now (see above). An empty path is the same as no file.
  explicit PrefsStore(std::filesystem::path file);

  const std::filesystem::path& File() const { return _file; }

  void SetInt(std::string_view key, int value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

  // The stored value, or `defaultValue` when the key is missing or holds another type.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // The entry of type T (int, float or std::string) under the key, or null when the key is
  // missing or holds another type. Valid until the store is next changed or saved (a save takes
  // in what other games saved).
  template <class T>
  const T* Find(std::string_view key) const {
    const auto it = _values.find(key);
    return it == _values.end() ? nullptr : std::get_if<T>(&it->second);
  }

  bool HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the whole store (merged as above): a temporary file in the file's folder, flushed to
  // disk, renamed over the old file, then the folder flushed so the rename itself survives a
  // power cut. The folder is created when missing. A path that is a symbolic link is saved
  // through it: the link's target is replaced and the link kept. The replaced file's
  // permissions are kept. The first save also removes temporary files that an earlier, crashed
  // save left ("<file>.tmp-*" older than this process). A path naming something other than a
  // regular file (a device, FIFO, socket or folder) is never replaced. On failure (read-only
  // folder, full disk, another game holding the lock for seconds, ...) the error is logged, the
  // values stay in memory and the old file is left as it was. Returns success. Called while a
  // save runs (from its hook), it saves again once that one is done, values changed meanwhile
  // included.
  bool Save();

  void SetBeforeReplaceHook(BeforeReplaceHook hook) { _beforeReplace = std::move(hook); }

 private:
  bool SaveOnce();
  using Values = std::map<std::string, Value, std::less<>>;

  void Set(std::string_view key, Value value);
  void Load();
  void ForgetUnread(std::string_view key);
  // This store's changes applied over what the file holds now.
  void MergeInto(Values& values, nlohmann::json& unread) const;

  std::filesystem::path _file;
  Values _values;
  // What the file held that the store could not take, in the file's own layout.
  nlohmann::json _unread = nlohmann::json::object();
  // Keys set or deleted since the file was loaded or last saved.
  std::set<std::string, std::less<>> _changed;
  bool _deletedAll = false;
  bool _leftoversCleaned = false;
  BeforeReplaceHook _beforeReplace;
  // A save under way (its hook may set values or ask for another save).
  bool _saving = false;
  bool _saveAgain = false;
  std::set<std::string, std::less<>> _changedDuringSave;
};

}  // namespace engine

#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/log_text.h"
#include "engine/storage/prefs_store.h"

// The store file's format: its three sections, the values' JSON encodings, and the reading and
// writing of the file's text, including the entries another program wrote with bytes that are not
// UTF-8, which come back byte for byte.
namespace engine::prefs_detail {

enum class Kind { kInt, kFloat, kString };

struct Section {
  const char* name;
  Kind kind;
};
inline constexpr std::array<Section, 3> kSections{{
    {"ints", Kind::kInt},
    {"floats", Kind::kFloat},
    {"strings", Kind::kString},
}};

// Outside text, quoted and escaped for the log.
inline std::string Quoted(std::string_view text) {
  return '"' + EscapeForLog(text) + '"';
}

// A file name for the log.
inline std::string Shown(const std::filesystem::path& path) {
  return EscapeForLog(path.string());
}

bool IsUtf8(std::string_view text);

// What a store file holds: the values the store takes, and the rest in the file's own layout.
struct Contents {
  std::map<std::string, PrefsStore::Value, std::less<>> values;
  nlohmann::json unread = nlohmann::json::object();
};

enum class ReadResult { kRead, kMissing, kNotAFile, kCorrupt };

// Reads a store file. kCorrupt says why in `problem`; the caller sets the file aside. With
// `warn`, every entry left unread is named in a warning.
ReadResult ReadContents(const std::filesystem::path& file, bool warn, Contents& contents,
                        std::string& problem);

// The file's text: one member per line, one entry of a section per line.
std::string Serialize(const Contents& contents);

}  // namespace engine::prefs_detail

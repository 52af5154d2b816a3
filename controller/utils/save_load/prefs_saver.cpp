/*
 * Typed save and load calls on top of the PlayerPrefs store, which they reach under composed keys.
 * Bool, vector and record saves reduce to SaveInt or SaveString, so writing and flushing happen
 * only in the int, float and string saves. Loads go through Read, and the bool and vector loads
 * then decode the int or text it returns.
 */
#include "controller/utils/save_load/prefs_saver.h"

#include <utility>

#include "engine/core/debug.h"
#include "engine/storage/number_text.h"
#include "engine/storage/player_prefs.h"

using engine::PlayerPrefs;

PrefsSaver::PrefsSaver(std::string globalSaveKey) : _globalSaveKey(std::move(globalSaveKey)) {}

std::string PrefsSaver::GetKey(std::string_view localKey) const {
  std::string key;
  key.reserve(localKey.size() + _globalSaveKey.size());
  // The local key comes first. Changing the order or adding a separator would leave entries stored
  // earlier unreachable.
  key.append(localKey).append(_globalSaveKey);
  return key;
}

template <class T>
std::optional<T> PrefsSaver::Read(const std::string& localKey) const {
  const std::string key = GetKey(localKey);
  // The value is copied out, so the caller holds no pointer into the store.
  if (const T* value = PlayerPrefs::Store().Find<T>(key)) return *value;
  // Find gives null both for a missing key and for another type; only the second is worth a
  // warning.
  if (PlayerPrefs::HasKey(key)) {
    engine::Debug::LogWarning("Saved value \"" + key + "\" has another type than " +
                              TypeFullName<T>() + "; not loaded.");
  }
  return std::nullopt;
}

void PrefsSaver::SaveInt(const std::string& key, std::int32_t value) {
  PlayerPrefs::SetInt(GetKey(key), value);
  PlayerPrefs::Save();
}

void PrefsSaver::SaveFloat(const std::string& key, float value) {
  PlayerPrefs::SetFloat(GetKey(key), value);
  PlayerPrefs::Save();
}

void PrefsSaver::SaveString(const std::string& key, std::string_view value) {
  PlayerPrefs::SetString(GetKey(key), value);
  PlayerPrefs::Save();
}

void PrefsSaver::SaveBool(const std::string& key, bool value) {
  // Passes the local key on, since SaveInt composes the full one; calling GetKey here too would
  // append the global key twice.
  SaveInt(key, value ? 1 : 0);
}

void PrefsSaver::SaveVector2(const std::string& key, engine::Vector2 value) {
  SaveString(key, engine::FloatToText(value.x) + ":" + engine::FloatToText(value.y));
}

void PrefsSaver::SaveRecord(const std::string& key, std::string_view json) {
  SaveString(key, json);
}

bool PrefsSaver::HasKey(const std::string& key) {
  return PlayerPrefs::HasKey(GetKey(key));
}

std::optional<std::int32_t> PrefsSaver::LoadInt(const std::string& key) {
  return Read<int>(key);
}

std::optional<float> PrefsSaver::LoadFloat(const std::string& key) {
  return Read<float>(key);
}

std::optional<std::string> PrefsSaver::LoadString(const std::string& key) {
  return Read<std::string>(key);
}

std::optional<bool> PrefsSaver::LoadBool(const std::string& key) {
  const std::optional<int> stored = Read<int>(key);
  if (!stored) return std::nullopt;
  // SaveBool stores an int, so the entry is read as an int and converted here.
  return *stored != 0;
}

// Parts after the second ':' are ignored, as a plain split-and-index reader would.
std::optional<engine::Vector2> PrefsSaver::LoadVector2(const std::string& key) {
  const std::optional<std::string> text = Read<std::string>(key);
  if (!text) return std::nullopt;
  const std::string_view all(*text);
  const std::size_t colon = all.find(':');
  std::optional<float> x;
  std::optional<float> y;
  if (colon != std::string_view::npos) {
    const std::string_view rest = all.substr(colon + 1);
    x = engine::ParseFloat(all.substr(0, colon));
    // With "1.5:2:7" the first colon is at 3, x is parsed from "1.5", rest is "2:7" and y is
    // parsed from "2". With no second colon, find returns npos and substr takes all of rest.
    y = engine::ParseFloat(rest.substr(0, rest.find(':')));
  }
  // Text without a colon leaves both numbers empty, so it ends here just like a number that fails
  // to parse.
  if (!x || !y) {
    engine::Debug::LogWarning("Saved value \"" + GetKey(key) + "\" = \"" + *text +
                              "\" is not a vector \"x:y\"; not loaded.");
    return std::nullopt;
  }
  return engine::Vector2{*x, *y};
}

std::optional<std::string> PrefsSaver::LoadRecord(const std::string& key) {
  return Read<std::string>(key);
}

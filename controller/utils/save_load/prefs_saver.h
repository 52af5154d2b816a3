#pragma once

#include <string>
#include <string_view>

#include "controller/utils/save_load/i_saver.h"

// Saves into PlayerPrefs under "<local key><global key>" (no separator: "sensivitySlider" in
// the section "SensivitySetup" is stored as "sensivitySliderSensivitySetup") and flushes the
// store after every save. Stored entries: int and float as themselves, text as a string, bool
// as the integer 1 or 0 (any non-zero integer loads as true), Vector2 as the string "x:y" and a
// record as its JSON text. The numbers in "x:y" use '.' and the shortest digits ("1.5:2")
// whatever the process locale, so a vector saved under one locale loads under any other.
//
// Reading an entry that holds another type than the one asked for, or a malformed vector or
// record, logs a warning and skips the callback, like a missing key.
class PrefsSaver : public ISaver {
 public:
  explicit PrefsSaver(std::string globalSaveKey);

 private:
  void SaveInt(const std::string& key, std::int32_t value) override;
  void SaveFloat(const std::string& key, float value) override;
  void SaveString(const std::string& key, std::string_view value) override;
  void SaveBool(const std::string& key, bool value) override;
  void SaveVector2(const std::string& key, engine::Vector2 value) override;
  void SaveRecord(const std::string& key, std::string_view json) override;

  bool HasKey(const std::string& key) override;
  std::optional<std::int32_t> LoadInt(const std::string& key) override;
  std::optional<float> LoadFloat(const std::string& key) override;
  std::optional<std::string> LoadString(const std::string& key) override;
  std::optional<bool> LoadBool(const std::string& key) override;
  std::optional<engine::Vector2> LoadVector2(const std::string& key) override;
  std::optional<std::string> LoadRecord(const std::string& key) override;

  std::string GetKey(std::string_view localKey) const;
  // The entry of type T under the composed key, or nothing (with a warning when the key holds
  // another type).
  template <class T>
  std::optional<T> Read(const std::string& localKey) const;

  const std::string _globalSaveKey;
};

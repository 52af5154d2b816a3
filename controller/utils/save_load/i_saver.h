#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "controller/utils/save_load/type_full_name.h"
#include "engine/core/debug.h"
#include "engine/math/vector2.h"
#include "engine/storage/json_serializer.h"

namespace save_load_detail {

template <class T>
inline constexpr bool kIsText =
    std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
    std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*>;

}  // namespace save_load_detail

// Saves and loads typed values by key. The value's static type picks its encoding, the first
// match in this order: 32-bit integer, float, string, bool, engine::Vector2, serialisable record
// (engine::JsonSerializable). Any other type (double, long, enums, containers...) throws
// std::invalid_argument naming the type before anything is written, and so does a Load of a
// stored key; a Load of a key the store does not hold does nothing, whatever the type, because
// the key is looked up before the type is. Save accepts any string
// type (std::string, std::string_view, C strings); Load of text takes std::string. Every
// operation returns the saver, so calls chain in one expression.
class ISaver {
 public:
  virtual ~ISaver() = default;

  // Stores the value and flushes the storage.
  template <class T>
  ISaver& Save(const std::string& key, const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, std::int32_t>) {
      SaveInt(key, value);
    } else if constexpr (std::is_same_v<V, float>) {
      SaveFloat(key, value);
    } else if constexpr (save_load_detail::kIsText<V>) {
      SaveString(key, TextOf(value));
    } else if constexpr (std::is_same_v<V, bool>) {
      SaveBool(key, value);
    } else if constexpr (std::is_same_v<V, engine::Vector2>) {
      SaveVector2(key, value);
    } else if constexpr (engine::JsonSerializable<V>) {
      SaveRecord(key, engine::JsonSerializer::ToJson(value));
    } else {
      throw std::invalid_argument("Unsupported data type for Prefs save: " + TypeFullName<V>());
    }
    return *this;
  }

  // Calls `callback` once with the stored value when there is one; otherwise does nothing and
  // the caller's value stays as it was.
  template <class T, class Callback>
  requires std::invocable<Callback&, T> ISaver& Load(const std::string& key, Callback&& callback) {
    using V = std::remove_cvref_t<T>;
    if (!HasKey(key)) return *this;
    if constexpr (std::is_same_v<V, std::int32_t>) {
      Deliver(LoadInt(key), callback);
    } else if constexpr (std::is_same_v<V, float>) {
      Deliver(LoadFloat(key), callback);
    } else if constexpr (std::is_same_v<V, std::string>) {
      Deliver(LoadString(key), callback);
    } else if constexpr (std::is_same_v<V, bool>) {
      Deliver(LoadBool(key), callback);
    } else if constexpr (std::is_same_v<V, engine::Vector2>) {
      Deliver(LoadVector2(key), callback);
    } else if constexpr (engine::JsonSerializable<V>) {
      if (const std::optional<std::string> json = LoadRecord(key)) {
        std::string error;
        Deliver(engine::JsonSerializer::FromJson<V>(*json, &error), callback);
        if (!error.empty()) {
          engine::Debug::LogWarning("Saved record \"" + key + "\" is not a valid " +
                                    TypeFullName<V>() + " (" + error + "); not loaded.");
        }
      }
    } else {
      throw std::invalid_argument("Unsupported data type for Prefs load: " + TypeFullName<V>());
    }
    return *this;
  }

 protected:
  // One writer and one reader per encoding. A writer stores and flushes; a reader returns
  // nothing when there is no usable entry.
  virtual void SaveInt(const std::string& key, std::int32_t value) = 0;
  virtual void SaveFloat(const std::string& key, float value) = 0;
  virtual void SaveString(const std::string& key, std::string_view value) = 0;
  virtual void SaveBool(const std::string& key, bool value) = 0;
  virtual void SaveVector2(const std::string& key, engine::Vector2 value) = 0;
  virtual void SaveRecord(const std::string& key, std::string_view json) = 0;

  // Whether the storage holds an entry for the key, of any type.
  virtual bool HasKey(const std::string& key) = 0;
  virtual std::optional<std::int32_t> LoadInt(const std::string& key) = 0;
  virtual std::optional<float> LoadFloat(const std::string& key) = 0;
  virtual std::optional<std::string> LoadString(const std::string& key) = 0;
  virtual std::optional<bool> LoadBool(const std::string& key) = 0;
  virtual std::optional<engine::Vector2> LoadVector2(const std::string& key) = 0;
  virtual std::optional<std::string> LoadRecord(const std::string& key) = 0;

 private:
  template <class V>
  static std::string_view TextOf(const V& text) {
    if constexpr (std::is_pointer_v<V>) {
      return text ? std::string_view(text) : std::string_view();
    } else {
      return std::string_view(text);
    }
  }

  template <class V, class Callback>
  static void Deliver(std::optional<V>&& value, Callback& callback) {
    if (value) callback(std::move(*value));
  }
};

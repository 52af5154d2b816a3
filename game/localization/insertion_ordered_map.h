#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// A string-keyed map that enumerates in insertion order (the log of a table and the emoji
// replacement order depend on it) and finds keys by std::string_view without building a string.
template <class Value>
class InsertionOrderedMap {
 public:
  using Entry = std::pair<std::string, Value>;

  const Value* Find(std::string_view key) const {
    const auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_entries[it->second].second;
  }
  Value* Find(std::string_view key) {
    const auto it = _index.find(key);
    return it == _index.end() ? nullptr : &_entries[it->second].second;
  }
  bool Contains(std::string_view key) const { return _index.find(key) != _index.end(); }

  // Appends the entry; a key already present keeps its value and false is returned.
  bool Add(std::string_view key, Value value) {
    if (Contains(key)) return false;
    _index.emplace(std::string(key), _entries.size());
    _entries.emplace_back(std::string(key), std::move(value));
    return true;
  }

  // The value of the key, appended with a default value when the key is new.
  Value& FindOrAdd(std::string_view key) {
    if (Value* found = Find(key)) return *found;
    Add(key, Value{});
    return _entries.back().second;
  }

  bool Remove(std::string_view key) {
    const auto it = _index.find(key);
    if (it == _index.end()) return false;
    const std::size_t removed = it->second;
    _index.erase(it);
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(removed));
    for (std::size_t i = removed; i < _entries.size(); ++i)
      --_index.find(_entries[i].first)->second;
    return true;
  }

  std::size_t Size() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }
  void Clear() {
    _entries.clear();
    _index.clear();
  }

  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  std::vector<Entry> _entries;
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> _index;
};

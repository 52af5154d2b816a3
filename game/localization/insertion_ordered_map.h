#pragma once

#include <cstddef>
#include <functional>
#include <iterator>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

// A string-keyed map that enumerates in insertion order (the log of a table and the emoji
// replacement order depend on it) and finds keys by std::string_view without building a string.
// Every operation takes constant time, Remove included: a table read from a file that lists each
// key twice re-inserts every key, and must not cost time in the square of its length.
template <class Value>
class InsertionOrderedMap {
 public:
  using Entry = std::pair<std::string, Value>;

  InsertionOrderedMap() = default;
  InsertionOrderedMap(const InsertionOrderedMap& other) : _entries(other._entries) { Reindex(); }
  InsertionOrderedMap& operator=(const InsertionOrderedMap& other) {
    if (this != &other) {
      _entries = other._entries;
      Reindex();
    }
    return *this;
  }
  // Moving a list keeps its nodes, so the index stays valid.
  InsertionOrderedMap(InsertionOrderedMap&&) noexcept = default;
  InsertionOrderedMap& operator=(InsertionOrderedMap&&) noexcept = default;

  const Value* Find(std::string_view key) const {
    const auto it = _index.find(key);
    return it == _index.end() ? nullptr : &it->second->second;
  }
  Value* Find(std::string_view key) {
    const auto it = _index.find(key);
    return it == _index.end() ? nullptr : &it->second->second;
  }
  bool Contains(std::string_view key) const { return _index.find(key) != _index.end(); }

  // Appends the entry; a key already present keeps its value and false is returned.
  bool Add(std::string_view key, Value value) {
    if (Contains(key)) return false;
    _entries.emplace_back(std::string(key), std::move(value));
    _index.emplace(std::string(key), std::prev(_entries.end()));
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
    _entries.erase(it->second);
    _index.erase(it);
    return true;
  }

  std::size_t Size() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }
  void Clear() {
    _entries.clear();
    _index.clear();
  }

  auto begin() const { return _entries.cbegin(); }
  auto end() const { return _entries.cend(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Position = typename std::list<Entry>::iterator;

  void Reindex() {
    _index.clear();
    for (auto it = _entries.begin(); it != _entries.end(); ++it) _index.emplace(it->first, it);
  }

  std::list<Entry> _entries;
  std::unordered_map<std::string, Position, Hash, std::equal_to<>> _index;
};

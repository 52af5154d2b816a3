#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween_slot.h"

namespace engine::tween_detail {

// The first live tween under a key and on a target; the rest hang off it (Slot::keyNext...).
struct Heads {
  std::uint32_t key = kNoSlot;
  std::uint32_t target = kNoSlot;
};

// Heads by object: an open-addressing table (linear probing, at most half full), so that starting
// and ending tweens allocates nothing once the library has room (Tween::Reserve).
class ObjectIndex {
 public:
  ObjectIndex() { Rehash(16); }

  void Reserve(std::size_t objects);
  Heads* Find(const Object* object) {
    for (std::size_t i = Home(object);; i = Next(i)) {
      Entry& e = _entries[i];
      if (e.object == object) return &e.heads;
      if (!e.object) return nullptr;
    }
  }
  bool Contains(const Object* object) { return Find(object) != nullptr; }
  Heads& Insert(const Object* object) {
    if (Heads* found = Find(object)) return *found;
    if (2 * (_used + 1) > _entries.size()) Rehash(2 * _entries.size());
    std::size_t i = Home(object);
    while (_entries[i].object) i = Next(i);
    _entries[i] = Entry{object, Heads{}};
    ++_used;
    return _entries[i].heads;
  }
  void Erase(const Object* object);

 private:
  struct Entry {
    const Object* object = nullptr;
    Heads heads;
  };

  std::size_t Home(const Object* object) const {
    const auto bits = reinterpret_cast<std::uintptr_t>(object);
    return static_cast<std::size_t>((bits >> 4) * 0x9E3779B97F4A7C15ull) & (_entries.size() - 1);
  }
  std::size_t Next(std::size_t i) const { return (i + 1) & (_entries.size() - 1); }
  void Rehash(std::size_t capacity);

  std::vector<Entry> _entries;
  std::size_t _used = 0;
};

}  // namespace engine::tween_detail

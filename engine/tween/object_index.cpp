/*
 * Growth and removal for the linear-probing table. Both keep the rule that lookups rely on: no
 * empty entry lies between an object's home and the place it occupies.
 */
#include "engine/tween/object_index.h"

namespace engine::tween_detail {

void ObjectIndex::Reserve(std::size_t objects) {
  // Doubling keeps the size a power of two, which the index masks need: 20 objects take a table of
  // 16 to 64.
  std::size_t capacity = _entries.size();
  while (capacity < 2 * objects) capacity *= 2;
  if (capacity != _entries.size()) Rehash(capacity);
}

void ObjectIndex::Erase(const Object* object) {
  std::size_t hole = Home(object);
  while (_entries[hole].object != object) {
    if (!_entries[hole].object) return;
    hole = Next(hole);
  }
  // Shift back the entries after it that would no longer be found past the hole.
  for (std::size_t i = Next(hole); _entries[i].object; i = Next(i)) {
    const std::size_t home = Home(_entries[i].object);
    // Tests whether home lies in (hole, i] going round the table. With hole 14 and i 1, an entry
    // with home 15 stays and one with home 13 moves.
    const bool between = hole <= i ? (hole < home && home <= i) : (hole < home || home <= i);
    if (between) continue;
    _entries[hole] = _entries[i];
    hole = i;
  }
  _entries[hole] = Entry{};
  --_used;
}

void ObjectIndex::Rehash(std::size_t capacity) {
  std::vector<Entry> old(capacity);
  old.swap(_entries);
  _used = 0;
  for (const Entry& e : old) {
    if (e.object) Insert(e.object) = e.heads;
  }
}

}  // namespace engine::tween_detail

#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

namespace engine {

// The named operations of a behaviour, for GameObject::SendMessage. A behaviour keeps one static
// table and answers ReceiveMessage from it:
//
//   bool ReceiveMessage(std::string_view name) override { return kMessages.Invoke(*this, name); }
//   static inline const engine::MessageTable<Prop> kMessages{{"Show", &Prop::Show}};
template <class T>
class MessageTable {
 public:
  using Method = void (T::*)();
  struct Entry {
    std::string_view name;
    Method method;
  };

  MessageTable(std::initializer_list<Entry> entries) : _entries(entries) {}

  bool Invoke(T& target, std::string_view name) const {
    for (const Entry& entry : _entries) {
      if (entry.name == name) {
        (target.*entry.method)();
        return true;
      }
    }
    return false;
  }

  bool Contains(std::string_view name) const {
    for (const Entry& entry : _entries) {
      if (entry.name == name) return true;
    }
    return false;
  }

  const std::vector<Entry>& Entries() const { return _entries; }

 private:
  std::vector<Entry> _entries;
};

}  // namespace engine

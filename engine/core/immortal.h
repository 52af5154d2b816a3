#pragma once

#include <new>
#include <utility>

namespace engine {

// A process-wide object that is built on first use and never destroyed. A process may end
// through exit() in the middle of a frame (Xlib calls it when the display goes away); the
// statics are then destroyed in the reverse order of their making, and one that is still used
// by another's destructor would be used after its end. What lives in an Immortal takes no part
// in that: it is never torn down, and the operating system takes its memory back.
template <class T>
class Immortal {
 public:
  template <class... Args>
  explicit Immortal(Args&&... args) {
    ::new (static_cast<void*>(_storage)) T(std::forward<Args>(args)...);
  }
  Immortal(const Immortal&) = delete;
  Immortal& operator=(const Immortal&) = delete;

  T& Get() { return *std::launder(reinterpret_cast<T*>(_storage)); }

 private:
  alignas(T) unsigned char _storage[sizeof(T)];
};

}  // namespace engine

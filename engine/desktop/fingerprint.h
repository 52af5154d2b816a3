#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::desktop {

// A 64-bit fingerprint of values' bytes by FNV-1a's step: the keys of the renderer's caches (what
// a shadow map, a static batch or a texture holds) and the seed of a code poster's pattern. It
// starts from the value the textures were first made with, so the posters keep their patterns.
struct Fingerprint {
  std::uint64_t h = 1469598103934665603ull;

  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
};

}  // namespace engine::desktop

#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// A PCG32 of its own for particle emitters and synthesised noise: they must neither disturb the
// game's seeded sequence (engine::Random) nor depend on when they happen to be stepped.
class MediaRandom {
 public:
  explicit MediaRandom(std::uint64_t seed = 1) { Seed(seed); }

  void Seed(std::uint64_t seed) {
    _state = 0;
    Next();
    _state += seed;
    Next();
  }

  std::uint32_t Next() {
    const std::uint64_t old = _state;
    _state = old * 6364136223846793005ULL + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }

  // Uniform in [0, 1).
  float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
  float Range(float a, float b) { return a + (b - a) * Value(); }
  // Uniform in [-1, 1).
  float Signed() { return Value() * 2.0f - 1.0f; }

 private:
  static constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
  std::uint64_t _state = 0;
};

// FNV-1a: a stable seed from a name, the same on every run and platform.
inline std::uint64_t StableHash(const char* data, std::size_t size) {
  std::uint64_t h = 14695981039346656037ULL;
  for (std::size_t i = 0; i < size; ++i) {
    h ^= static_cast<unsigned char>(data[i]);
    h *= 1099511628211ULL;
  }
  return h;
}

}  // namespace engine

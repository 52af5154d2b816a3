#pragma once

#include <cstdint>

namespace engine {

// The process-wide random generator: PCG32 (XSH RR, 64-bit state, the reference constants), so a
// seed replays a run on every platform and standard library. Every mapping below is exact
// integer arithmetic or a single float multiply, never a library distribution.
class Random {
 public:
  struct State {
    std::uint64_t state;
    std::uint64_t increment;
    friend bool operator==(const State&, const State&) = default;
  };

  // The reference seeding of PCG32 (seed, stream); stream 54 is the reference demo's, so a seed
  // gives the published sequence.
  static void InitState(std::uint64_t seed, std::uint64_t stream = 54);
  static State GetState();
  static void SetState(State state);

  // A uniform float in [0, 1], both ends included: a 24-bit draw divided by 2^24 - 1.
  static float Value();
  // a + (b - a) * Value(), kept between a and b: both ends included.
  static float Range(float a, float b);
  // A uniform integer in [a, b) (or (b, a] when b < a); a when they are equal. Unbiased.
  static int Range(int a, int b);

  static std::uint32_t NextUInt();
  // A uniform integer in [0, bound), unbiased; 0 when bound is 0.
  static std::uint32_t NextBelow(std::uint32_t bound);
};

}  // namespace engine

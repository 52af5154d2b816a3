#include "engine/core/random.h"

#include <algorithm>

#include "engine/core/engine_context.h"

namespace engine {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kDefaultIncrement = 1442695040888963407ULL;

void Unseed(Random::State& state) {
  state = Random::State{0, kDefaultIncrement};
}

Random::State& Generator() {
  static Random::State& state = []() -> Random::State& {
    Random::State& s = EngineContext::Process().Hold<Random::State>(&Unseed);
    Unseed(s);
    return s;
  }();
  return state;
}

}  // namespace

void Random::InitState(std::uint64_t seed, std::uint64_t stream) {
  // The reference seeding: advance once, add the seed, advance again.
  State& g = Generator();
  g.increment = (stream << 1U) | 1U;
  g.state = 0;
  NextUInt();
  g.state += seed;
  NextUInt();
}

Random::State Random::GetState() {
  return Generator();
}

void Random::SetState(State state) {
  Generator() = state;
}

std::uint32_t Random::NextUInt() {
  State& g = Generator();
  const std::uint64_t old = g.state;
  g.state = old * kMultiplier + (g.increment | 1U);
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
  const auto rot = static_cast<std::uint32_t>(old >> 59U);
  return (xorshifted >> rot) | (xorshifted << ((32U - rot) & 31U));
}

std::uint32_t Random::NextBelow(std::uint32_t bound) {
  if (bound == 0) return 0;
  // Rejection of the low values that would bias the modulo.
  const std::uint32_t threshold = (0U - bound) % bound;
  for (;;) {
    const std::uint32_t r = NextUInt();
    if (r >= threshold) return r % bound;
  }
}

float Random::Value() {
  constexpr float kScale = 1.0f / 16777215.0f;
  return static_cast<float>(NextUInt() >> 8U) * kScale;
}

float Random::Range(float a, float b) {
  const float t = Value();
  // Rounding in a + (b - a) * t can step just past either end, and miss b at t = 1.
  if (t == 1.0f) return b;
  return std::clamp(a + (b - a) * t, std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b) {
  if (a == b) return a;
  const auto low = static_cast<std::int64_t>(a < b ? a : b);
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(a < b ? b : a) - low);
  const auto r = static_cast<std::int64_t>(NextBelow(span));
  // For b < a the range is (b, a]: count down from a.
  return static_cast<int>(a < b ? low + r : static_cast<std::int64_t>(a) - r);
}

}  // namespace engine

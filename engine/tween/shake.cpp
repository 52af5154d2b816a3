#include "engine/tween/shake.h"

#include <algorithm>
#include <cmath>

namespace engine::tween_detail {
namespace {

constexpr float kTwoPi = 2.0f * Mathf::PI;
// Turning each swing by the golden angle spreads the harmonic swings evenly round the line.
constexpr float kGoldenAngle = 137.50776f * Mathf::Deg2Rad;

std::uint32_t Hash(std::uint32_t seed, std::uint32_t k) {
  std::uint64_t x = (static_cast<std::uint64_t>(seed) << 32) ^ (k * 0x9E3779B97F4A7C15ull);
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  x ^= x >> 31;
  return static_cast<std::uint32_t>(x);
}

// [0, 1) from the top 24 bits.
float Unit(std::uint32_t h) {
  return static_cast<float>(h >> 8) / 16777216.0f;
}

Vector3 Snap(Vector3 v) {
  return {std::trunc(v.x), std::trunc(v.y), std::trunc(v.z)};
}

}  // namespace

ShakePath ShakePath::Make(float duration, Vector3 strength, int vibrato, float randomness,
                          bool snapping, bool fadeOut, ShakeRandomness mode, std::uint32_t seed) {
  ShakePath path;
  path.strength = {std::abs(strength.x), std::abs(strength.y), std::abs(strength.z)};
  path.randomness = std::clamp(randomness, 0.0f, 180.0f) * Mathf::Deg2Rad;
  path.seed = seed;
  path.knots = std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * duration)));
  path.fadeOut = fadeOut;
  path.snapping = snapping;
  path.mode = mode;

  // A uniform direction on the sphere for the line.
  const float z = 2.0f * Unit(Hash(seed, 0xFFFFFFFFu)) - 1.0f;
  const float phi = kTwoPi * Unit(Hash(seed, 0xFFFFFFFEu));
  const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
  path.base = {r * std::cos(phi), r * std::sin(phi), z};
  const Vector3 helper = std::abs(path.base.y) < 0.9f ? Vector3::Up() : Vector3::Right();
  path.side1 = Vector3::Cross(path.base, helper).Normalized();
  path.side2 = Vector3::Cross(path.base, path.side1);
  return path;
}

Vector3 ShakePath::Knot(int k) const {
  if (k <= 0 || k >= knots) return Vector3::Zero();
  float tilt = 0;
  float turn = 0;
  if (mode == ShakeRandomness::kFull) {
    const std::uint32_t h = Hash(seed, static_cast<std::uint32_t>(k));
    tilt = randomness * Unit(h);
    turn = kTwoPi * Unit(Hash(h, 1));
  } else {
    tilt = randomness * 0.5f;
    turn = kGoldenAngle * static_cast<float>(k);
  }
  const Vector3 side = side1 * std::cos(turn) + side2 * std::sin(turn);
  Vector3 direction = base * std::cos(tilt) + side * std::sin(tilt);
  if (k % 2 == 0) direction = -direction;
  // Stretched until the first shaken axis reaches its strength: every swing touches the side of
  // the strength box and none leaves it, whichever way the line points.
  float longest = 0;
  for (int i = 0; i < 3; ++i) {
    if (strength[i] > 0) longest = std::max(longest, std::abs(direction[i]));
  }
  if (longest > 0) direction = direction / longest;
  const float fade = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(knots) : 1.0f;
  // The path between knots is a straight segment, which cannot leave the box either.
  return Vector3::Scale(direction, strength) * fade;
}

Vector3 ShakePath::Offset(float p) const {
  if (!(p > 0.0f) || p >= 1.0f) return Vector3::Zero();
  const float u = p * static_cast<float>(knots);
  const int segment = std::min(static_cast<int>(u), knots - 1);
  const float f = u - static_cast<float>(segment);
  // Eased within the segment, so the value slows into each turn instead of snapping round.
  const float s = 0.5f - 0.5f * std::cos(Mathf::PI * f);
  const Vector3 offset = Vector3::LerpUnclamped(Knot(segment), Knot(segment + 1), s);
  return snapping ? Snap(offset) : offset;
}

}  // namespace engine::tween_detail

#pragma once

#include <cstdint>

#include "engine/math/vector3.h"
#include "engine/tween/tween.h"

namespace engine::tween_detail {

// The path of one shake: knots 0..knots, the first and last at the origin, the others swinging
// back and forth along a base line that each swing leaves by at most `randomness` degrees, out to
// the side of the strength box (shrinking towards the end with fade-out). Every knot is computed
// from the seed alone, so the path can be walked in either direction.
struct ShakePath {
  Vector3 strength;
  Vector3 base;   // unit: the back-and-forth line
  Vector3 side1;  // unit, perpendicular to base
  Vector3 side2;  // unit, perpendicular to both
  float randomness = 0;
  std::uint32_t seed = 0;
  int knots = 2;
  bool fadeOut = true;
  bool snapping = false;
  ShakeRandomness mode = ShakeRandomness::kFull;

  static ShakePath Make(float duration, Vector3 strength, int vibrato, float randomness,
                        bool snapping, bool fadeOut, ShakeRandomness mode, std::uint32_t seed);

  // The offset from the origin at progress p in [0, 1]; zero at both ends, and every component
  // within its strength.
  Vector3 Offset(float p) const;

 private:
  Vector3 Knot(int k) const;
};

}  // namespace engine::tween_detail

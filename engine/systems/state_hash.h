#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Scene;

// A fingerprint of a running game, for replays, soak runs and determinism checks: two runs that
// did the same thing give the same value, and almost any difference changes it.
//
// It is FNV-1a (64 bits) over the exact bit patterns of what is added, so it sees every last bit
// of a float; it needs no tolerance but it is only stable where the floating-point arithmetic is
// (the same machine type and compiler settings; x86-64 without fused multiply-add here).
//
// Add(scene) takes, for every object in creation order: its name and whether it is active in the
// hierarchy, its world position and rotation and its local scale; for every rigid body its linear
// and angular velocity and whether it sleeps; for every particle system its particle count and
// each particle's position, velocity, age and size. Then the number of running tweens, the state
// of the process-wide random generator, and the count of unpaused frames and scaled time. Values
// the engine cannot see (the target of a float tween, a behaviour's own fields) are added with the
// other Adds by whoever builds the hash.
class StateHash {
 public:
  StateHash& Add(std::uint64_t value);
  StateHash& Add(float value);
  StateHash& Add(double value);
  StateHash& Add(bool value) { return Add(std::uint64_t{value ? 1u : 0u}); }
  StateHash& Add(Vector3 value);
  StateHash& Add(Quaternion value);
  StateHash& Add(std::string_view text);
  StateHash& Add(const Scene& scene);

  std::uint64_t Value() const { return _value; }

  // StateHash().Add(scene).Value().
  static std::uint64_t Of(const Scene& scene);

 private:
  void Bytes(const void* data, std::size_t size);
  std::uint64_t _value = 14695981039346656037ull;
};

}  // namespace engine

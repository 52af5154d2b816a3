/*
 * Folds game state into one running 64-bit value, a byte at a time. Numbers and bools go in as
 * eight bytes each, strings as their length and then their characters. Each byte is mixed into the
 * result of those before it, so the order of the Add calls is part of the fingerprint. The scene
 * overload ends with process-wide tween, random and time state, so its result depends on more than
 * the scene passed in.
 */
#include "engine/systems/state_hash.h"

#include <bit>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/media/particle_system.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"

namespace engine {

// The XOR comes before the multiplication, as FNV-1a requires, and the product wraps modulo 2^64.
// A size of zero leaves the value unchanged.
void StateHash::Bytes(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    _value ^= bytes[i];
    _value *= 1099511628211ull;
  }
}

StateHash& StateHash::Add(std::uint64_t value) {
  // Byte by byte from the lowest, so the value does not depend on the machine's byte order.
  unsigned char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
  Bytes(bytes, sizeof bytes);
  return *this;
}

// Works on the bits, not the number: 0.0f and -0.0f compare equal but hash differently.
StateHash& StateHash::Add(float value) {
  return Add(std::uint64_t{std::bit_cast<std::uint32_t>(value)});
}

StateHash& StateHash::Add(double value) {
  return Add(std::bit_cast<std::uint64_t>(value));
}

StateHash& StateHash::Add(Vector3 value) {
  return Add(value.x).Add(value.y).Add(value.z);
}

StateHash& StateHash::Add(Quaternion value) {
  return Add(value.x).Add(value.y).Add(value.z).Add(value.w);
}

StateHash& StateHash::Add(std::string_view text) {
  // The length first, so that "ab" + "c" and "a" + "bc" differ.
  Add(std::uint64_t{text.size()});
  Bytes(text.data(), text.size());
  return *this;
}

StateHash& StateHash::Add(const Scene& scene) {
  for (const auto& object : scene.Objects()) {
    const Transform& t = object->transform();
    Add(object->Name()).Add(object->ActiveInHierarchy());
    Add(t.Position()).Add(t.Rotation()).Add(t.LocalScale());
    for (const auto& component : object->Components()) {
      if (const auto* body = dynamic_cast<const Rigidbody*>(component.get())) {
        Add(body->LinearVelocity()).Add(body->AngularVelocity()).Add(body->IsSleeping());
      } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component.get())) {
        Add(std::uint64_t{particles->ParticleCount()});
        for (const Particle& p : particles->Particles()) {
          Add(p.position).Add(p.velocity).Add(p.age).Add(p.size);
        }
      }
    }
  }
  // A plain int would be ambiguous between the Add overloads, so the count is converted
  // explicitly, through 32 unsigned bits so that no sign is extended.
  Add(std::uint64_t(static_cast<std::uint32_t>(Tween::ActiveCount())));
  const Random::State random = Random::GetState();
  Add(random.state).Add(random.increment);
  Add(std::uint64_t(static_cast<std::uint32_t>(Time::GameFrameCount()))).Add(Time::Now());
  return *this;
}

std::uint64_t StateHash::Of(const Scene& scene) {
  return StateHash().Add(scene).Value();
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/media/auto_play.h"
#include "engine/media/media_random.h"

namespace engine {

// A value drawn uniformly between two bounds for each particle.
struct MinMax {
  float min = 0.0f;
  float max = 0.0f;
  static constexpr MinMax Constant(float value) { return {value, value}; }
};

struct Particle {
  // World space: particles stay where they were emitted when the emitter moves.
  Vector3 position;
  Vector3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float startSize = 1.0f;
  float size = 1.0f;
  Color startColor;
  Color color;
};

enum class ParticleShape {
  // From a disc of `radius` in the emitter's XY plane, spreading up to `angle` degrees from its
  // +Z axis towards the rim.
  kCone,
  // From anywhere in a box of `boxSize` centred on the emitter, along its +Z axis.
  kBox,
  // From anywhere in a ball of `radius`, outwards.
  kSphere,
};

struct ParticleShapeSettings {
  ParticleShape type = ParticleShape::kCone;
  float angle = 25.0f;
  float radius = 1.0f;
  Vector3 boxSize = Vector3::One();
};

// At `time` seconds into each cycle, `count` particles at once.
struct ParticleBurst {
  float time = 0.0f;
  int count = 0;
};

enum class ParticleStopBehavior { kStopEmitting, kStopEmittingAndClear };

// A headless particle emitter with a fixed pool of MaxParticles() particles: emission beyond
// the pool is dropped. Simulated after the behaviours' Update by the scaled frame time while
// enabled and active (MediaSystem); the renderer draws Particles().
//
// Play, Stop and Clear act on the child emitters too unless told otherwise. Stopping ends
// emission; the particles already out live on unless the stop clears them. IsPlaying() is true
// from Play until Stop, or until a non-looping emitter has finished its cycle and its last
// particle has died. Play on awake starts the emitter in the frame it becomes active, unless a
// behaviour plays or stops it in that frame.
class ParticleSystem final : public Behaviour {
 public:
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleStopBehavior behavior = ParticleStopBehavior::kStopEmitting);
  void Clear(bool withChildren = true);
  // Emits `count` particles now (as far as the pool allows).
  void Emit(int count);

  bool IsPlaying() const { return _playing; }
  bool IsEmitting() const { return _emitting; }
  // Playing, or with live particles; with children, any of them.
  bool IsAlive(bool withChildren = true) const;
  std::size_t ParticleCount() const { return _count; }
  std::span<const Particle> Particles() const { return {_pool.data(), _count}; }
  // Seconds into the current cycle.
  float Time() const { return _time; }

  // Main settings (defaults as mainstream engines have them).
  float Duration() const { return _duration; }
  void SetDuration(float seconds);
  bool Looping() const { return _looping; }
  void SetLooping(bool looping) { _looping = looping; }
  bool PlayOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }
  int MaxParticles() const { return _maxParticles; }
  // Resizes the pool (dropping the particles beyond it); never done while simulating.
  void SetMaxParticles(int count);
  MinMax StartLifetime() const { return _startLifetime; }
  void SetStartLifetime(MinMax seconds) { _startLifetime = seconds; }
  MinMax StartSpeed() const { return _startSpeed; }
  void SetStartSpeed(MinMax speed) { _startSpeed = speed; }
  MinMax StartSize() const { return _startSize; }
  void SetStartSize(MinMax size) { _startSize = size; }
  engine::Color StartColor() const { return _startColor; }
  void SetStartColor(engine::Color color) { _startColor = color; }
  // Multiplies the start colour, from `from` at birth to `to` at death.
  void SetColorOverLifetime(engine::Color from, engine::Color to);
  engine::Color ColorAtBirth() const { return _colorFrom; }
  engine::Color ColorAtDeath() const { return _colorTo; }
  // Multiplies the start size, from `from` at birth to `to` at death.
  void SetSizeOverLifetime(float from, float to);
  float SizeAtBirth() const { return _sizeFrom; }
  float SizeAtDeath() const { return _sizeTo; }
  // Times the world's gravity (9.81 m/s² down).
  float GravityModifier() const { return _gravityModifier; }
  void SetGravityModifier(float modifier) { _gravityModifier = modifier; }

  // Particles per second while emitting.
  float EmissionRate() const { return _emissionRate; }
  void SetEmissionRate(float rate);
  const std::vector<ParticleBurst>& Bursts() const { return _bursts; }
  void SetBursts(std::vector<ParticleBurst> bursts) { _bursts = std::move(bursts); }

  const ParticleShapeSettings& Shape() const { return _shape; }
  void SetShape(const ParticleShapeSettings& shape) { _shape = shape; }

  // Without a seed of its own an emitter seeds from its object's name when it wakes, so runs
  // replay and differently named emitters differ.
  void SetRandomSeed(std::uint64_t seed);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  static constexpr float kGravity = 9.81f;

 private:
  friend class MediaSystem;
  // Called by the media system.
  void Step(float deltaTime);
  void RunPendingPlay();

  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  void ClearSelf() { _count = 0; }
  int BurstsBetween(float from, float to) const;
  void EmitOne();

  std::vector<Particle> _pool;
  std::size_t _count = 0;
  bool _playing = false;
  bool _emitting = false;
  AutoPlay _autoPlay;
  float _time = 0.0f;
  float _emissionDebt = 0.0f;

  float _duration = 5.0f;
  bool _looping = true;
  bool _playOnAwake = true;
  int _maxParticles = 1000;
  MinMax _startLifetime = MinMax::Constant(5.0f);
  MinMax _startSpeed = MinMax::Constant(5.0f);
  MinMax _startSize = MinMax::Constant(1.0f);
  engine::Color _startColor = engine::Color::White();
  engine::Color _colorFrom = engine::Color::White();
  engine::Color _colorTo = engine::Color::White();
  float _sizeFrom = 1.0f;
  float _sizeTo = 1.0f;
  float _gravityModifier = 0.0f;
  float _emissionRate = 10.0f;
  std::vector<ParticleBurst> _bursts;
  ParticleShapeSettings _shape;
  bool _hasSeed = false;
  MediaRandom _random;
};

}  // namespace engine

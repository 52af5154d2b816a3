/*
 * Simulates particles on the CPU in a pool whose first _count entries are the live ones. Play,
 * Stop and Clear only change flags and counters, on one emitter or on the whole hierarchy below
 * it; the work happens in Step. Step ages and moves the live particles first, then turns the
 * elapsed cycle time into a number of new ones and passes it to Emit, which caps it to the free
 * room. Particles born in a step are therefore first aged in the next one.
 */
#include "engine/media/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/mathf.h"
#include "engine/media/media_registry.h"

namespace engine {
namespace {

// Every emitter on the object and below it, inactive ones included, without building a list
// (stopping an emitter every frame is a common pattern).
template <class F>
void ForEachEmitter(const GameObject& object, F&& visit) {
  if (auto* system = object.GetComponent<ParticleSystem>()) visit(*system);
  for (const Transform* child : object.transform().Children()) {
    ForEachEmitter(child->gameObject(), visit);
  }
}

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Color LerpColor(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

}  // namespace

void ParticleSystem::Play(bool withChildren) {
  if (!withChildren) {
    PlaySelf();
    return;
  }
  // Inactive children are marked as playing too, but they are not stepped until they are active
  // and enabled.
  ForEachEmitter(gameObject(), [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  if (!withChildren) {
    StopSelf(behavior);
    return;
  }
  ForEachEmitter(gameObject(), [behavior](ParticleSystem& s) { s.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
  if (!withChildren) {
    ClearSelf();
    return;
  }
  ForEachEmitter(gameObject(), [](ParticleSystem& s) { s.ClearSelf(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (!withChildren) return _playing || _count > 0;
  bool alive = false;
  // The walk cannot stop early; once one emitter is alive the remaining visits just keep the
  // result.
  ForEachEmitter(gameObject(),
                 [&alive](ParticleSystem& s) { alive = alive || s._playing || s._count > 0; });
  return alive;
}

// Playing an emitter that is still emitting does not restart its cycle. One that has finished
// emitting but still has live particles starts a new cycle and keeps them. TakeControl comes
// before the early return so that it is reached in both cases.
void ParticleSystem::PlaySelf() {
  _autoPlay.TakeControl();
  if (_playing && _emitting) return;
  _playing = true;
  _emitting = true;
  _time = 0.0f;
  _emissionDebt = 0.0f;
}

// Without the clear, _count stays above zero and Step goes on ageing the remaining particles
// although _playing is already false.
void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  _autoPlay.TakeControl();
  _playing = false;
  _emitting = false;
  _time = 0.0f;
  _emissionDebt = 0.0f;
  if (behavior == ParticleStopBehavior::kStopEmittingAndClear) _count = 0;
}

void ParticleSystem::SetDuration(float seconds) {
  // A floor keeps the cycle loop finite.
  _duration = std::max(seconds, 0.05f);
}

void ParticleSystem::SetMaxParticles(int count) {
  _maxParticles = std::max(count, 0);
  // An empty pool is left alone here, because Emit sizes it on first use. Clamping _count
  // afterwards keeps the live range inside the pool.
  if (!_pool.empty()) _pool.resize(static_cast<std::size_t>(_maxParticles));
  _count = std::min(_count, static_cast<std::size_t>(_maxParticles));
}

// Step reads these colours from the emitter, so a change also recolours particles already out,
// whereas the start colour is stored in each particle at birth.
void ParticleSystem::SetColorOverLifetime(Color from, Color to) {
  _colorFrom = from;
  _colorTo = to;
}

void ParticleSystem::SetSizeOverLifetime(float from, float to) {
  _sizeFrom = from;
  _sizeTo = to;
}

void ParticleSystem::SetEmissionRate(float rate) {
  _emissionRate = std::max(rate, 0.0f);
}

void ParticleSystem::SetRandomSeed(std::uint64_t seed) {
  _random.Seed(seed);
  _hasSeed = true;
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  // The pool is made once, at the first emission, and never grows.
  if (_pool.size() != static_cast<std::size_t>(_maxParticles)) {
    _pool.resize(static_cast<std::size_t>(_maxParticles));
  }
  // SetMaxParticles keeps _count at or below _maxParticles, so this unsigned subtraction cannot
  // wrap.
  const auto room = static_cast<std::size_t>(_maxParticles) - _count;
  const auto n = std::min(static_cast<std::size_t>(count), room);
  for (std::size_t i = 0; i < n; ++i) EmitOne();
}

// Takes the next free slot without checking for room; Emit has already limited the number of
// calls. The draws come from one random sequence, so adding or reordering them changes what a
// given seed produces.
void ParticleSystem::EmitOne() {
  Vector3 local;
  Vector3 direction = Vector3::Forward();
  switch (_shape.type) {
    case ParticleShape::kCone: {
      const float angle = _random.Value() * 2.0f * Mathf::PI;
      // The square root spreads the points evenly over the disc instead of crowding the centre.
      // The same r scales the tilt: a draw of 0.25 gives r = 0.5, so with an angle of 25 degrees
      // the particle starts halfway to the rim and leans 12.5 degrees.
      const float r = std::sqrt(_random.Value());
      local = {std::cos(angle) * r * _shape.radius, std::sin(angle) * r * _shape.radius, 0.0f};
      const float tilt = _shape.angle * Mathf::Deg2Rad * r;
      direction = {std::cos(angle) * std::sin(tilt), std::sin(angle) * std::sin(tilt),
                   std::cos(tilt)};
      break;
    }
    case ParticleShape::kBox:
      local = {_random.Signed() * 0.5f * _shape.boxSize.x,
               _random.Signed() * 0.5f * _shape.boxSize.y,
               _random.Signed() * 0.5f * _shape.boxSize.z};
      break;
    case ParticleShape::kSphere: {
      // A uniform direction: z uniform in [-1, 1] and a uniform angle around it.
      const float z = _random.Signed();
      const float angle = _random.Value() * 2.0f * Mathf::PI;
      const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
      direction = {ring * std::cos(angle), ring * std::sin(angle), z};
      // The cube root fills the volume evenly: an eighth of the ball lies within half its radius,
      // and a draw of 0.125 gives exactly 0.5.
      local = direction * (_shape.radius * std::cbrt(_random.Value()));
      break;
    }
  }
  const Transform& t = transform();
  Particle& p = _pool[_count++];
  p.position = t.TransformPoint(local);
  p.velocity = t.TransformDirection(direction) * _random.Range(_startSpeed.min, _startSpeed.max);
  p.age = 0.0f;
  // A drawn lifetime of zero or less becomes a millisecond, so the age ratio in Step has a
  // positive divisor.
  p.lifetime = std::max(_random.Range(_startLifetime.min, _startLifetime.max), 1e-3f);
  p.startSize = _random.Range(_startSize.min, _startSize.max);
  p.size = p.startSize * _sizeFrom;
  p.startColor = _startColor;
  p.color = Multiply(_startColor, _colorFrom);
}

int ParticleSystem::BurstsBetween(float from, float to) const {
  int count = 0;
  for (const ParticleBurst& burst : _bursts) {
    if (burst.time >= from && burst.time < to) count += std::max(burst.count, 0);
  }
  return count;
}

void ParticleSystem::Step(float deltaTime) {
  if (deltaTime <= 0.0f || (!_emitting && _count == 0)) {
    // Reached when Clear removed the last particles after emission had ended; playing has to end
    // here as well.
    if (_playing && !_emitting && _count == 0) _playing = false;
    return;
  }
  const Vector3 gravity = Vector3::Down() * (kGravity * _gravityModifier);
  for (std::size_t i = 0; i < _count;) {
    Particle& p = _pool[i];
    p.age += deltaTime;
    if (p.age >= p.lifetime) {
      // Swap with the last live particle: the live ones stay packed at the front.
      p = _pool[--_count];
      // The index stays put, because this slot now holds a particle that has not been updated yet.
      continue;
    }
    p.velocity += gravity * deltaTime;
    p.position += p.velocity * deltaTime;
    const float t = p.age / p.lifetime;
    p.size = p.startSize * (_sizeFrom + (_sizeTo - _sizeFrom) * t);
    p.color = Multiply(p.startColor, LerpColor(_colorFrom, _colorTo, t));
    ++i;
  }

  int toEmit = 0;
  float remaining = deltaTime;
  // Splits the frame at the cycle's end, so bursts are found on both sides of the wrap. With a
  // duration of 5, a time of 4.9 and a step of 0.3, it covers 0.1 up to the end, then 0.2 from
  // zero.
  while (_emitting && remaining > 0.0f) {
    const float span = std::min(remaining, _duration - _time);
    toEmit += BurstsBetween(_time, _time + span);
    _emissionDebt += _emissionRate * span;
    _time += span;
    remaining -= span;
    if (_time >= _duration - 1e-6f) {
      if (_looping) {
        _time = 0.0f;
      } else {
        _time = _duration;
        _emitting = false;
      }
    }
  }
  // The fraction is carried over so that low rates still emit. At 10 per second and steps of 0.25,
  // the debt is 2.5, which emits 2 and keeps 0.5; the next step reaches 3 and emits 3. Whole
  // particles dropped by a full pool are not owed later.
  const float whole = std::floor(_emissionDebt);
  _emissionDebt -= whole;
  toEmit += static_cast<int>(whole);
  Emit(toEmit);

  if (_playing && !_emitting && _count == 0) _playing = false;
}

void ParticleSystem::RunPendingPlay() {
  if (_autoPlay.Fire() && IsActiveAndEnabled()) PlaySelf();
}

void ParticleSystem::Awake() {
  if (!_hasSeed) {
    const std::string& name = gameObject().Name();
    // Emitters on objects with equal names get the same sequence. A seed set before waking is
    // kept.
    _random.Seed(StableHash(name.data(), name.size()));
  }
  RegisterMedia(*this, &MediaRegistry::ParticleSystems);
}

void ParticleSystem::OnEnable() {
  // Armed on each enabling, not just the first.
  if (_playOnAwake) _autoPlay.Arm();
}

void ParticleSystem::OnDestroy() {
  UnregisterMedia(*this, &MediaRegistry::ParticleSystems);
}

}  // namespace engine

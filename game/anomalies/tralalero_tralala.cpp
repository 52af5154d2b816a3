/*
 * Throws a physics body about with a timed series of random impulses while a song and particles
 * play. PlaySound schedules the series as a looping delayed call keyed on this object, and each
 * loop runs Throw. Activate records the body's pose and shows it at rest; Reset restores that pose
 * and hides it. Disabling this object ends the series early.
 */
#include "game/anomalies/tralalero_tralala.h"

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/media/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "game/anomalies/prop_support.h"

namespace {
constexpr const char* kTralaleroTralalaProp = "TralaleroTralala";
constexpr int kThrows = 21;
// At this interval the 21 throws span about 4.2 s, the first coming one interval after the start.
constexpr float kThrowInterval = 0.2f;
// Below this squared length the recorded position counts as not yet recorded.
constexpr float kUnset = 1e-10f;
}  // namespace

void TralaleroTralala::StopParticles() {
  if (engine::ParticleSystem* particles = _particles.Get()) particles->Stop();
}

// A killed series does not reach its OnComplete, so the particles have to be stopped here as well.
void TralaleroTralala::OnDisable() {
  engine::Tween::Kill(gameObject());
  if (auto* audio = GetComponent<engine::AudioSource>()) audio->Stop();
  StopParticles();
}

void TralaleroTralala::Activate() {
  // Recorded once, so a later activation does not take the spot where the throws left the shark
  // for its rest. The threshold amounts to a distance of 0.00001 from the origin.
  if (_position.SqrMagnitude() < kUnset) {
    _position = _shark->transform().Position();
    _rotation = _shark->transform().Rotation();
  }
  _shark->SetActive(true);
  StopParticles();
  if (auto* body = _shark->GetComponent<engine::Rigidbody>()) {
    // Speed left over from earlier throws would carry the shark away as soon as it is shown.
    body->SetLinearVelocity(engine::Vector3::Zero());
    body->SetAngularVelocity(engine::Vector3::Zero());
  }
}

void TralaleroTralala::PlaySound() {
  auto* audio =
      prop_support::OwnComponent<engine::AudioSource>(*this, kTralaleroTralalaProp, "audio source");
  // Leaving here also skips the particles and the throws, so an object without an audio source
  // throws nothing.
  if (!audio || audio->IsPlaying()) return;
  engine::Debug::Log("Sound started");
  // The shark is thrown, not sprung at the player: "no jump scares" only quiets its theme.
  prop_support::PlaySoftened(*audio, prop_support::CurrentSpringOut().volume, _sceneVolume);
  if (engine::ParticleSystem* particles = _particles.Get()) particles->Play();
  engine::Tween::DelayedCall(kThrowInterval, [this] { Throw(); })
      .SetLoops(kThrows)
      .SetId(gameObject())
      .OnComplete([this] { StopParticles(); });
}

void TralaleroTralala::Throw() {
  engine::Rigidbody* body = _shark ? _shark->GetComponent<engine::Rigidbody>() : nullptr;
  // The numbers are drawn in this order whether or not there is a body, so a run replays alike.
  const float x = engine::Random::Range(-1.0f, 1.0f);
  // At least four times the largest push along x or z, so each throw goes mainly upwards.
  const float y = engine::Random::Range(4.0f, 6.0f);
  const float z = engine::Random::Range(-1.0f, 1.0f);
  const engine::Vector3 impulse{x, y, z};
  const float ax = engine::Random::Range(-2.0f, 2.0f);
  const float ay = engine::Random::Range(-2.0f, 2.0f);
  const float az = engine::Random::Range(-2.0f, 2.0f);
  const engine::Vector3 spin{ax, ay, az};
  if (!body) {
    engine::Debug::LogError(
        prop_support::MissingLine(*this, kTralaleroTralalaProp, "_shark has no rigid body"));
    return;
  }
  body->AddForce(impulse, engine::ForceMode::kImpulse);
  body->AddTorque(spin, engine::ForceMode::kImpulse);
}

void TralaleroTralala::Reset() {
  if (engine::GameObject* shark = _shark.Get()) {
    shark->SetActive(false);
    // Before any Activate there is no recorded pose, and writing the unset one would move the
    // shark to the origin.
    if (_position.SqrMagnitude() >= kUnset) {
      shark->transform().SetPositionAndRotation(_position, _rotation);
    }
  }
  if (auto* audio = GetComponent<engine::AudioSource>()) audio->Stop();
  engine::Tween::Kill(gameObject());
  gameObject().SetActive(false);
}

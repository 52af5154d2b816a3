#include "game/anomalies/diarrhea.h"

#include "engine/core/debug.h"
#include "engine/media/audio_source.h"
#include "game/anomalies/prop_support.h"

namespace {
constexpr const char* kDiarrheaProp = "Diarrhea";
}

void Diarrhea::OnDisable() {
  prop_support::SettleShake(_currentShake);
  engine::Tween::Kill(gameObject());
}

void Diarrhea::StartDiarrhea() {
  auto* audio =
      prop_support::OwnComponent<engine::AudioSource>(*this, kDiarrheaProp, "audio source");
  if (!audio || audio->IsPlaying()) return;
  engine::Debug::Log("Diarrhea started");
  audio->Play();
  engine::Tween::Kill(gameObject());
  for (float at : kShakeTimes) {
    engine::Tween::DelayedCall(at, [this] { Shake(); }).SetId(gameObject());
  }
  engine::Tween::DelayedCall(kExplosionTime, [this] { Explode(); }).SetId(gameObject());
}

void Diarrhea::Shake() {
  // The last shake is at its very end when the next one comes; it ends on the rest position so
  // that the cubicle does not creep away over 13 shakes.
  if (_currentShake.IsActive() && _currentShake.IsPlaying())
    prop_support::SettleShake(_currentShake);
  // Keyed on this object with the timers, so that stopping also ends a shake under way.
  _currentShake = engine::Tween::ShakePosition(transform(), 1.0f, {0.005f, 0.05f, 0.05f}, 20, 90.0f,
                                               /*snapping=*/false, /*fadeOut=*/true,
                                               engine::ShakeRandomness::kFull)
                      .SetId(gameObject());
}

void Diarrhea::Explode() {
  _explosionFx->SetActive(true);
  if (auto* audio =
          prop_support::OwnComponent<engine::AudioSource>(*this, kDiarrheaProp, "audio source")) {
    audio->PlayOneShot(_explosionSfx);
  }
}

void Diarrhea::StopDiarrhea() {
  prop_support::SettleShake(_currentShake);
  engine::Tween::Kill(gameObject());
  if (auto* audio = GetComponent<engine::AudioSource>()) audio->Stop();
  if (engine::GameObject* fx = _explosionFx.Get()) {
    fx->SetActive(false);
  } else {
    prop_support::CheckSet(*this, kDiarrheaProp, _explosionFx, "_explosionFx");
  }
}

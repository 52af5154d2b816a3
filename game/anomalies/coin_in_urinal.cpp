/*
 * Plays a sparkle and a sound together, with _isPlaying as the shared guard: starting while it is
 * set and stopping while it is clear do nothing. Update polls the audio source and ends the pair
 * when the sound runs out. Init and Reset also deactivate the sparkle's object, while a plain stop
 * leaves it active.
 */
#include "game/anomalies/coin_in_urinal.h"

#include "engine/core/game_object.h"
#include "game/anomalies/prop_support.h"

namespace {
constexpr const char* kCoinInUrinalProp = "CoinInUrinal";
}

void CoinInUrinal::Awake() {
  _audioSource =
      prop_support::OwnComponent<engine::AudioSource>(*this, kCoinInUrinalProp, "audio source");
  prop_support::CheckSet(*this, kCoinInUrinalProp, _coinParticleSystem, "_coinParticleSystem");
}

void CoinInUrinal::Update() {
  engine::AudioSource* audio = _audioSource.Get();
  // Also true on every idle frame; the _isPlaying check in StopCoinInUrinal then makes the call
  // return at once.
  if (audio && !audio->IsPlaying()) StopCoinInUrinal();
}

void CoinInUrinal::HideSparkle() {
  if (engine::ParticleSystem* sparkle = _coinParticleSystem.Get()) {
    sparkle->Stop();
    sparkle->gameObject().SetActive(false);
  }
}

void CoinInUrinal::Init() {
  _audioSource = GetComponent<engine::AudioSource>();
  HideSparkle();
}

void CoinInUrinal::StartCoinInUrinal() {
  if (_isPlaying) return;
  _isPlaying = true;
  _audioSource->Play();
  _coinParticleSystem->Play();
  // Init and Reset leave this object inactive, so playing the particle system alone would not
  // bring the sparkle back.
  _coinParticleSystem->gameObject().SetActive(true);
}

void CoinInUrinal::StopCoinInUrinal() {
  if (!_isPlaying) return;
  _isPlaying = false;
  if (engine::AudioSource* audio = _audioSource.Get()) audio->Stop();
  if (engine::ParticleSystem* sparkle = _coinParticleSystem.Get()) sparkle->Stop();
}

void CoinInUrinal::Reset() {
  if (engine::AudioSource* audio = _audioSource.Get()) audio->Stop();
  if (engine::ParticleSystem* sparkle = _coinParticleSystem.Get()) {
    sparkle->gameObject().SetActive(false);
    sparkle->Stop();
  }
  // The next arming starts idle, whether or not a frame saw the sound end.
  _isPlaying = false;
}

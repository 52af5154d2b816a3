/*
 * Sprays particles for the length of a sound and shows the _poos objects from the moment the spray
 * starts. Init finds the spray among the children and the audio source on the object itself, so it
 * comes before Activate. _isActive marks a spray under way: Update ends it through Stop, which
 * leaves the _poos visible, while Reset also hides them.
 */
#include "game/anomalies/fire_sprinkler_system.h"

#include "engine/physics/collider.h"
#include "game/anomalies/prop_support.h"

void FireSprinklerSystem::Update() {
  if (!_isActive) return;
  engine::AudioSource* audio = _audioSource.Get();
  // Without an audio source nothing times the spray, so it ends at the first Update after
  // Activate.
  if (!audio || !audio->IsPlaying()) Stop();
}

void FireSprinklerSystem::SetPoosActive(bool active) {
  for (const engine::Ref<engine::GameObject>& poo : _poos) {
    if (engine::GameObject* object = poo.Get()) object->SetActive(active);
  }
}

void FireSprinklerSystem::StopSpray() {
  if (engine::ParticleSystem* spray = _particleSystem.Get()) spray->Stop();
  if (engine::AudioSource* audio = _audioSource.Get()) audio->Stop();
}

void FireSprinklerSystem::Init() {
  _particleSystem = GetComponentInChildren<engine::ParticleSystem>();
  _audioSource = GetComponent<engine::AudioSource>();
  StopSpray();
  SetPoosActive(false);
}

void FireSprinklerSystem::Activate() {
  // A second call during a spray returns here, so the sound is not started again and the spray is
  // not prolonged.
  if (_isActive) return;
  _isActive = true;
  if (engine::ParticleSystem* spray = _particleSystem.Get()) spray->Play();
  if (engine::AudioSource* audio = _audioSource.Get()) audio->Play();
  SetPoosActive(true);
}

void FireSprinklerSystem::Stop() {
  _isActive = false;
  StopSpray();
}

void FireSprinklerSystem::Reset() {
  if (!_isActive) return;
  _isActive = false;
  StopSpray();
  if (auto* volume =
          prop_support::OwnComponent<engine::Collider>(*this, "FireSprinklerSystem", "collider")) {
    volume->SetEnabled(true);
  }
  SetPoosActive(false);
}

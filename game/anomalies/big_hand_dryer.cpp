/*
 * Starts a particle blast when the player enters the volume and ends it with the sound.
 * OnPlayerEntered has Play start the particles and raise the volume, then leaves the sound to the
 * HandDryer on the collider's object. Update polls the source found in Start and stops the
 * particles once it is silent.
 */
#include "game/anomalies/big_hand_dryer.h"

#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/anomalies/hand_dryer.h"
#include "game/anomalies/prop_support.h"

namespace {
constexpr const char* kBigHandDryerProp = "BigHandDryer";
}

void BigHandDryer::Awake() {
  prop_support::CheckSet(*this, kBigHandDryerProp, _particleSystem, "_particleSystem");
  prop_support::CheckSet(*this, kBigHandDryerProp, target, "target");
}

void BigHandDryer::Start() {
  _audioSource =
      prop_support::OwnComponent<engine::AudioSource>(*this, kBigHandDryerProp, "audio source");
  if (engine::ParticleSystem* particles = _particleSystem.Get()) particles->Stop();
}

void BigHandDryer::Update() {
  // The blast lasts as long as the dryer's sound.
  engine::AudioSource* audio = _audioSource.Get();
  // A missing reference is passed over quietly here: Awake and Start have logged it, and an error
  // from this method would repeat each frame.
  engine::ParticleSystem* particles = _particleSystem.Get();
  if (audio && particles && !audio->IsPlaying()) particles->Stop();
}

void BigHandDryer::Play() {
  _particleSystem->Play();
  if (auto* audio = prop_support::OwnComponent<engine::AudioSource>(*this, kBigHandDryerProp,
                                                                    "audio source")) {
    audio->SetVolume(2.0f);
  }
  engine::Tween::Kill(gameObject());
  prop_support::Vibrate();
}

void BigHandDryer::OnPlayerEntered(engine::Collider& volume) {
  Play();
  // The big dryer roars with the ordinary dryer's sound, which sits beside it.
  if (HandDryer* dryer = volume.GetComponent<HandDryer>()) {
    dryer->PlaySound();
  } else {
    throw engine::NullReferenceError(engine::TypeName(typeid(HandDryer)));
  }
}

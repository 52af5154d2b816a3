/*
 * Clears the particle emitter on waking, then plays the sound, the particles and a vibration on
 * each activation.
 */
#include "game/anomalies/soap.h"

#include "engine/media/audio_source.h"
#include "engine/media/particle_system.h"
#include "game/anomalies/prop_support.h"

namespace {
constexpr const char* kSoapProp = "Soap";
}

void Soap::Awake() {
  if (auto* squirt = prop_support::OwnComponent<engine::ParticleSystem>(*this, kSoapProp,
                                                                        "particle emitter")) {
    // Stopping emission alone would leave particles already in the air, so they are cleared too,
    // children included.
    squirt->Stop(/*withChildren=*/true, engine::ParticleStopBehavior::kStopEmittingAndClear);
  }
}

// A missing part is logged and the others still run.
void Soap::Active() {
  if (auto* audio =
          prop_support::OwnComponent<engine::AudioSource>(*this, kSoapProp, "audio source")) {
    audio->Play();
  }
  if (auto* squirt = prop_support::OwnComponent<engine::ParticleSystem>(*this, kSoapProp,
                                                                        "particle emitter")) {
    squirt->Play();
  }
  prop_support::Vibrate();
}

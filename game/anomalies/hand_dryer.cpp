/*
 * Starts the object's own sound and a vibration together; a call while the sound plays gives no
 * second vibration.
 */
#include "game/anomalies/hand_dryer.h"

#include "engine/media/audio_source.h"
#include "game/anomalies/prop_support.h"

void HandDryer::PlaySound() {
  auto* audio = prop_support::OwnComponent<engine::AudioSource>(*this, "HandDryer", "audio source");
  if (!audio || audio->IsPlaying()) return;
  audio->Play();
  prop_support::Vibrate();
}

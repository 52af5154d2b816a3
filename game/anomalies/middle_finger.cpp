/*
 * Raises an object slightly above its rest with a sound, once, then ignores further calls until a
 * reset, which disabling also runs, puts it back.
 */
#include "game/anomalies/middle_finger.h"

#include "engine/core/game_object.h"
#include "engine/media/audio_source.h"
#include "engine/tween/tween.h"
#include "game/anomalies/prop_support.h"

void MiddleFinger::Awake() {
  _position = transform().Position();
}

void MiddleFinger::OnDisable() {
  Reset();
}

void MiddleFinger::Play() {
  if (_isPlayed) return;
  _isPlayed = true;
  // The guard above keeps this from ever recording a half-raised position as the rest.
  _position = transform().Position();
  const prop_support::SpringOut softening = prop_support::CurrentSpringOut();
  engine::Tween::MoveY(transform(), _position.y + 0.2f, softening.Seconds(0.2f))
      .SetEase(engine::Ease::kOutBack);
  if (auto* audio =
          prop_support::OwnComponent<engine::AudioSource>(*this, "MiddleFinger", "audio source")) {
    prop_support::PlaySoftened(*audio, softening.volume, _sceneVolume);
  }
}

void MiddleFinger::Reset() {
  // Killed before the position is written, since a live tween would lift it again.
  engine::Tween::Kill(transform());
  transform().SetPosition(_position);
  _isPlayed = false;
}

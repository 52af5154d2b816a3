/*
 * Plays one randomly chosen clip per step as a one-shot. A missing source, an empty list or an
 * empty slot makes the step silent.
 */
#include "game/run_flow/footstep_sound_player.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/media/audio_source.h"

void FootstepSoundPlayer::Awake() {
  if (!_audioSource) _audioSource = GetComponent<engine::AudioSource>();
}

void FootstepSoundPlayer::PlayFootstep() {
  engine::AudioSource* source = _audioSource.Get();
  if (!source || _footstepClips.empty()) return;
  // The size is passed as the upper bound, so this relies on the integer range excluding its top
  // end.
  const int index = engine::Random::Range(0, static_cast<int>(_footstepClips.size()));
  const engine::AudioClipPtr& clip = _footstepClips[static_cast<std::size_t>(index)];
  if (!clip) return;
  source->SetPitch(_randomizePitch ? engine::Random::Range(_pitchRange.x, _pitchRange.y) : 1.0f);
  source->PlayOneShot(clip, _volume);
}

#include "game/captions/sound_caption.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

void SoundCaption::Awake() {
  if (!_audioSource) _audioSource = GetComponent<engine::AudioSource>();
}

// After every Update, so a sound started this frame is captioned in the same frame.
void SoundCaption::LateUpdate() {
  engine::AudioSource* source = _audioSource.Get();
  if (!source) return;
  if (!_lookedForLine) {
    _lookedForLine = true;
    _line = scene().FindFirstObjectByType<CaptionLine>();
  }
  CaptionLine* line = _line.Get();
  if (!line) return;
  for (const Entry& entry : entries) {
    if (source->IsPlaying(entry.clip)) line->Hold(this, entry.key, entry.english, entry.kind);
  }
}

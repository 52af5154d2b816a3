#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/media/audio_clip.h"
#include "engine/media/audio_source.h"
#include "game/captions/caption_line.h"

// Puts captions on the scene's caption line for the sounds of one audio source: each entry names
// a clip and the caption it gets, and holds that caption every frame while the clip sounds on
// the source, whether the source plays it as its own clip or as a one-shot. The props and the
// walking character need not know of it: the scene adds one beside a source it wants captioned.
// Without a caption line in the scene it does nothing.
class SoundCaption : public engine::ScriptBehaviour {
 public:
  struct Entry {
    engine::AudioClipPtr clip;
    // The localization key, and the English text used when the table lacks it.
    std::string key;
    std::string english;
    CaptionKind kind = CaptionKind::kSoundOnly;
  };

  // Set by the scene builder; without one the audio source on the same object is taken.
  engine::Ref<engine::AudioSource> _audioSource;
  std::vector<Entry> entries;

  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Ref<CaptionLine> _line;
  bool _lookedForLine = false;
};

#pragma once

#include <string_view>
#include <vector>

#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/math/vector2.h"
#include "engine/media/audio_clip.h"

namespace engine {
class AudioSource;
}

// A general step-sound player: one clip of its list per step, at a varied pitch. The scene calls
// PlayFootstep once per step (by name, "PlayFootstep", from an animation event).
class FootstepSoundPlayer : public engine::ScriptBehaviour {
 public:
  void PlayFootstep();

  void Awake() override;
  bool ReceiveMessage(std::string_view name) override { return kMessages.Invoke(*this, name); }

  // Set by the scene; without a source the one on the same object is taken at creation.
  engine::Ref<engine::AudioSource> _audioSource;
  std::vector<engine::AudioClipPtr> _footstepClips;
  float _volume = 1.0f;
  bool _randomizePitch = true;
  // (min, max)
  engine::Vector2 _pitchRange{0.8f, 1.2f};

 private:
  static inline const engine::MessageTable<FootstepSoundPlayer> kMessages{
      {"PlayFootstep", &FootstepSoundPlayer::PlayFootstep}};
};

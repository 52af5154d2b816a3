/*
 * Grows the _peepee object from zero scale to _targetScale while a sound plays. The tween carries
 * that object as its id, which is how both PlaySound and DisableInfinitePee cancel it. Disabling
 * resets the scale but leaves the sound alone.
 */
#include "game/anomalies/infinite_pee.h"

#include <charconv>
#include <string>

#include "engine/core/debug.h"
#include "engine/media/audio_source.h"
#include "engine/tween/tween.h"
#include "game/anomalies/prop_support.h"

namespace {

// The shortest text that reads back as the same float: 30 as "30", 2.5 as "2.5".
std::string NumberText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // std::to_chars writes no terminating null, so the end of the text comes from result.ptr.
  return std::string(buffer, result.ptr);
}

}  // namespace

void InfinitePee::PlaySound() {
  engine::GameObject& stream = *_peepee;
  stream.transform().SetLocalScale(engine::Vector3::Zero());
  // A repeated call would otherwise leave two tweens writing the same scale.
  engine::Tween::Kill(stream);
  if (auto* audio =
          prop_support::OwnComponent<engine::AudioSource>(*this, "InfinitePee", "audio source")) {
    audio->Play();
  }
  engine::Debug::Log("Time: " + NumberText(_animationDuration));
  engine::Tween::Scale(stream.transform(), _targetScale, _animationDuration)
      .SetEase(engine::Ease::kInOutSine)
      .SetId(stream);
}

void InfinitePee::Awake() {
  prop_support::CheckSet(*this, "InfinitePee", _peepee, "_peepee");
}

void InfinitePee::DisableInfinitePee() {
  engine::GameObject* stream = _peepee.Get();
  if (!stream) return;
  // Cancelled before the scale is zeroed, since a tween still running would write its own value
  // over it.
  engine::Tween::Kill(*stream);
  stream->transform().SetLocalScale(engine::Vector3::Zero());
}

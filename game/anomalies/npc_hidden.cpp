/*
 * Splits the work between a spawning object and the copy it makes. CreateInstance clones the
 * template and returns the copy's own NPCHidden, whose StartAnimation runs the animator and
 * schedules the sound. Reset belongs to the spawner, which alone holds the reference to the copy.
 */
#include "game/anomalies/npc_hidden.h"

#include "engine/core/debug.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/tween/tween.h"
#include "game/anomalies/prop_support.h"

NPCHidden* NPCHidden::CreateInstance() {
  engine::Debug::Log("Creating NPC instance");
  engine::GameObject& copy = scene().Instantiate(_template);
  // Only the latest copy is remembered, so Reset comes before another spawn.
  _instance = copy;
  copy.transform().SetPositionAndRotation(transform().Position(), transform().Rotation());
  copy.transform().SetLocalScale(transform().LocalScale());
  copy.SetActive(true);
  return copy.GetComponent<NPCHidden>();
}

void NPCHidden::StartAnimation() {
  const prop_support::SpringOut softening = prop_support::CurrentSpringOut();
  auto* audio = prop_support::OwnComponent<engine::AudioSource>(*this, "NPCHidden", "audio source");
  if (audio) audio->SetVolume(softening.volume);
  if (auto* animator = GetComponent<engine::Animator>()) {
    // Noted once, so a repeated start divides the scene's speed, not a slowed one: speed 1 with
    // slowdown 2 gives 0.5 each time, never 0.25.
    if (!_sceneAnimatorSpeed) _sceneAnimatorSpeed = animator->Speed();
    animator->SetSpeed(*_sceneAnimatorSpeed / softening.slowdown);
    animator->SetEnabled(true);
  }
  // Keyed on this object, so that removing the copy also cancels its dying sound.
  engine::Tween::DelayedCall(1.0f, [this] { PlaySoundDie(); }).SetId(gameObject());
}

void NPCHidden::PlaySoundDie() {
  if (auto* audio =
          prop_support::OwnComponent<engine::AudioSource>(*this, "NPCHidden", "audio source")) {
    audio->SetVolume(prop_support::CurrentSpringOut().volume);
    audio->Play();
  }
}

void NPCHidden::Reset() {
  engine::GameObject* copy = _instance.Get();
  if (!copy) return;
  engine::Debug::Log("Destroying NPC instance");
  // The copy goes at the end of the frame; its dying sound must not come before that.
  engine::Tween::Kill(*copy);
  engine::Destroy(*copy);
  // Cleared now because the copy lives until the frame ends, while Instance() must already return
  // null.
  _instance = nullptr;
}

void NPCHidden::OnDestroy() {
  engine::Tween::Kill(gameObject());
}

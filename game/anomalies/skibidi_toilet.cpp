/*
 * Runs a toilet show that loops until it is stopped. The player's entry disables the volume and
 * calls Play, which starts the animation and the song, puts the object at its rest height, then
 * starts an endless scale shake and a short rise. The shake's update callback also recolours the
 * light. Stop undoes this, relying on the rest height that Play recorded and on the tweens sharing
 * this object as their id.
 */
#include "game/anomalies/skibidi_toilet.h"

#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/media/animation.h"
#include "engine/media/audio_source.h"
#include "engine/media/light.h"
#include "engine/physics/collider.h"
#include "game/anomalies/prop_support.h"

namespace {
constexpr const char* kSkibidiToiletProp = "SkibidiToilet";
}

void SkibidiToilet::Play() {
  engine::Debug::Log("SkibidiToilet Play");
  const prop_support::SpringOut softening = prop_support::CurrentSpringOut();
  if (auto* animation =
          prop_support::OwnComponent<engine::Animation>(*this, kSkibidiToiletProp, "animation")) {
    animation->Play();
  }
  if (auto* audio = prop_support::OwnComponent<engine::AudioSource>(*this, kSkibidiToiletProp,
                                                                    "audio source")) {
    prop_support::PlaySoftened(*audio, softening.volume, _sceneVolume);
  }

  engine::Transform& own = transform();
  // Zero means "not recorded yet". Once a non-zero height is noted, a repeated Play starts from it
  // again instead of climbing further: with a rest of 0.5 each rise ends at 0.8, even if the head
  // was still up.
  if (defaultYPosition == 0.0f) defaultYPosition = own.LocalPosition().y;
  engine::Vector3 position = own.LocalPosition();
  position.y = defaultYPosition;
  own.SetLocalPosition(position);

  // Everything of the show is keyed on this object, so that Stop ends all of it.
  engine::Light* light = _light ? _light->GetComponent<engine::Light>() : nullptr;
  if (!light)
    engine::Debug::LogError(
        prop_support::MissingLine(*this, kSkibidiToiletProp, "_light has no light"));
  // The callback outlives this call, so it holds a reference and asks it again on each update; a
  // light that is gone is skipped.
  engine::Ref<engine::Light> flicker = light;
  _currentShake = engine::Tween::ShakeScale(own, 10.0f, {0.02f, 0.01f, 0.02f}, 10, 90.0f,
                                            /*fadeOut=*/false, engine::ShakeRandomness::kFull)
                      .SetLoops(-1, engine::LoopType::kYoyo)
                      .SetId(gameObject())
                      .OnUpdate([flicker] {
                        if (engine::Light* target = flicker.Get()) {
                          // Each channel stays at 0.5 or above, so the colour changes without the
                          // light going dark.
                          const float r = engine::Random::Range(0.5f, 1.0f);
                          const float g = engine::Random::Range(0.5f, 1.0f);
                          const float b = engine::Random::Range(0.5f, 1.0f);
                          target->SetColor({r, g, b, 1.0f});
                        }
                      });
  engine::Tween::LocalMoveY(own, defaultYPosition + 0.3f, softening.Seconds(0.2f))
      .SetEase(engine::Ease::kOutBack)
      .SetId(gameObject());
  if (_light) _light->SetActive(true);
}

void SkibidiToilet::Stop() {
  if (auto* animation = GetComponent<engine::Animation>()) animation->Stop();
  if (auto* audio = GetComponent<engine::AudioSource>()) audio->Stop();
  // The shake must settle before the kill by id below, which would otherwise end it mid-swing and
  // leave the scale distorted.
  prop_support::SettleShake(_currentShake);
  engine::Tween::Kill(gameObject());
  // Without a recorded height there is nothing to restore, and writing 0 would move an object that
  // has not played yet.
  if (defaultYPosition != 0.0f) {
    engine::Vector3 position = transform().LocalPosition();
    position.y = defaultYPosition;
    transform().SetLocalPosition(position);
  }
  if (_light) _light->SetActive(false);
}

// One show a lap: the volume goes quiet before the toilet springs out.
void SkibidiToilet::OnPlayerEntered(engine::Collider& volume) {
  volume.SetEnabled(false);
  Play();
}

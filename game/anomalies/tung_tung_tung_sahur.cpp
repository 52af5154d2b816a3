/*
 * Runs a show timed by the length of an audio clip: PlaySound starts the sound, the wobble, the
 * rise and the mouth together, and a delayed call lowers the object once that length has passed.
 * The body's tweens are keyed on this object and the mouth's on the mouth, so ending the show
 * takes a kill on both keys. The resting height is shared by the start, the sinking and the stop.
 */
#include "game/anomalies/tung_tung_tung_sahur.h"

#include <algorithm>
#include <cmath>

#include "engine/core/debug.h"
#include "engine/media/audio_source.h"
#include "game/anomalies/prop_support.h"

namespace {
constexpr const char* kTungTungTungSahurProp = "TungTungTungSahur";
constexpr float kRise = 0.3f;
constexpr float kMoveDuration = 0.2f;
constexpr float kMouthFlap = 0.05f;
}  // namespace

int TungTungTungSahur::MouthLoops(float seconds) {
  // A clip length is a count of samples over a rate: allow for the rounding of that division.
  const double tenths = static_cast<double>(seconds) / 0.1;
  // A length of 0.3 stored as a float gives slightly over 3 tenths, which would round up to 4
  // without the small allowance. 0.25 s gives 3, and a length of 0 is raised to 1.
  return std::max(1, static_cast<int>(std::ceil(tenths - 1e-4)));
}

void TungTungTungSahur::Awake() {
  if (prop_support::CheckSet(*this, kTungTungTungSahurProp, _mouth, "_mouth")) {
    _mouthRestScale = _mouth->transform().LocalScale();
  }
}

void TungTungTungSahur::OnDisable() {
  StopSound();
  // StopSound already kills the flapping but leaves the mouth at whatever scale it had reached;
  // this restores it.
  StopMouth();
}

void TungTungTungSahur::StopMouth() {
  if (engine::GameObject* mouth = _mouth.Get()) {
    engine::Tween::Kill(*mouth);
    mouth->transform().SetLocalScale(_mouthRestScale);
  }
}

void TungTungTungSahur::SetLocalHeight(float y) {
  engine::Vector3 position = transform().LocalPosition();
  position.y = y;
  transform().SetLocalPosition(position);
}

void TungTungTungSahur::PlaySound() {
  auto* audio = prop_support::OwnComponent<engine::AudioSource>(*this, kTungTungTungSahurProp,
                                                                "audio source");
  if (!audio || audio->IsPlaying()) return;
  engine::Debug::Log("Sound started");
  const prop_support::SpringOut softening = prop_support::CurrentSpringOut();
  prop_support::PlaySoftened(*audio, softening.volume, _sceneVolume);

  // Kept once recorded, so a show started while the body is still sinking does not take that
  // height for the rest.
  if (defaultYPosition == 0.0f) defaultYPosition = transform().LocalPosition().y;
  SetLocalHeight(defaultYPosition);

  const float d = audio->Clip() ? audio->Clip()->Length() : 0.0f;
  // A show started just after the last clip ended can meet its sinking still under way, which
  // would pull against the new rise.
  engine::Tween::Kill(gameObject());
  // The rise and the sinking are keyed on this object like the wobble, so that switching the
  // anomaly off ends them all.
  _currentShake = engine::Tween::ShakeScale(transform(), d, {0.02f, 0.01f, 0.02f}, 10, 90.0f,
                                            /*fadeOut=*/true, engine::ShakeRandomness::kFull)
                      .SetId(gameObject());
  engine::Tween::LocalMoveY(transform(), defaultYPosition + kRise, softening.Seconds(kMoveDuration))
      .SetEase(engine::Ease::kOutBack)
      .SetId(gameObject());

  if (engine::GameObject* mouth = _mouth.Get()) {
    engine::Tween::Kill(*mouth);
    engine::Tween::Scale(mouth->transform(), 1.2f, kMouthFlap)
        .SetEase(engine::Ease::kInOutSine)
        .SetLoops(MouthLoops(d), engine::LoopType::kYoyo)
        .SetId(*mouth);
  } else {
    prop_support::CheckSet(*this, kTungTungTungSahurProp, _mouth, "_mouth");
  }

  // For a 3 s clip without softening the sinking starts at 3 s and ends at 3.2 s.
  engine::Tween::DelayedCall(d, [this, softening] {
    engine::Tween::LocalMoveY(transform(), defaultYPosition, softening.Seconds(kMoveDuration))
        .SetEase(engine::Ease::kInBack)
        .SetId(gameObject());
  }).SetId(gameObject());
}

void TungTungTungSahur::StopSound() {
  if (auto* audio = GetComponent<engine::AudioSource>()) audio->Stop();
  // Settled first, as the kill that follows would stop the wobble at a distorted scale.
  prop_support::SettleShake(_currentShake);
  engine::Tween::Kill(gameObject());
  if (engine::GameObject* mouth = _mouth.Get()) engine::Tween::Kill(*mouth);
  if (defaultYPosition != 0.0f) SetLocalHeight(defaultYPosition);
}

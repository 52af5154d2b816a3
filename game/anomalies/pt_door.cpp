/*
 * Drives a door and a character through an arm, play and reset cycle built on rest poses that are
 * recorded once. Activate starts the slow opening, Play kills it and runs the burst and the leap
 * side by side, and Reset puts both objects back. Only Reset clears the played flag, so a second
 * show needs a Reset first.
 */
#include "game/anomalies/pt_door.h"

#include "engine/core/debug.h"
#include "engine/media/audio_source.h"
#include "engine/tween/tween.h"
#include "game/anomalies/prop_support.h"

namespace {
constexpr const char* kPTDoorProp = "PTDoor";
}

void PTDoor::Awake() {
  RecordRestPoses();
}

void PTDoor::RecordRestPoses() {
  // A later call must not take a partly open door for its rest. The flag is set even when a
  // reference is missing, so that error is logged once.
  if (_restRecorded) return;
  _restRecorded = true;
  if (prop_support::CheckSet(*this, kPTDoorProp, _door, "_door")) {
    _initialDoorRotation = _door->transform().LocalEulerAngles();
  }
  if (prop_support::CheckSet(*this, kPTDoorProp, _character, "_character")) {
    _initialCharacterPositon = _character->transform().Position();
  }
}

// The show's callbacks reach this prop; they must not outlive it.
void PTDoor::OnDestroy() {
  if (_door) engine::Tween::Kill(_door->transform());
  if (_character) engine::Tween::Kill(_character->transform());
}

engine::Vector3 PTDoor::DoorAngles(float opening) const {
  // The opening is added to the rest angle about y: a rest of 90 with an opening of 4 turns the
  // door to 94.
  return {_initialDoorRotation.x, _initialDoorRotation.y + opening, _initialDoorRotation.z};
}

void PTDoor::PlayOneShot(const engine::AudioClipPtr& clip, float volume) {
  if (auto* audio =
          prop_support::OwnComponent<engine::AudioSource>(*this, kPTDoorProp, "audio source")) {
    audio->PlayOneShot(clip, volume);
  }
}

void PTDoor::Activate() {
  engine::Debug::Log("Activate PT Door");
  // DoorAngles builds its target from the rest rotation, so this has to run before the tween is
  // made.
  RecordRestPoses();
  _isActive = true;
  if (engine::GameObject* door = _door.Get()) {
    engine::Tween::Kill(door->transform());
    engine::Tween::LocalRotate(door->transform(), DoorAngles(_angleOpen), _openDuration)
        .SetEase(engine::Ease::kInOutQuad)
        .SetDelay(_delayOpen);
  }
  gameObject().SetActive(true);
}

void PTDoor::Play() {
  if (!_isActive || _hasPlayed) return;
  engine::Debug::Log("Play PT Door");
  _hasPlayed = true;
  engine::Transform& door = _door->transform();
  engine::Transform& character = _character->transform();
  // Ends the slow opening, or its delay if that is still running; otherwise two tweens would turn
  // the door at once.
  engine::Tween::Kill(door);
  engine::Tween::Kill(character);
  // "No jump scares": the burst and the leap slower, their sounds quieter; the pause stays.
  const prop_support::SpringOut softening = prop_support::CurrentSpringOut();

  // With a slowdown of 2 each turn takes 0.4 s instead of 0.2 s, and the door still waits 2 s
  // before swinging back.
  engine::Tween::LocalRotate(door, DoorAngles(_angleOpenBis), softening.Seconds(0.2f))
      .SetEase(engine::Ease::kOutCubic)
      .OnComplete([this, &door, softening] {
        engine::Tween::LocalRotate(door, _initialDoorRotation, softening.Seconds(0.2f))
            .SetEase(engine::Ease::kOutBack)
            .SetDelay(2.0f)
            .OnStart([this, softening] { PlayOneShot(_doorCloseSound, softening.volume); });
      });

  const engine::Vector3 landing = _characterPosition->Position();
  engine::Tween::Move(character, landing, softening.Seconds(0.2f))
      .SetEase(engine::Ease::kOutBack)
      .OnComplete([this, softening] {
        PlayOneShot(_fartSound, softening.volume);
        if (engine::ParticleSystem* particles = _particleSystem.Get()) particles->Play();
      });
}

void PTDoor::Reset() {
  // A reset can come before Awake or Activate; without this, unrecorded defaults would be written
  // to the door and the character.
  RecordRestPoses();
  engine::Tween::Kill(gameObject());
  if (engine::GameObject* door = _door.Get()) {
    // Killed before the rotation is written, so neither the opening nor the return swing can move
    // the door off its rest afterwards.
    engine::Tween::Kill(door->transform());
    door->transform().SetLocalEulerAngles(_initialDoorRotation);
  }
  if (engine::GameObject* character = _character.Get()) {
    character->transform().SetPosition(_initialCharacterPositon);
    engine::Tween::Kill(character->transform());
    character->transform().SetPosition(_initialCharacterPositon);
  }
  _hasPlayed = false;
  gameObject().SetActive(false);
}

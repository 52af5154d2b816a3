#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/media/audio_clip.h"
#include "engine/media/particle_system.h"
#include "game/anomalies/player_triggered.h"

// The cubicle door that creeps ajar once armed and bursts open when the player comes near, a
// character springing out onto the floor.
class PTDoor : public PlayerTriggered {
 public:
  // The player walked into the prop's volume.
  void OnPlayerEntered(engine::Collider&) override { Play(); }
  // Records the rest poses of the door and the character, unless an earlier operation did: a prop
  // whose object starts switched off wakes only when the switch-on shows it, after Activate has
  // begun the opening.
  void Awake() override;
  void OnDestroy() override;

  // Arms the door: after _delayOpen it creeps _angleOpen ajar over _openDuration, and the prop's
  // object is switched on.
  void Activate();
  // The spring-out, once per arming.
  void Play();
  // Door and character back at rest at once, every tween of the show ended, the object off.
  void Reset();

  bool IsActive() const { return _isActive; }
  bool HasPlayed() const { return _hasPlayed; }
  engine::Vector3 InitialDoorRotation() const { return _initialDoorRotation; }
  engine::Vector3 InitialCharacterPosition() const { return _initialCharacterPositon; }

  // Set by the scene.
  engine::Ref<engine::GameObject> _door;
  engine::Ref<engine::GameObject> _character;
  float _openDuration = 10.0f;
  float _angleOpen = 4.0f;
  float _angleOpenBis = 20.0f;
  float _delayOpen = 4.0f;
  engine::AudioClipPtr _doorCloseSound;
  engine::AudioClipPtr _fartSound;
  engine::Ref<engine::ParticleSystem> _particleSystem;
  engine::Ref<engine::Transform> _characterPosition;

 private:
  void RecordRestPoses();
  void PlayOneShot(const engine::AudioClipPtr& clip, float volume);
  engine::Vector3 DoorAngles(float opening) const;

  engine::Vector3 _initialDoorRotation;
  engine::Vector3 _initialCharacterPositon;
  bool _hasPlayed = false;
  bool _isActive = false;
  bool _restRecorded = false;
};

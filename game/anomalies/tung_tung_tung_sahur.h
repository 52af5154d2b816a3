#pragma once

#include <optional>
#include "game/anomalies/player_triggered.h"

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"

// The log character with a bat: it rises, wobbles and flaps its mouth for as long as its sound
// lasts, then sinks back.
class TungTungTungSahur : public PlayerTriggered {
 public:
  // The player walked into the prop's volume.
  void OnPlayerEntered(engine::Collider&) override { PlaySound(); }
  void Awake() override;
  // Switching the anomaly off only hides the object: this ends the whole show, the mouth's
  // flapping included.
  void OnDisable() override;

  // The show, for the length of the clip; ignored while the sound plays.
  void PlaySound();
  void StopSound();

  engine::TweenHandle CurrentShake() const { return _currentShake; }
  // Mouth flaps of a clip of `seconds`: one per 0.1 s, a started tenth counting whole.
  static int MouthLoops(float seconds);

  // The local height at rest; 0 until the first PlaySound records it.
  float defaultYPosition = 0.0f;
  // Set by the scene.
  engine::Ref<engine::GameObject> _mouth;

 private:
  void SetLocalHeight(float y);
  void StopMouth();

  engine::TweenHandle _currentShake;
  engine::Vector3 _mouthRestScale = engine::Vector3::One();
  // The volume the scene gave the own audio source; "no jump scares" plays below it.
  std::optional<float> _sceneVolume;
};

#pragma once

#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/math/vector3.h"
#include "engine/media/audio_clip.h"

namespace engine {
class AudioSource;
class Collider;
class GameObject;
}  // namespace engine
class GameManager;

// The player-side half of the run: maps every trigger volume the player's capsule enters to its
// action by the volume's tag, moves and turns the player between laps for the run controller, and
// plays the player's step sounds. Sits on the player's object beside Player and the capsule.
class PlayerGameplay : public engine::ScriptBehaviour {
 public:
  // From the far exit side to the matching place on the entrance side, and back.
  void TeleportToEntrance();
  void TeleportToEnd();
  // Half-turns of the player's position and heading about the vertical line through the
  // corridor's middle point: +180 degrees about _middleOfThecorridor, -180 about the second one.
  void Rotate();
  void Rotate2();
  void PlayFootstepSound();
  // Puts the player at `position`, heading `yaw` degrees (a practice lap's start).
  void StandAt(engine::Vector3 position, float yaw);

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

  // One entry of the trigger dispatch: the volume's tag, the name the collision is logged with
  // ("Player collided with " + log; none when empty) and what follows.
  struct Trigger {
    std::string_view tag;
    std::string_view log;
    void (*action)(PlayerGameplay&, engine::Collider& volume);
  };
  // The dispatch, in the order the tags are tested.
  static const std::vector<Trigger>& Triggers();

  // Set by the scene.
  engine::Ref<engine::GameObject> _previousFloor;
  engine::Ref<engine::GameObject> _nextFloor;
  engine::Ref<engine::GameObject> _middleOfThecorridor;
  engine::Ref<engine::GameObject> _middleOfThecorridor2;
  engine::AudioClipPtr _footStepSound01;
  engine::AudioClipPtr _footStepSound02;
  engine::AudioClipPtr _endSound;

 private:
  void TeleportTo(engine::Vector3 targetPosition);
  void Turn(float degrees, const engine::GameObject& mirrorPoint);
  void PullTowards(engine::Vector3 target);
  // The prop of type Prop on the volume's object answers the player.
  template <class Prop>
  static void Answer(PlayerGameplay& self, engine::Collider& volume);

  // Found at creation.
  engine::Ref<GameManager> _gameManager;
  engine::Ref<engine::AudioSource> _audioSource;
};

#pragma once

#include "controller/move/core/player.h"
#include "controller/move/move_conditions.h"
#include "engine/core/delegate.h"
#include "engine/core/message_table.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/media/animator.h"

// Drives the camera's animator (on the same object) from the player's move condition: the
// "Move" blend eases towards idle 0, walk 0.5 or run 1; a jump sets the trigger "Jump"; a landing
// after at least `timeToFallAnimation` seconds of falling plays the state "Fell".
//
// Footsteps: the head-bob clip of CreateCameraAnimatorController raises the animation event
// "Step" once per step, faster running than walking. This component turns it into OnStep, raised
// only while the player is on the ground walking or running, so never while standing still or
// airborne. A scene connects its step sound there, for instance
//   cameraAnimation.OnStep.Subscribe(Delegate<void()>::Bind(&footsteps,
//   &FootstepSounds::PlayFootstepSound));
class OrvikCameraAnimation : public engine::ScriptBehaviour {
 public:
  static constexpr const char* MoveParameterName = "Move";
  static constexpr const char* JumpNameAnimation = "Jump";
  static constexpr const char* FellNameAnimation = "Fell";

  // One footstep.
  engine::Event<> OnStep;

  engine::Ref<Player> player;
  // The rate at which the blend value follows its target.
  float changeAnimationSpeed = 3.0f;
  // The shortest fall, seconds, that lands with the "Fell" animation.
  float timeToFallAnimation = 0.6f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Reacts to a new move condition of the player.
  void OnMoveCondition(MoveConditions condition);
  // The head-bob clip's step event.
  void Step();

  float BlendAnimation() const { return blendAnimation; }
  float CurrentBlendAnimation() const { return currentBlendAnimation; }
  float FallTime() const { return fallTime; }

  bool ReceiveMessage(std::string_view name) override { return kMessages.Invoke(*this, name); }
  static inline const engine::MessageTable<OrvikCameraAnimation> kMessages{
      {"Step", &OrvikCameraAnimation::Step}};

 private:
  engine::Delegate<void(MoveConditions)> Listener() {
    return engine::Delegate<void(MoveConditions)>::Bind(this,
                                                        &OrvikCameraAnimation::OnMoveCondition);
  }

  float blendAnimation = 0.0f;
  float currentBlendAnimation = 0.0f;
  float fallTime = 0.0f;
  engine::Ref<engine::Animator> cameraAnimator;
};

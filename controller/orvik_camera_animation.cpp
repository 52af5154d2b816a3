/*
 * Turns the player's move conditions into animator values. The condition event only sets a target
 * blend, fires the jump trigger or handles the fall timer; Update then eases the blend and
 * advances the timer each frame. Footsteps take a separate path: the clip's event calls Step,
 * which checks the player before raising OnStep.
 */
#include "controller/orvik_camera_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"

void OrvikCameraAnimation::Awake() {
  cameraAnimator = GetComponent<engine::Animator>();
  fallTime = 0.0f;
}

void OrvikCameraAnimation::OnEnable() {
  player->OnMoveCondition.Subscribe(Listener());
}

void OrvikCameraAnimation::OnDisable() {
  // The player may already be gone when this component is disabled, and then there is nothing to
  // unsubscribe from.
  if (player) player->OnMoveCondition.Unsubscribe(Listener());
}

void OrvikCameraAnimation::Update() {
  const float dt = engine::Time::DeltaTime();
  // At speed 3 a frame of 0.02 s covers 0.06 of the remaining gap, so 0 towards 1 gives 0.06. A
  // frame of 0.5 s would give 1.5; the clamp to 1 lands on the target without overshooting.
  currentBlendAnimation += (blendAnimation - currentBlendAnimation) *
                           engine::Mathf::Clamp(dt * changeAnimationSpeed, 0.0f, 1.0f);
  cameraAnimator->SetFloat(MoveParameterName, currentBlendAnimation);
  // A value above 0 also serves as the mark that a fall is under way; at 0 the timer stands still.
  if (fallTime > 0.0f) fallTime += dt;
}

void OrvikCameraAnimation::OnMoveCondition(MoveConditions condition) {
  switch (condition) {
    case MoveConditions::Idle:
    case MoveConditions::Climb:
    case MoveConditions::Sit:
      blendAnimation = 0.0f;
      break;
    case MoveConditions::Walk:
      blendAnimation = 0.5f;
      break;
    case MoveConditions::Run:
      blendAnimation = 1.0f;
      break;
    case MoveConditions::Jump:
      cameraAnimator->SetTrigger(JumpNameAnimation);
      break;
    case MoveConditions::Fall:
      // Starts the timer; the per-frame step keeps it running.
      fallTime += engine::Time::DeltaTime();
      break;
    case MoveConditions::Fell:
      if (fallTime >= timeToFallAnimation) cameraAnimator->Play(FellNameAnimation);
      // Reset after short falls too, otherwise several small drops would add up to a long one.
      fallTime = 0.0f;
      break;
    case MoveConditions::Lean:
      break;
  }
}

void OrvikCameraAnimation::Step() {
  const Player* walker = player.Get();
  if (!walker || !walker->IsInitialized()) return;
  const MoveConditions condition = walker->CurrentMoveCondition();
  if (condition != MoveConditions::Walk && condition != MoveConditions::Run) return;
  // The player ticks its state before it moves the capsule, so just after walking off an edge the
  // condition can still be Walk or Run; this check stops a step in the air.
  if (!walker->CharacterController().IsGrounded()) return;
  OnStep.Invoke();
}

#pragma once

#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/media/animator.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"

// The "turn your device" overlay: shown while the screen stands in portrait, hidden in
// landscape. It fades on real time, so a game slowed or stopped by its time scale fades it too (a
// game paused under its pause menu holds it as it stands, with everything else); it blocks the
// input beneath it only once fully shown, and runs its animation only while it can be seen.
class RotateScreen : public engine::ScriptBehaviour {
 public:
  // Finds the canvas group if none is set, then starts hidden. Without a group it warns once and
  // switches itself off for good.
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Set with the scene; the group on the same object when left empty.
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  bool _useFade = true;
  float _fadeDuration = 0.35f;
  // For an orientation the device does not report (unknown, auto-rotation): how many pixels the
  // height must exceed the width by to count as portrait.
  int _orientationTolerance = 20;
  // Set with the scene.
  engine::Ref<engine::Animator> _animator;

 private:
  bool IsPortrait() const;
  void Show();
  void Hide();
  void FinishHide();
  void HideImmediate();
  // Fades the group's alpha from where it stands to `alpha`.
  engine::TweenHandle FadeTo(float alpha);

  // Shown or being shown.
  bool _isVisible = false;
  engine::TweenHandle _currentTween;
};

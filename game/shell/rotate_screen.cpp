#include "game/shell/rotate_screen.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/platform.h"

void RotateScreen::Awake() {
  if (!_canvasGroup) _canvasGroup = GetComponent<engine::CanvasGroup>();
  if (!_canvasGroup) {
    engine::Debug::LogWarning("[RotateScreen] CanvasGroup manquant.");
    SetEnabled(false);
    return;
  }
  HideImmediate();
}

void RotateScreen::Update() {
  const bool portrait = IsPortrait();
  if (portrait == _isVisible) return;
  if (portrait) {
    Show();
  } else {
    Hide();
  }
}

void RotateScreen::OnDestroy() {
  _currentTween.Kill();
}

bool RotateScreen::IsPortrait() const {
  switch (engine::Screen::Orientation()) {
    case engine::ScreenOrientation::kPortrait:
    case engine::ScreenOrientation::kPortraitUpsideDown:
      return true;
    case engine::ScreenOrientation::kLandscapeLeft:
    case engine::ScreenOrientation::kLandscapeRight:
      return false;
    case engine::ScreenOrientation::kUnknown:
    case engine::ScreenOrientation::kAutoRotation:
      break;
  }
  return engine::Screen::Height() - engine::Screen::Width() > _orientationTolerance;
}

void RotateScreen::Show() {
  engine::Debug::Log("Showing RotateScreen");
  _isVisible = true;
  _animator->SetEnabled(true);
  _currentTween.Kill();
  if (!_useFade) {
    _canvasGroup->SetAlpha(1.0f);
    _canvasGroup->SetInteractable(true);
    _canvasGroup->SetBlocksRaycasts(true);
    return;
  }
  // Input stays let through until the overlay is fully there.
  engine::Ref<engine::CanvasGroup> group = _canvasGroup;
  _currentTween = FadeTo(1.0f).OnComplete([group] {
    if (engine::CanvasGroup* g = group.Get()) {
      g->SetInteractable(true);
      g->SetBlocksRaycasts(true);
    }
  });
}

void RotateScreen::Hide() {
  _isVisible = false;
  _currentTween.Kill();
  if (!_useFade) {
    _canvasGroup->SetAlpha(0.0f);
    FinishHide();
    return;
  }
  // The input blocking stays as it was until the overlay is gone.
  _currentTween = FadeTo(0.0f).OnComplete([this] { FinishHide(); });
}

void RotateScreen::FinishHide() {
  _canvasGroup->SetInteractable(false);
  _canvasGroup->SetBlocksRaycasts(false);
  _animator->SetEnabled(false);
}

void RotateScreen::HideImmediate() {
  _currentTween.Kill();
  _isVisible = false;
  _canvasGroup->SetAlpha(0.0f);
  _canvasGroup->SetInteractable(false);
  _canvasGroup->SetBlocksRaycasts(false);
  _animator->SetEnabled(false);
}

engine::TweenHandle RotateScreen::FadeTo(float alpha) {
  // The callbacks may outlive the group (it can sit on another object): they hold a reference
  // that reads empty once it is gone. The tween is keyed on this component, whose destruction
  // ends it.
  engine::Ref<engine::CanvasGroup> group = _canvasGroup;
  return engine::Tween::To([group] { return group ? group->Alpha() : 0.0f; },
                           [group](float a) {
                             if (engine::CanvasGroup* g = group.Get()) g->SetAlpha(a);
                           },
                           alpha, _fadeDuration)
      .SetUnscaled()
      .SetId(this);
}

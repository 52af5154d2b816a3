#pragma once

#include "engine/core/delegate.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

// The on-screen stick for walking. It sits on a UI element of a screen-space canvas that takes
// the presses (the stick's area); `joystick` is the base image and `handle` the knob, a child of
// the base placed by its anchored position. The mapping to -1..1 assumes the base's pivot at its
// centre. Unless fixed, the base jumps under the finger at each press; unless told otherwise,
// it fades out after the release and stays invisible at rest.
class Joystick : public engine::ScriptBehaviour {
 public:
  // The stick vector after every drag step, and (0, 0) once at the release.
  engine::Event<engine::Vector2> OnJoystickDragged;

  engine::Ref<engine::Image> joystick;
  engine::Ref<engine::Image> handle;
  // Smooth time of the fade-out after the release, seconds.
  float timeToFadeIn = 0.5f;
  bool fixedJoystick = false;
  bool fadingJoystick = true;

  // The current stick vector: each component in -1..1, length at most 1.
  engine::Vector2 InputV;

  void Awake() override;
  void Update() override { FadingJoystick(); }
  void OnRectTransformDimensionsChange() override;
  void OnPointerDown(const engine::PointerEventData& event) override;
  void OnPointerUp(const engine::PointerEventData& event) override;
  void OnDrag(const engine::PointerEventData& event) override;

  // The rest position of the base (its local position), taken at creation and whenever the
  // element's rectangle changes size.
  engine::Vector2 StartJostick() const { return _startJostick; }
  float Alpha() const { return _mainColor.a; }

 protected:
  virtual void FadingJoystick();
  virtual void ChangeJoystickAlpha(float alpha);

 private:
  void RecordRestPosition();

  engine::Color _mainColor = engine::Color::White();
  engine::Vector2 _startJostick;
  float _currentColorAlpha = 0.0f;
  engine::Ref<engine::RectTransform> _background;
  bool _doFade = false;
};

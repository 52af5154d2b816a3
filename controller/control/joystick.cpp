/*
 * Turns presses and drags on the stick's area into a vector of length at most 1, which is both
 * stored in InputV and sent to subscribers. A press places the base, then runs the drag step; a
 * release zeroes the vector and hands over to the per-frame fade. The base returns to its recorded
 * rest position only once the fade is over, so it does not visibly jump.
 */
#include "controller/control/joystick.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/rect_transform_utility.h"

using engine::Vector2;
using engine::Vector3;

void Joystick::Awake() {
  _mainColor = engine::Color::White();
  handle->SetColor(_mainColor);
  _background = joystick->GetComponent<engine::RectTransform>();
  if (fadingJoystick) ChangeJoystickAlpha(0.0f);
  RecordRestPosition();
}

void Joystick::OnRectTransformDimensionsChange() {
  RecordRestPosition();
}

void Joystick::RecordRestPosition() {
  // The size callback can only record once Awake has fetched the base's rectangle.
  if (!_background) return;
  const Vector3 local = _background->transform().LocalPosition();
  _startJostick = {local.x, local.y};
}

void Joystick::ChangeJoystickAlpha(float alpha) {
  _mainColor.a = alpha;
  joystick->SetColor(_mainColor);
  handle->SetColor(_mainColor);
}

void Joystick::OnPointerDown(const engine::PointerEventData& event) {
  _doFade = false;
  if (!fixedJoystick) {
    // Moved before the drag step, which measures from the base: with a centred pivot, a fresh
    // press then starts near (0, 0).
    _background->transform().SetPosition({event.position.x, event.position.y, 0.0f});
  }
  OnDrag(event);
  ChangeJoystickAlpha(1.0f);
}

void Joystick::OnDrag(const engine::PointerEventData& event) {
  engine::RectTransform& base = *_background;
  Vector2 local;
  if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
          base, event.position, event.pressEventCamera, local)) {
    // A point that cannot be mapped onto the base keeps the last vector and raises no event.
    return;
  }
  const Vector2 size = base.Size();
  // Half the base's size is full deflection: 50 units right of centre on a 200 wide base gives
  // 0.5. A base with no size yields 0 instead of a division by zero.
  Vector2 stick{size.x > 0.0f ? local.x / size.x * 2.0f : 0.0f,
                size.y > 0.0f ? local.y / size.y * 2.0f : 0.0f};
  // Keeps diagonals no faster than straight moves: (1, 1) becomes about (0.71, 0.71).
  if (stick.SqrMagnitude() > 1.0f) stick = stick.Normalized();
  InputV = stick;
  handle->Rect()->SetAnchoredPosition({InputV.x * size.x * 0.5f, InputV.y * size.y * 0.5f});
  OnJoystickDragged.Invoke(InputV);
}

void Joystick::OnPointerUp(const engine::PointerEventData& /*event*/) {
  _doFade = true;
  InputV = Vector2::Zero();
  handle->Rect()->SetAnchoredPosition(Vector2::Zero());
  OnJoystickDragged.Invoke(Vector2::Zero());
}

void Joystick::FadingJoystick() {
  if (!_doFade) return;
  // SmoothDamp only creeps towards zero, so 0.01 counts as faded out. _doFade stays set, so the
  // base is put back every frame until the next press; with fading off this starts on the first
  // update after the release.
  if (joystick->Color().a <= 0.01f || !fadingJoystick) {
    _background->transform().SetLocalPosition({_startJostick.x, _startJostick.y, 0.0f});
    return;
  }
  // _currentColorAlpha is SmoothDamp's own velocity and has to persist between frames.
  ChangeJoystickAlpha(engine::Mathf::SmoothDamp(_mainColor.a, 0.0f, _currentColorAlpha,
                                                timeToFadeIn, engine::Time::DeltaTime()));
}

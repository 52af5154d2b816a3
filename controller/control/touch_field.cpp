/*
 * Measures pointer motion by polling in Update; the press and release events only start and stop
 * it.
 */
#include "controller/control/touch_field.h"

#include "engine/input/input.h"
#include "engine/ui/pointer_event_data.h"

void TouchField::OnPointerDown(const engine::PointerEventData& event) {
  _isPressed = true;
  // Starting from the press point keeps the distance from the previous drag's end out of the first
  // motion.
  _pointerOld = event.position;
  _pointerId = event.pointerId;
}

void TouchField::OnPointerUp(const engine::PointerEventData& /*event*/) {
  _isPressed = false;
  _touchDist = engine::Vector2::Zero();
}

void TouchField::Update() {
  if (!_isPressed) {
    _touchDist = engine::Vector2::Zero();
    return;
  }
  engine::Vector2 position = engine::Input::MousePosition();
  for (const engine::Touch& touch : engine::Input::Touches()) {
    if (touch.fingerId == _pointerId) {
      position = touch.position;
      break;
    }
  }
  // From (100, 200) to (104, 197) this is (4, -3), which GetSwipeDirection reports as (4, 3).
  _touchDist = position - _pointerOld;
  _pointerOld = position;
}

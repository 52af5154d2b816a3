#pragma once

#include "engine/core/script_behaviour.h"
#include "engine/math/vector2.h"

// The on-screen look area: while pressed, it reports how far the finger (or the mouse) moved in
// the last frame.
//
// The finger is followed by its finger id, the identifier the UI event system gives at the
// press, and looked up among the current touches by that id. (Looked up by position in the list
// instead, lifting a finger that went down earlier would shift the list and make the look read
// another finger, or the mouse, and the camera would jump.) A pointer that is no current touch,
// such as the mouse (negative id), reads the mouse position.
class TouchField : public engine::ScriptBehaviour {
 public:
  // (x, -y) of the last frame's motion in pixels: moving the finger up gives a negative y.
  engine::Vector2 GetSwipeDirection() const { return {_touchDist.x, -_touchDist.y}; }
  bool IsPressed() const { return _isPressed; }
  int PointerId() const { return _pointerId; }

  void Update() override;
  void OnPointerDown(const engine::PointerEventData& event) override;
  void OnPointerUp(const engine::PointerEventData& event) override;

 private:
  engine::Vector2 _touchDist;
  engine::Vector2 _pointerOld;
  bool _isPressed = false;
  int _pointerId = 0;
};

#pragma once

#include "engine/input/key_code.h"
#include "engine/math/vector2.h"

namespace engine {

// Mouse buttons as the input queries number them.
enum class MouseButton { kLeft = 0, kRight = 1, kMiddle = 2 };

// What a device reports. Calls are queued in order and become the input state of the next
// frame, so a press and a release between two frames are both seen in that frame. Positions are
// in pixels, origin at the bottom left of the screen, y up.
class InputFeed {
 public:
  virtual ~InputFeed() = default;

  virtual void PressKey(KeyCode key) = 0;
  virtual void ReleaseKey(KeyCode key) = 0;

  // The pointer moved to `position`; the motion is the difference to where it was.
  virtual void MoveMouse(Vector2 position) = 0;
  // Motion without the pointer moving, as a locked cursor reports it.
  virtual void MoveMouseBy(Vector2 delta) = 0;
  virtual void PressMouseButton(MouseButton button) = 0;
  virtual void ReleaseMouseButton(MouseButton button) = 0;

  virtual void TouchDown(int fingerId, Vector2 position) = 0;
  virtual void Drag(int fingerId, Vector2 position) = 0;
  virtual void TouchUp(int fingerId, Vector2 position) = 0;
  // The system took the finger away (a call, a gesture of the OS).
  virtual void TouchCancel(int fingerId) = 0;
};

// A source of device events (the desktop backend's event pump). Polled at the start of each
// frame, before that frame's input state is built.
class InputDevice {
 public:
  virtual ~InputDevice() = default;
  virtual void Poll(InputFeed& feed) = 0;
};

}  // namespace engine

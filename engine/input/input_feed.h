#pragma once

#include "engine/input/key_code.h"
#include "engine/math/vector2.h"

namespace engine {

// Mouse buttons as the input queries number them.
enum class MouseButton { kLeft = 0, kRight = 1, kMiddle = 2 };

// A game controller's sticks and triggers, as SDL's game-controller layout names them. Sticks
// read -1..1 with up and right positive; triggers 0..1.
enum class GamepadAxis { kLeftX, kLeftY, kRightX, kRightY, kLeftTrigger, kRightTrigger, kCount };
// Buttons by place: kSouth is the bottom face button (A on one maker's pads, cross on another's).
enum class GamepadButton {
  kSouth,
  kEast,
  kWest,
  kNorth,
  kBack,
  kStart,
  kLeftStick,
  kRightStick,
  kLeftShoulder,
  kRightShoulder,
  kDPadUp,
  kDPadDown,
  kDPadLeft,
  kDPadRight,
  kCount,
};

// Which kind of device the player used last: a stick pushed past its dead zone or a pad button
// makes it the gamepad, a key, a mouse button or mouse motion the keyboard and mouse.
enum class InputDeviceKind { kKeyboardMouse, kGamepad };

// One kind of event per InputFeed call below: how the input system queues what the devices fed,
// and how an input recording keeps it.
enum class InputEventKind {
  kKeyDown,
  kKeyUp,
  kMouseTo,
  kMouseBy,
  kButtonDown,
  kButtonUp,
  kTouchDown,
  kTouchMove,
  kTouchUp,
  kTouchCancel,
  kPadConnect,
  kPadDisconnect,
  kPadAxis,
  kPadButtonDown,
  kPadButtonUp,
};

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

  // Game controllers, by the id the device gave them. A feed that has no use for them ignores
  // them, hence the empty defaults.
  virtual void ConnectGamepad(int /*id*/) {}
  // Its buttons are let go and its sticks centred.
  virtual void DisconnectGamepad(int /*id*/) {}
  virtual void MoveGamepadAxis(int /*id*/, GamepadAxis /*axis*/, float /*value*/) {}
  virtual void PressGamepadButton(int /*id*/, GamepadButton /*button*/) {}
  virtual void ReleaseGamepadButton(int /*id*/, GamepadButton /*button*/) {}
};

// A feed that drops every call: where a device must be pumped but nothing should take its input
// (the window's events while a replay drives the game), and the base of feeds that listen to a
// few calls only.
class NullInputFeed : public InputFeed {
 public:
  void PressKey(KeyCode) override {}
  void ReleaseKey(KeyCode) override {}
  void MoveMouse(Vector2) override {}
  void MoveMouseBy(Vector2) override {}
  void PressMouseButton(MouseButton) override {}
  void ReleaseMouseButton(MouseButton) override {}
  void TouchDown(int, Vector2) override {}
  void Drag(int, Vector2) override {}
  void TouchUp(int, Vector2) override {}
  void TouchCancel(int) override {}
};

// A source of device events (the desktop backend's event pump). Polled at the start of each
// frame, before that frame's input state is built.
class InputDevice {
 public:
  virtual ~InputDevice() = default;
  virtual void Poll(InputFeed& feed) = 0;
};

}  // namespace engine

#pragma once

#include <string_view>
#include <vector>

#include "engine/input/input_feed.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/vector2.h"

namespace engine {

// What behaviours read of the devices during a frame. Without an InputSystem every query reads
// as "nothing pressed, nothing moved".
class Input {
 public:
  // Held now.
  static bool GetKey(KeyCode key);
  // Went down, or up, since the previous frame. A key tapped between two frames reads as both.
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // "Horizontal" (A/D, left/right arrows), "Vertical" (S/W, down/up arrows): smoothed towards
  // the raw value at 3 units per second, jumping to 0 first when the direction reverses.
  // "Mouse X", "Mouse Y": this frame's mouse motion times 0.1 (the same raw or smoothed).
  // Any other name is logged as an error and reads 0.
  static float GetAxis(std::string_view name);
  // -1, 0 or 1 for the key axes.
  static float GetAxisRaw(std::string_view name);

  static bool GetMouseButton(MouseButton button);
  static bool GetMouseButtonDown(MouseButton button);
  static bool GetMouseButtonUp(MouseButton button);
  // Pixels, origin at the bottom left, y up.
  static Vector2 MousePosition();
  static Vector2 MouseDelta();

  static int TouchCount();
  // Touches in the order their fingers went down; an index out of range reads a default touch.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches();

  // Game controllers, read as one pad: the sticks of the one pushed last, any pad's buttons.
  static bool GamepadConnected();
  static float GetGamepadAxis(GamepadAxis axis);
  static bool GetGamepadButton(GamepadButton button);
  static bool GetGamepadButtonDown(GamepadButton button);
  static bool GetGamepadButtonUp(GamepadButton button);
  // What the player touched last, so the one in their hands drives.
  static InputDeviceKind LastDevice();
};

}  // namespace engine

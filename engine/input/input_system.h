#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/input/input_feed.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/vector2.h"

namespace engine {

// Builds each frame's input state from what the devices fed since the previous frame, in the
// runtime's ReadInput step. The Input queries read the system that exists; there is one per
// process (the desktop game's, or a test's). Everything else reaches it through InputFeed.
class InputSystem final : public RuntimeSystem, public InputFeed {
 public:
  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  // The live system, or null.
  static InputSystem* Current();

  // Polled before each frame's state is built. Not owned.
  void AddDevice(InputDevice& device);
  void RemoveDevice(InputDevice& device);

  void ReadInput() override;

  void PressKey(KeyCode key) override;
  void ReleaseKey(KeyCode key) override;
  void MoveMouse(Vector2 position) override;
  void MoveMouseBy(Vector2 delta) override;
  void PressMouseButton(MouseButton button) override;
  void ReleaseMouseButton(MouseButton button) override;
  void TouchDown(int fingerId, Vector2 position) override;
  void Drag(int fingerId, Vector2 position) override;
  void TouchUp(int fingerId, Vector2 position) override;
  void TouchCancel(int fingerId) override;
  void ConnectGamepad(int id) override;
  void DisconnectGamepad(int id) override;
  void MoveGamepadAxis(int id, GamepadAxis axis, float value) override;
  void PressGamepadButton(int id, GamepadButton button) override;
  void ReleaseGamepadButton(int id, GamepadButton button) override;

  // This frame's state.
  bool Key(KeyCode key) const;
  bool KeyDown(KeyCode key) const;
  bool KeyUp(KeyCode key) const;
  bool Button(MouseButton button) const;
  bool ButtonDown(MouseButton button) const;
  bool ButtonUp(MouseButton button) const;
  Vector2 MousePosition() const { return _mousePosition; }
  Vector2 MouseDelta() const { return _mouseDelta; }
  const std::vector<Touch>& Touches() const { return _touches; }
  // The gamepads read as one: the sticks of the pad that moved last, any pad's buttons.
  bool GamepadConnected() const { return !_gamepads.empty(); }
  float GamepadAxisValue(GamepadAxis axis) const;
  bool GamepadButtonHeld(GamepadButton button) const;
  bool GamepadButtonDown(GamepadButton button) const;
  bool GamepadButtonUp(GamepadButton button) const;
  InputDeviceKind LastDevice() const { return _lastDevice; }
  static bool IsAxis(std::string_view name);
  // False for an unknown axis name; `value` is then left alone.
  bool Axis(std::string_view name, bool raw, float& value) const;

 private:
  using FedKind = InputEventKind;
  struct Fed {
    FedKind kind;
    int code = 0;  // key, button or finger; a gamepad's id
    Vector2 value;
    int part = 0;  // a gamepad's axis or button
  };
  struct Gamepad {
    int id = 0;
    std::array<float, static_cast<std::size_t>(GamepadAxis::kCount)> axes{};
    std::array<bool, static_cast<std::size_t>(GamepadButton::kCount)> held{};
  };
  struct SwitchState {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  struct TouchRecord {
    bool endPending = false;  // went up in the frame it went down: reported ended next frame
    TouchPhase pendingPhase = TouchPhase::kEnded;
  };

  static constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::kCount);
  static constexpr std::size_t kButtonCount = 3;
  static constexpr std::size_t kAxisCount = 4;

  // Null for keys and buttons that are not tracked.
  const SwitchState* KeyState(KeyCode key) const;
  const SwitchState* ButtonState(MouseButton button) const;
  void BeginFrame();
  void Apply(const Fed& fed);
  void UpdateAxes(float deltaTime);
  float RawAxis(std::size_t axis) const;
  // Index into _touches of a finger that is still down, or -1.
  int FindActiveTouch(int fingerId) const;
  // Index into _gamepads, or -1.
  int FindGamepad(int id) const;
  void EndTouch(int fingerId, Vector2 position, TouchPhase phase, bool moved);

  std::vector<InputDevice*> _devices;
  std::vector<Fed> _queue;
  std::array<SwitchState, kKeyCount> _keys{};
  std::array<SwitchState, kButtonCount> _buttons{};
  Vector2 _mousePosition;
  bool _mousePositionKnown = false;
  Vector2 _mouseDelta;
  std::vector<Touch> _touches;
  std::vector<TouchRecord> _touchRecords;  // parallel to _touches
  std::array<float, kAxisCount> _smoothed{};
  std::vector<Gamepad> _gamepads;
  int _stickPad = -1;  // id of the pad whose sticks are read
  std::array<SwitchState, static_cast<std::size_t>(GamepadButton::kCount)> _padButtons{};
  InputDeviceKind _lastDevice = InputDeviceKind::kKeyboardMouse;
};

}  // namespace engine

/*
 * Turns device events into a per-frame snapshot of keys, mouse, touches and gamepads. The feed
 * methods only append to a queue, so nothing a query reads changes when an event arrives.
 * ReadInput then polls the devices, clears the previous frame's transient state, applies the queue
 * in order and moves the smoothed axes. The const queries read that snapshot until the next
 * ReadInput. Touches live in two parallel vectors that must be grown, compacted and indexed
 * together.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine_context.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

// Set and cleared by the live system itself, so a reset leaves it to that system's lifetime.
InputSystem*& Live() {
  // The static reference is bound on the first call, so later calls reuse the same slot without
  // asking the context again.
  static InputSystem*& live =
      EngineContext::Process().Hold<InputSystem*>(&StateContext::KeepAsIs<InputSystem*>);
  return live;
}

// The named axes. Key axes read two keys for each direction; mouse axes read the motion.
struct AxisDefinition {
  std::string_view name;
  KeyCode negative;
  KeyCode altNegative;
  KeyCode positive;
  KeyCode altPositive;
  int mouseAxis;  // -1: a key axis; 0: x motion; 1: y motion
};

// An axis's position here is also its index in _smoothed, so the table must keep kAxisCount
// entries. The mouse rows carry kNone for their keys because RawAxis returns before it reads them.
constexpr std::array<AxisDefinition, 4> kAxes{{
    {"Horizontal", KeyCode::kA, KeyCode::kLeftArrow, KeyCode::kD, KeyCode::kRightArrow, -1},
    {"Vertical", KeyCode::kS, KeyCode::kDownArrow, KeyCode::kW, KeyCode::kUpArrow, -1},
    {"Mouse X", KeyCode::kNone, KeyCode::kNone, KeyCode::kNone, KeyCode::kNone, 0},
    {"Mouse Y", KeyCode::kNone, KeyCode::kNone, KeyCode::kNone, KeyCode::kNone, 1},
}};

// Units per second at which a smoothed key axis follows its keys.
constexpr float kAxisSpeed = 3.0f;
// A motion of 30 pixels in one frame reads as 3.
constexpr float kMouseAxisScale = 0.1f;
// How far a stick must be pushed to make the gamepad the device in use.
constexpr float kPadTakeOver = 0.35f;

// BeginFrame drops touches in these phases and FindActiveTouch skips them, so an ended touch can
// be read for one frame but no longer moved.
bool Ended(TouchPhase phase) {
  return phase == TouchPhase::kEnded || phase == TouchPhase::kCanceled;
}

}  // namespace

InputSystem::InputSystem() {
  // The system constructed last becomes the live one, replacing an earlier one that still exists.
  Live() = this;
  _queue.reserve(64);
}

InputSystem::~InputSystem() {
  // If a newer system has taken the slot, destroying this one must not clear it.
  if (Live() == this) Live() = nullptr;
}

InputSystem* InputSystem::Current() {
  return Live();
}

void InputSystem::AddDevice(InputDevice& device) {
  // A device listed twice would be polled twice in each frame.
  if (std::find(_devices.begin(), _devices.end(), &device) == _devices.end()) {
    _devices.push_back(&device);
  }
}

void InputSystem::RemoveDevice(InputDevice& device) {
  std::erase(_devices, &device);
}

void InputSystem::ReadInput() {
  for (InputDevice* device : _devices) device->Poll(*this);
  // This has to run before the queue is applied, because Apply sets the down and up flags and the
  // motion that BeginFrame resets.
  BeginFrame();
  // Apply must not append to _queue, since growing it would break this loop. Where one event
  // implies another, it calls itself directly.
  for (const Fed& fed : _queue) Apply(fed);
  _queue.clear();
  // Axes come last because their targets depend on the keys held after the whole queue is applied.
  UpdateAxes(Time::RealDeltaTime());
}

void InputSystem::BeginFrame() {
  // The held flags survive, so a key stays held across frames without further events.
  for (SwitchState& s : _keys) s.down = s.up = false;
  for (SwitchState& s : _buttons) s.down = s.up = false;
  for (SwitchState& s : _padButtons) s.down = s.up = false;
  _mouseDelta = Vector2::Zero();

  // Fingers that ended last frame are gone; the rest stand still until they are moved.
  std::size_t kept = 0;
  // Compacts both vectors in place and keeps the order of the fingers. With touches A (ended), B
  // and C, B moves to slot 0, C to slot 1, and both vectors shrink to 2.
  for (std::size_t i = 0; i < _touches.size(); ++i) {
    if (Ended(_touches[i].phase)) continue;
    _touches[kept] = _touches[i];
    _touchRecords[kept] = _touchRecords[i];
    ++kept;
  }
  _touches.resize(kept);
  _touchRecords.resize(kept);
  for (std::size_t i = 0; i < _touches.size(); ++i) {
    Touch& touch = _touches[i];
    touch.deltaPosition = Vector2::Zero();
    // A tap within one frame is spread over several: kBegan in the first, the pending phase in the
    // second, gone in the third.
    if (_touchRecords[i].endPending) {
      touch.phase = _touchRecords[i].pendingPhase;
      _touchRecords[i].endPending = false;
    } else {
      // This also retires kBegan, so a press shows that phase in one frame only.
      touch.phase = TouchPhase::kStationary;
    }
  }
}

void InputSystem::Apply(const Fed& fed) {
  // Only a change of state sets a flag, so repeated presses of a held key do not read as new ones.
  // A press and release in one frame leave held false with down and up both true.
  auto press = [](SwitchState& s) {
    if (s.held) return;
    s.held = true;
    s.down = true;
  };
  auto release = [](SwitchState& s) {
    if (!s.held) return;
    s.held = false;
    s.up = true;
  };
  switch (fed.kind) {
    case FedKind::kKeyDown:
      // The code is used as an index unchecked because PressKey queues only keys that KeyState
      // accepts; the other key and mouse button cases rely on the same filter.
      press(_keys[static_cast<std::size_t>(fed.code)]);
      _lastDevice = InputDeviceKind::kKeyboardMouse;
      break;
    case FedKind::kKeyUp:
      release(_keys[static_cast<std::size_t>(fed.code)]);
      break;
    case FedKind::kButtonDown:
      press(_buttons[static_cast<std::size_t>(fed.code)]);
      _lastDevice = InputDeviceKind::kKeyboardMouse;
      break;
    case FedKind::kButtonUp:
      release(_buttons[static_cast<std::size_t>(fed.code)]);
      break;
    case FedKind::kMouseTo:
      // The first position a device reports only says where the pointer is: counted as motion
      // from the origin, it would swing a mouse-look camera on the first frame.
      if (_mousePositionKnown && fed.value != _mousePosition) {
        // Several moves in one frame add up: from x = 10 to 14 and then 13 gives 4 - 1 = 3.
        _mouseDelta += fed.value - _mousePosition;
        _lastDevice = InputDeviceKind::kKeyboardMouse;
      }
      _mousePosition = fed.value;
      _mousePositionKnown = true;
      break;
    case FedKind::kMouseBy:
      _mouseDelta += fed.value;
      if (fed.value != Vector2::Zero()) _lastDevice = InputDeviceKind::kKeyboardMouse;
      break;
    case FedKind::kPadConnect:
      // A repeated connect keeps the existing entry with its axes and held buttons.
      if (FindGamepad(fed.code) < 0) _gamepads.push_back({fed.code, {}, {}});
      break;
    case FedKind::kPadDisconnect: {
      const int i = FindGamepad(fed.code);
      if (i < 0) break;
      // Held buttons go through the normal release path, so one that another pad also holds stays
      // held. This must precede the erase, because the release looks the pad up by id.
      for (std::size_t b = 0; b < _padButtons.size(); ++b) {
        if (_gamepads[static_cast<std::size_t>(i)].held[b]) {
          Apply({FedKind::kPadButtonUp, fed.code, {}, static_cast<int>(b)});
        }
      }
      _gamepads.erase(_gamepads.begin() + i);
      // If the pad being read has gone, the first remaining one takes its place, or -1 when there
      // is none.
      if (_stickPad == fed.code) _stickPad = _gamepads.empty() ? -1 : _gamepads.front().id;
      if (_gamepads.empty()) _lastDevice = InputDeviceKind::kKeyboardMouse;
      break;
    }
    case FedKind::kPadAxis: {
      const int i = FindGamepad(fed.code);
      // MoveGamepadAxis queues its axis unchecked, so unknown pads and out-of-range axes, kCount
      // included, are dropped here.
      if (i < 0 || fed.part < 0 || fed.part >= static_cast<int>(GamepadAxis::kCount)) break;
      const float value = Mathf::Clamp(fed.value.x, -1.0f, 1.0f);
      // Stored even below the take-over threshold, so a stick returning to the centre is still
      // followed. A value of 0.2 is kept but leaves the pad in use unchanged; 0.5 switches to this
      // pad.
      _gamepads[static_cast<std::size_t>(i)].axes[static_cast<std::size_t>(fed.part)] = value;
      // A resting stick drifts a little; only a real push takes over.
      if (std::fabs(value) > kPadTakeOver) {
        _stickPad = fed.code;
        _lastDevice = InputDeviceKind::kGamepad;
      }
      break;
    }
    case FedKind::kPadButtonDown:
    case FedKind::kPadButtonUp: {
      const int i = FindGamepad(fed.code);
      if (i < 0 || fed.part < 0 || fed.part >= static_cast<int>(GamepadButton::kCount)) break;
      const auto b = static_cast<std::size_t>(fed.part);
      const bool down = fed.kind == FedKind::kPadButtonDown;
      _gamepads[static_cast<std::size_t>(i)].held[b] = down;
      bool anyHeld = false;
      // The merged button is released only when the last pad lets go. If two pads hold kSouth, the
      // first release reports nothing and the second sets up.
      for (const Gamepad& pad : _gamepads) anyHeld = anyHeld || pad.held[b];
      if (down) {
        press(_padButtons[b]);
        _lastDevice = InputDeviceKind::kGamepad;
      } else if (!anyHeld) {
        release(_padButtons[b]);
      }
      break;
    }
    case FedKind::kTouchDown: {
      // A finger already down is moved there instead of being counted twice.
      if (FindActiveTouch(fed.code) >= 0) {
        // A finger whose end is already recorded does not count as active, so lifting it and
        // putting it down again in one frame adds a second entry with the same id.
        Apply({FedKind::kTouchMove, fed.code, fed.value});
        break;
      }
      _touches.push_back({fed.code, fed.value, Vector2::Zero(), TouchPhase::kBegan});
      _touchRecords.push_back({});
      break;
    }
    case FedKind::kTouchMove: {
      const int i = FindActiveTouch(fed.code);
      if (i < 0) break;
      Touch& touch = _touches[static_cast<std::size_t>(i)];
      touch.deltaPosition += fed.value - touch.position;
      touch.position = fed.value;
      // A touch in kBegan keeps that phase even if it moves in the same frame, so the press is not
      // hidden; its delta still accumulates.
      if (touch.phase == TouchPhase::kStationary && touch.deltaPosition != Vector2::Zero()) {
        touch.phase = TouchPhase::kMoved;
      }
      break;
    }
    case FedKind::kTouchUp:
      EndTouch(fed.code, fed.value, TouchPhase::kEnded, true);
      break;
    case FedKind::kTouchCancel:
      EndTouch(fed.code, Vector2::Zero(), TouchPhase::kCanceled, false);
      break;
  }
}

void InputSystem::EndTouch(int fingerId, Vector2 position, TouchPhase phase, bool moved) {
  const int i = FindActiveTouch(fingerId);
  if (i < 0) return;
  // The last stretch of motion must be applied before the phase changes, since FindActiveTouch
  // would no longer find the finger. A move adds or removes no entries, so the index i remains
  // valid. A cancel brings no position and skips this.
  if (moved) Apply({FedKind::kTouchMove, fingerId, position});
  Touch& touch = _touches[static_cast<std::size_t>(i)];
  TouchRecord& record = _touchRecords[static_cast<std::size_t>(i)];
  // A finger that went down and up between two frames is seen down for one frame, so readers
  // that look only at phases still see the press.
  if (touch.phase == TouchPhase::kBegan) {
    record.endPending = true;
    record.pendingPhase = phase;
  } else {
    touch.phase = phase;
  }
}

int InputSystem::FindActiveTouch(int fingerId) const {
  for (std::size_t i = 0; i < _touches.size(); ++i) {
    if (_touches[i].fingerId == fingerId && !Ended(_touches[i].phase) &&
        !_touchRecords[i].endPending) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

float InputSystem::RawAxis(std::size_t axis) const {
  const AxisDefinition& def = kAxes[axis];
  if (def.mouseAxis >= 0) {
    return (def.mouseAxis == 0 ? _mouseDelta.x : _mouseDelta.y) * kMouseAxisScale;
  }
  const bool negative = Key(def.negative) || Key(def.altNegative);
  const bool positive = Key(def.positive) || Key(def.altPositive);
  // Opposite keys held together cancel out to 0, while both keys of the same direction still count
  // as 1.
  return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

void InputSystem::UpdateAxes(float deltaTime) {
  for (std::size_t axis = 0; axis < kAxisCount; ++axis) {
    if (kAxes[axis].mouseAxis >= 0) continue;
    const float target = RawAxis(axis);
    float& value = _smoothed[axis];
    // Without this, a reversal would first have to unwind the old value. At 0.6 with the target
    // now -1, the product is negative, so the value drops to 0 and a step of 0.02 s takes it to
    // -0.06. Releasing the keys gives a product of 0, so the value glides back instead.
    if (target * value < 0.0f) value = 0.0f;
    value = Mathf::MoveTowards(value, target, kAxisSpeed * deltaTime);
  }
}

// Needs only the table, so a name can be checked without a live system.
bool InputSystem::IsAxis(std::string_view name) {
  return std::any_of(kAxes.begin(), kAxes.end(),
                     [name](const AxisDefinition& def) { return def.name == name; });
}

bool InputSystem::Axis(std::string_view name, bool raw, float& value) const {
  for (std::size_t axis = 0; axis < kAxisCount; ++axis) {
    if (kAxes[axis].name != name) continue;
    // Mouse axes take the raw branch even when smoothing is asked for, because UpdateAxes skips
    // them and their _smoothed entries stay 0.
    value = raw || kAxes[axis].mouseAxis >= 0 ? RawAxis(axis) : _smoothed[axis];
    return true;
  }
  return false;
}

const InputSystem::SwitchState* InputSystem::KeyState(KeyCode key) const {
  const auto i = static_cast<std::size_t>(key);
  // Null covers kNone and values beyond the array; the key queries turn it into false and the feed
  // methods into a dropped event.
  return key != KeyCode::kNone && i < kKeyCount ? &_keys[i] : nullptr;
}
const InputSystem::SwitchState* InputSystem::ButtonState(MouseButton button) const {
  const auto i = static_cast<std::size_t>(button);
  return i < kButtonCount ? &_buttons[i] : nullptr;
}

bool InputSystem::Key(KeyCode key) const {
  const SwitchState* s = KeyState(key);
  return s && s->held;
}
bool InputSystem::KeyDown(KeyCode key) const {
  const SwitchState* s = KeyState(key);
  return s && s->down;
}
bool InputSystem::KeyUp(KeyCode key) const {
  const SwitchState* s = KeyState(key);
  return s && s->up;
}
bool InputSystem::Button(MouseButton button) const {
  const SwitchState* s = ButtonState(button);
  return s && s->held;
}
bool InputSystem::ButtonDown(MouseButton button) const {
  const SwitchState* s = ButtonState(button);
  return s && s->down;
}
bool InputSystem::ButtonUp(MouseButton button) const {
  const SwitchState* s = ButtonState(button);
  return s && s->up;
}

void InputSystem::PressKey(KeyCode key) {
  if (KeyState(key)) _queue.push_back({FedKind::kKeyDown, static_cast<int>(key), {}});
}
void InputSystem::ReleaseKey(KeyCode key) {
  if (KeyState(key)) _queue.push_back({FedKind::kKeyUp, static_cast<int>(key), {}});
}
void InputSystem::MoveMouse(Vector2 position) {
  _queue.push_back({FedKind::kMouseTo, 0, position});
}
void InputSystem::MoveMouseBy(Vector2 delta) {
  _queue.push_back({FedKind::kMouseBy, 0, delta});
}
void InputSystem::PressMouseButton(MouseButton button) {
  if (ButtonState(button)) _queue.push_back({FedKind::kButtonDown, static_cast<int>(button), {}});
}
void InputSystem::ReleaseMouseButton(MouseButton button) {
  if (ButtonState(button)) _queue.push_back({FedKind::kButtonUp, static_cast<int>(button), {}});
}
void InputSystem::TouchDown(int fingerId, Vector2 position) {
  _queue.push_back({FedKind::kTouchDown, fingerId, position});
}
void InputSystem::Drag(int fingerId, Vector2 position) {
  _queue.push_back({FedKind::kTouchMove, fingerId, position});
}
void InputSystem::TouchUp(int fingerId, Vector2 position) {
  _queue.push_back({FedKind::kTouchUp, fingerId, position});
}
void InputSystem::TouchCancel(int fingerId) {
  _queue.push_back({FedKind::kTouchCancel, fingerId, {}});
}

void InputSystem::ConnectGamepad(int id) {
  _queue.push_back({FedKind::kPadConnect, id, {}});
}

void InputSystem::DisconnectGamepad(int id) {
  _queue.push_back({FedKind::kPadDisconnect, id, {}});
}

void InputSystem::MoveGamepadAxis(int id, GamepadAxis axis, float value) {
  // The value travels in the x component and the axis in part, since code already holds the pad's
  // id.
  _queue.push_back({FedKind::kPadAxis, id, {value, 0}, static_cast<int>(axis)});
}

void InputSystem::PressGamepadButton(int id, GamepadButton button) {
  _queue.push_back({FedKind::kPadButtonDown, id, {}, static_cast<int>(button)});
}

void InputSystem::ReleaseGamepadButton(int id, GamepadButton button) {
  _queue.push_back({FedKind::kPadButtonUp, id, {}, static_cast<int>(button)});
}

int InputSystem::FindGamepad(int id) const {
  for (std::size_t i = 0; i < _gamepads.size(); ++i) {
    if (_gamepads[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

float InputSystem::GamepadAxisValue(GamepadAxis axis) const {
  // Until an axis, trigger or stick, passes kPadTakeOver, a newly connected first pad is not
  // selected and its axes read 0.
  const int i = FindGamepad(_stickPad);
  if (i < 0 || axis == GamepadAxis::kCount) return 0.0f;
  return _gamepads[static_cast<std::size_t>(i)].axes[static_cast<std::size_t>(axis)];
}

bool InputSystem::GamepadButtonHeld(GamepadButton button) const {
  // kCount is one past the last button, so it is ruled out before indexing.
  return button != GamepadButton::kCount && _padButtons[static_cast<std::size_t>(button)].held;
}

bool InputSystem::GamepadButtonDown(GamepadButton button) const {
  return button != GamepadButton::kCount && _padButtons[static_cast<std::size_t>(button)].down;
}

bool InputSystem::GamepadButtonUp(GamepadButton button) const {
  return button != GamepadButton::kCount && _padButtons[static_cast<std::size_t>(button)].up;
}

}  // namespace engine

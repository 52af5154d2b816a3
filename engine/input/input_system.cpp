#include "engine/input/input_system.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

InputSystem*& Live() {
  static InputSystem* live = nullptr;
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

constexpr std::array<AxisDefinition, 4> kAxes{{
    {"Horizontal", KeyCode::kA, KeyCode::kLeftArrow, KeyCode::kD, KeyCode::kRightArrow, -1},
    {"Vertical", KeyCode::kS, KeyCode::kDownArrow, KeyCode::kW, KeyCode::kUpArrow, -1},
    {"Mouse X", KeyCode::kNone, KeyCode::kNone, KeyCode::kNone, KeyCode::kNone, 0},
    {"Mouse Y", KeyCode::kNone, KeyCode::kNone, KeyCode::kNone, KeyCode::kNone, 1},
}};

// Units per second at which a smoothed key axis follows its keys.
constexpr float kAxisSpeed = 3.0f;
constexpr float kMouseAxisScale = 0.1f;

bool Ended(TouchPhase phase) {
  return phase == TouchPhase::kEnded || phase == TouchPhase::kCanceled;
}

}  // namespace

InputSystem::InputSystem() {
  Live() = this;
  _queue.reserve(64);
}

InputSystem::~InputSystem() {
  if (Live() == this) Live() = nullptr;
}

InputSystem* InputSystem::Current() {
  return Live();
}

void InputSystem::AddDevice(InputDevice& device) {
  if (std::find(_devices.begin(), _devices.end(), &device) == _devices.end()) {
    _devices.push_back(&device);
  }
}

void InputSystem::RemoveDevice(InputDevice& device) {
  std::erase(_devices, &device);
}

void InputSystem::ReadInput() {
  for (InputDevice* device : _devices) device->Poll(*this);
  BeginFrame();
  for (const Fed& fed : _queue) Apply(fed);
  _queue.clear();
  UpdateAxes(Time::UnscaledDeltaTime());
}

void InputSystem::BeginFrame() {
  for (SwitchState& s : _keys) s.down = s.up = false;
  for (SwitchState& s : _buttons) s.down = s.up = false;
  _mouseDelta = Vector2::Zero();

  // Fingers that ended last frame are gone; the rest stand still until they are moved.
  std::size_t kept = 0;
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
    if (_touchRecords[i].endPending) {
      touch.phase = _touchRecords[i].pendingPhase;
      _touchRecords[i].endPending = false;
    } else {
      touch.phase = TouchPhase::kStationary;
    }
  }
}

void InputSystem::Apply(const Fed& fed) {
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
      press(_keys[static_cast<std::size_t>(fed.code)]);
      break;
    case FedKind::kKeyUp:
      release(_keys[static_cast<std::size_t>(fed.code)]);
      break;
    case FedKind::kButtonDown:
      press(_buttons[static_cast<std::size_t>(fed.code)]);
      break;
    case FedKind::kButtonUp:
      release(_buttons[static_cast<std::size_t>(fed.code)]);
      break;
    case FedKind::kMouseTo:
      // The first position a device reports only says where the pointer is: counted as motion
      // from the origin, it would swing a mouse-look camera on the first frame.
      if (_mousePositionKnown) _mouseDelta += fed.value - _mousePosition;
      _mousePosition = fed.value;
      _mousePositionKnown = true;
      break;
    case FedKind::kMouseBy:
      _mouseDelta += fed.value;
      break;
    case FedKind::kTouchDown: {
      // A finger already down is moved there instead of being counted twice.
      if (FindActiveTouch(fed.code) >= 0) {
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
  return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

void InputSystem::UpdateAxes(float deltaTime) {
  for (std::size_t axis = 0; axis < kAxisCount; ++axis) {
    if (kAxes[axis].mouseAxis >= 0) continue;
    const float target = RawAxis(axis);
    float& value = _smoothed[axis];
    if (target * value < 0.0f) value = 0.0f;
    value = Mathf::MoveTowards(value, target, kAxisSpeed * deltaTime);
  }
}

bool InputSystem::IsAxis(std::string_view name) {
  return std::any_of(kAxes.begin(), kAxes.end(),
                     [name](const AxisDefinition& def) { return def.name == name; });
}

bool InputSystem::Axis(std::string_view name, bool raw, float& value) const {
  for (std::size_t axis = 0; axis < kAxisCount; ++axis) {
    if (kAxes[axis].name != name) continue;
    value = raw || kAxes[axis].mouseAxis >= 0 ? RawAxis(axis) : _smoothed[axis];
    return true;
  }
  return false;
}

const InputSystem::SwitchState* InputSystem::KeyState(KeyCode key) const {
  const auto i = static_cast<std::size_t>(key);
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

}  // namespace engine

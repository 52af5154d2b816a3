/*
 * Forwards each static query to the InputSystem that is live at the moment of the call, looked up
 * afresh every time and never kept. Without one, the queries fall back to neutral values, so
 * callers need no null check of their own. Axis names and touch indices are the two arguments
 * checked here: a bad one logs an error and yields a default.
 */
#include "engine/input/input.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/input/input_system.h"

namespace engine {
namespace {

// Without a system the name is still checked against the axis table, so a misspelt name is logged
// then too, while a known one returns the initial 0.
float ReadAxis(std::string_view name, bool raw) {
  float value = 0.0f;
  const InputSystem* system = InputSystem::Current();
  const bool known = system ? system->Axis(name, raw, value) : InputSystem::IsAxis(name);
  if (!known) {
    Debug::LogError("Input axis \"" + std::string(name) + "\" is not set up.");
    return 0.0f;
  }
  return value;
}

// What the live system answers, or `none` without one.
template <class T, class Query>
T Ask(Query query, T none) {
  // T comes from the `none` argument alone, so the query's result is converted to that type.
  const InputSystem* system = InputSystem::Current();
  return system ? query(*system) : none;
}

}  // namespace

bool Input::GetKey(KeyCode key) {
  return Ask([&](const InputSystem& s) { return s.Key(key); }, false);
}
bool Input::GetKeyDown(KeyCode key) {
  return Ask([&](const InputSystem& s) { return s.KeyDown(key); }, false);
}
bool Input::GetKeyUp(KeyCode key) {
  return Ask([&](const InputSystem& s) { return s.KeyUp(key); }, false);
}

float Input::GetAxis(std::string_view name) {
  return ReadAxis(name, false);
}
float Input::GetAxisRaw(std::string_view name) {
  return ReadAxis(name, true);
}

bool Input::GetMouseButton(MouseButton button) {
  return Ask([&](const InputSystem& s) { return s.Button(button); }, false);
}
bool Input::GetMouseButtonDown(MouseButton button) {
  return Ask([&](const InputSystem& s) { return s.ButtonDown(button); }, false);
}
bool Input::GetMouseButtonUp(MouseButton button) {
  return Ask([&](const InputSystem& s) { return s.ButtonUp(button); }, false);
}
Vector2 Input::MousePosition() {
  return Ask([&](const InputSystem& s) { return s.MousePosition(); }, Vector2::Zero());
}
Vector2 Input::MouseDelta() {
  return Ask([&](const InputSystem& s) { return s.MouseDelta(); }, Vector2::Zero());
}

// Includes fingers that ended or were cancelled this frame, since they stay listed until the next
// one begins.
int Input::TouchCount() {
  return static_cast<int>(Touches().size());
}

Touch Input::GetTouch(int index) {
  const auto& touches = Touches();
  // The sign is tested before the cast to an unsigned index. With two touches, 0 and 1 pass while
  // -1 and 2 are logged.
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    Debug::LogError("Input::GetTouch: index " + std::to_string(index) + " out of range.");
    return {};
  }
  return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
  // Static because a reference to it is returned. With a live system the reference is to its own
  // list, which the next ReadInput rewrites in place, so copy a touch that must outlast the frame.
  static const std::vector<Touch> none;
  const InputSystem* s = InputSystem::Current();
  return s ? s->Touches() : none;
}

bool Input::GamepadConnected() {
  const InputSystem* s = InputSystem::Current();
  return s && s->GamepadConnected();
}

float Input::GetGamepadAxis(GamepadAxis axis) {
  const InputSystem* s = InputSystem::Current();
  return s ? s->GamepadAxisValue(axis) : 0.0f;
}

bool Input::GetGamepadButton(GamepadButton button) {
  const InputSystem* s = InputSystem::Current();
  return s && s->GamepadButtonHeld(button);
}

bool Input::GetGamepadButtonDown(GamepadButton button) {
  const InputSystem* s = InputSystem::Current();
  return s && s->GamepadButtonDown(button);
}

bool Input::GetGamepadButtonUp(GamepadButton button) {
  const InputSystem* s = InputSystem::Current();
  return s && s->GamepadButtonUp(button);
}

InputDeviceKind Input::LastDevice() {
  const InputSystem* s = InputSystem::Current();
  // The fallback equals the value a new InputSystem starts with.
  return s ? s->LastDevice() : InputDeviceKind::kKeyboardMouse;
}

}  // namespace engine

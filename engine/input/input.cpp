#include "engine/input/input.h"

#include <string>

#include "engine/core/debug.h"
#include "engine/input/input_system.h"

namespace engine {
namespace {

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

}  // namespace

bool Input::GetKey(KeyCode key) {
  const InputSystem* s = InputSystem::Current();
  return s && s->Key(key);
}
bool Input::GetKeyDown(KeyCode key) {
  const InputSystem* s = InputSystem::Current();
  return s && s->KeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  const InputSystem* s = InputSystem::Current();
  return s && s->KeyUp(key);
}

float Input::GetAxis(std::string_view name) {
  return ReadAxis(name, false);
}
float Input::GetAxisRaw(std::string_view name) {
  return ReadAxis(name, true);
}

bool Input::GetMouseButton(MouseButton button) {
  const InputSystem* s = InputSystem::Current();
  return s && s->Button(button);
}
bool Input::GetMouseButtonDown(MouseButton button) {
  const InputSystem* s = InputSystem::Current();
  return s && s->ButtonDown(button);
}
bool Input::GetMouseButtonUp(MouseButton button) {
  const InputSystem* s = InputSystem::Current();
  return s && s->ButtonUp(button);
}
Vector2 Input::MousePosition() {
  const InputSystem* s = InputSystem::Current();
  return s ? s->MousePosition() : Vector2::Zero();
}
Vector2 Input::MouseDelta() {
  const InputSystem* s = InputSystem::Current();
  return s ? s->MouseDelta() : Vector2::Zero();
}

int Input::TouchCount() {
  return static_cast<int>(Touches().size());
}

Touch Input::GetTouch(int index) {
  const auto& touches = Touches();
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    Debug::LogError("Input::GetTouch: index " + std::to_string(index) + " out of range.");
    return {};
  }
  return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::Touches() {
  static const std::vector<Touch> none;
  const InputSystem* s = InputSystem::Current();
  return s ? s->Touches() : none;
}

}  // namespace engine

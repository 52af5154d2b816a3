/*
 * Turns keyboard and pad input into clicks through one focus index that wraps around the button
 * list. Each Update first brings the index back into range, then notes which device is in use,
 * moves the focus, and presses last, so a step and a press in the same frame act on the newly
 * focused button.
 */
#include "game/shell/submit_key.h"

#include "engine/input/input.h"

using engine::GamepadButton;
using engine::Input;

void SubmitKey::Start() {
  _steps.Reset();
  Focus(0);
}

void SubmitKey::Update() {
  if (buttons.empty()) return;
  // The list may have been set again since Start, shorter.
  if (_focus >= static_cast<int>(buttons.size())) Focus(0);
  FollowDevice();
  const MenuSteps::Step step = _steps.Read();
  // A sideways step wins over a vertical one. Up is positive y, so it is negated to go back along
  // the list.
  const int move = step.x != 0 ? step.x : -step.y;
  if (move != 0) {
    Focus(_focus + move, move);
  } else {
    // Focus refreshes the ring itself; without a move it still has to follow a change of device or
    // of the list.
    Ring();
  }
  if (Input::GetGamepadButtonDown(GamepadButton::kStart)) {
    Press(*buttons.front());
  } else if (Input::GetKeyDown(engine::KeyCode::kReturn) ||
             Input::GetGamepadButtonDown(GamepadButton::kSouth)) {
    Press(*buttons[static_cast<std::size_t>(_focus)]);
  }
}

// Null when the list is empty or has become shorter than the index.
engine::Button* SubmitKey::Focused() const {
  const auto index = static_cast<std::size_t>(_focus);
  return index < buttons.size() ? buttons[index].Get() : nullptr;
}

void SubmitKey::Press(engine::Button& button) {
  if (button.IsActiveAndEnabled() && button.IsInteractable()) button.OnClick().Invoke();
}

void SubmitKey::Focus(int index, int direction) {
  const int count = static_cast<int>(buttons.size());
  if (count == 0) return;
  // On past the buttons not shown (a hidden card's, a phone's missing Quit).
  for (int tries = 0; tries < count; ++tries, index += direction) {
    // C++'s % keeps the sign, hence the second one: with 3 buttons, index -1 gives (-1 + 3) % 3 =
    // 2, the last. If no button is shown, a single step tries them all and ends on the one it
    // left.
    _focus = ((index % count) + count) % count;
    const engine::Button* button = buttons[static_cast<std::size_t>(_focus)].Get();
    if (button && button->gameObject().ActiveInHierarchy()) break;
  }
  Ring();
}

void SubmitKey::FollowDevice() {
  using engine::KeyCode;
  // Input of neither kind, such as Enter, leaves the ring as it was.
  if (Input::LastDevice() == engine::InputDeviceKind::kGamepad ||
      Input::GetKeyDown(KeyCode::kLeftArrow) || Input::GetKeyDown(KeyCode::kRightArrow) ||
      Input::GetKeyDown(KeyCode::kUpArrow) || Input::GetKeyDown(KeyCode::kDownArrow)) {
    _steered = true;
  } else if (Input::MouseDelta() != engine::Vector2::Zero() || Input::TouchCount() > 0 ||
             Input::GetMouseButtonDown(engine::MouseButton::kLeft) ||
             Input::GetMouseButtonDown(engine::MouseButton::kRight)) {
    _steered = false;
  }
}

void SubmitKey::Ring() {
  // The ring moves only when its button changes, not every frame.
  engine::Button* target = buttons.size() >= 2 && _steered ? Focused() : nullptr;
  engine::Button* current = _ringed.Get();
  if (current == target) return;
  if (current) ShowMenuFocus(*current, false);
  _ringed = target;
  if (target) ShowMenuFocus(*target, true);
}

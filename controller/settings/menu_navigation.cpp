#include "controller/settings/menu_navigation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

using engine::GamepadAxis;
using engine::GamepadButton;
using engine::Input;
using engine::KeyCode;

namespace {

constexpr int kSliderSteps = 20;
constexpr engine::Color kFocusColor{1.0f, 0.82f, 0.25f, 1.0f};
constexpr engine::Vector2 kFocusWidth{5.0f, 5.0f};

// Opposite directions held together cancel out to 0.
int Direction(bool negative, bool positive) {
  return (positive ? 1 : 0) - (negative ? 1 : 0);
}

// The object the ring goes around: a slider's handle, as its own area is mostly empty.
engine::GameObject& RingHolder(engine::Selectable& control) {
  if (auto* slider = dynamic_cast<engine::Slider*>(&control)) {
    if (engine::RectTransform* handle = slider->HandleRect()) return handle->gameObject();
  }
  return control.gameObject();
}

}  // namespace

MenuSteps::Step MenuSteps::Held() const {
  const float x = Input::GetGamepadAxis(GamepadAxis::kLeftX);
  const float y = Input::GetGamepadAxis(GamepadAxis::kLeftY);
  const bool keys = _arrowKeys;
  Step held;
  held.x = Direction(Input::GetGamepadButton(GamepadButton::kDPadLeft) || x <= -kStickThreshold ||
                         (keys && Input::GetKey(KeyCode::kLeftArrow)),
                     Input::GetGamepadButton(GamepadButton::kDPadRight) || x >= kStickThreshold ||
                         (keys && Input::GetKey(KeyCode::kRightArrow)));
  held.y = Direction(Input::GetGamepadButton(GamepadButton::kDPadDown) || y <= -kStickThreshold ||
                         (keys && Input::GetKey(KeyCode::kDownArrow)),
                     Input::GetGamepadButton(GamepadButton::kDPadUp) || y >= kStickThreshold ||
                         (keys && Input::GetKey(KeyCode::kUpArrow)));
  // One axis at a time: a diagonal push reads as the up-down step, the menus' main direction.
  if (held.y != 0) held.x = 0;
  return held;
}

MenuSteps::Step MenuSteps::Pressed() const {
  const bool keys = _arrowKeys;
  Step pressed;
  pressed.x = Direction(Input::GetGamepadButtonDown(GamepadButton::kDPadLeft) ||
                            (keys && Input::GetKeyDown(KeyCode::kLeftArrow)),
                        Input::GetGamepadButtonDown(GamepadButton::kDPadRight) ||
                            (keys && Input::GetKeyDown(KeyCode::kRightArrow)));
  pressed.y = Direction(Input::GetGamepadButtonDown(GamepadButton::kDPadDown) ||
                            (keys && Input::GetKeyDown(KeyCode::kDownArrow)),
                        Input::GetGamepadButtonDown(GamepadButton::kDPadUp) ||
                            (keys && Input::GetKeyDown(KeyCode::kUpArrow)));
  if (pressed.y != 0) pressed.x = 0;
  return pressed;
}

MenuSteps::Step MenuSteps::Read() {
  const Step held = Held();
  // A press steps even when the key was let go before the frame read it (a quick tap on a slow
  // frame), and even when the same direction was held in the last frame (two quick taps).
  if (const Step pressed = Pressed(); pressed.x != 0 || pressed.y != 0) {
    _held = held;
    _heldFor = 0.0f;
    _nextRepeat = kRepeatDelay;
    return pressed;
  }
  if (held.x != _held.x || held.y != _held.y) {
    _held = held;
    _heldFor = 0.0f;
    _nextRepeat = kRepeatDelay;
    return held;
  }
  if (held.x == 0 && held.y == 0) return {};
  _heldFor += engine::Time::RealDeltaTime();
  if (_heldFor < _nextRepeat) return {};
  _nextRepeat += kRepeatInterval;
  return held;
}

void MenuSteps::Reset() {
  // Whatever is held now counts as already stepped, so a push that opened a menu does not also
  // move in it; letting go and pushing again steps.
  _held = Held();
  _heldFor = 0.0f;
  _nextRepeat = kRepeatDelay;
}

bool MenuAdjust(engine::Selectable& control, int direction) {
  if (auto* slider = dynamic_cast<engine::Slider*>(&control)) {
    // A twentieth of the range: 0.05 on a 0 to 1 volume. Whole-number sliders round it, so 30 to
    // 360 gives 16.5 and moves by 17, and the minimum of 1 keeps a short range from rounding to no
    // movement.
    float step = (slider->MaxValue() - slider->MinValue()) / kSliderSteps;
    if (slider->WholeNumbers()) step = std::max(1.0f, std::round(step));
    slider->SetValue(slider->Value() + step * static_cast<float>(direction));
    return true;
  }
  if (auto* toggle = dynamic_cast<engine::Toggle*>(&control)) {
    // Either direction flips a toggle, as it has just two states.
    toggle->SetIsOn(!toggle->IsOn());
    return true;
  }
  if (auto* dropdown = dynamic_cast<engine::Dropdown*>(&control)) {
    dropdown->SetValue(dropdown->Value() + direction);
    return true;
  }
  // Nothing to adjust, as with a button; the result lets the caller use the step for something
  // else.
  return false;
}

void MenuActivate(engine::Selectable& control) {
  if (auto* button = dynamic_cast<engine::Button*>(&control)) {
    button->OnClick().Invoke();
  } else if (auto* toggle = dynamic_cast<engine::Toggle*>(&control)) {
    toggle->SetIsOn(!toggle->IsOn());
  } else if (auto* dropdown = dynamic_cast<engine::Dropdown*>(&control)) {
    // The count is checked because the remainder by zero is undefined. Activation wraps around:
    // with three options, index 2 goes to 0.
    const int count = static_cast<int>(dropdown->Options().size());
    if (count > 0) dropdown->SetValue((dropdown->Value() + 1) % count);
  }
}

void ShowMenuFocus(engine::Selectable& control, bool shown) {
  engine::GameObject& holder = RingHolder(control);
  auto* ring = holder.GetComponent<engine::Outline>();
  if (!ring) {
    // Hiding a ring that was never made creates nothing. The first showing adds the outline, and
    // later calls reuse it.
    if (!shown) return;
    ring = &holder.AddComponent<engine::Outline>();
    ring->SetEffectColor(kFocusColor);
    ring->SetEffectDistance(kFocusWidth);
  }
  ring->SetShown(shown);
}

#include "controller/settings/settings_navigation.h"

#include "controller/input/key_bindings.h"
#include "engine/input/input.h"
#include "engine/ui/dropdown.h"

using engine::Input;
using engine::Selectable;

std::vector<Selectable*> SettingsNavigation::Controls() const {
  std::vector<Selectable*> controls;
  const auto usable = [](Selectable* control) {
    return control && control->IsActiveAndEnabled() && control->IsInteractable();
  };
  const int page = pages->CurrentPage();
  if (page >= 0 && page < static_cast<int>(pages->pages.size())) {
    for (Selectable* control : pages->pages[page].root->GetComponentsInChildren<Selectable>()) {
      if (usable(control)) controls.push_back(control);
    }
  }
  for (const engine::Ref<Selectable>& control : footer) {
    if (usable(control.Get())) controls.push_back(control.Get());
  }
  return controls;
}

Selectable* SettingsNavigation::Focused() const {
  if (!_open) return nullptr;
  const std::vector<Selectable*> controls = Controls();
  if (controls.empty()) return nullptr;
  return controls[static_cast<std::size_t>(_focus) % controls.size()];
}

void SettingsNavigation::Update() {
  const bool open = panel->ActiveInHierarchy();
  if (!open) {
    _open = false;
    Ring(nullptr);
    return;
  }
  if (!_open || _page != pages->CurrentPage()) {
    _open = true;
    _page = pages->CurrentPage();
    _focus = 0;
    _steps.Reset();
  }
  const std::vector<Selectable*> controls = Controls();
  if (controls.empty()) {
    Ring(nullptr);
    return;
  }
  const int count = static_cast<int>(controls.size());
  _focus = ((_focus % count) + count) % count;

  // A key page waiting for a key, or a list opened by the pointer, keeps the pad out.
  const auto* dropdown = dynamic_cast<const engine::Dropdown*>(controls[_focus]);
  if (!KeyBindings::IsCapturing() && !(dropdown && dropdown->IsExpanded())) {
    const MenuSteps::Step step = _steps.Read();
    if (step.y != 0) {
      // Up goes back towards the first control.
      _focus = (((_focus - step.y) % count) + count) % count;
    } else if (step.x != 0) {
      MenuAdjust(*controls[_focus], step.x);
    } else if (Input::GetGamepadButtonDown(engine::GamepadButton::kSouth)) {
      _pressed = controls[_focus];
    }
  }
  // Read again: a change made this frame may have shown or hidden a row.
  Ring(Input::LastDevice() == engine::InputDeviceKind::kGamepad ? Focused() : nullptr);
}

void SettingsNavigation::LateUpdate() {
  // After every Update of the frame: a press that closes the panel unlocks the player only once
  // the player's input has read this frame's buttons, so the same press is not also a jump.
  if (Selectable* pressed = _pressed.Get()) {
    _pressed = nullptr;
    MenuActivate(*pressed);
  }
}

void SettingsNavigation::OnDisable() {
  _pressed = nullptr;
  Ring(nullptr);
}

void SettingsNavigation::Ring(Selectable* control) {
  Selectable* current = _ringed.Get();
  if (current == control) return;
  if (current) ShowMenuFocus(*current, false);
  _ringed = control;
  if (control) ShowMenuFocus(*control, true);
}

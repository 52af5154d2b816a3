/*
 * Clicks and both setters meet in Set, which stores the state and updates the check mark before
 * listeners run.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::SetCheckmark(Graphic* checkmark) {
  _checkmark = checkmark;
  // A check mark assigned late takes on the current state at once.
  if (_checkmark) _checkmark->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(const PointerEventData& /*event*/) {
  if (AcceptsPointer()) SetIsOn(!_isOn);
}

void Toggle::Set(bool on, bool notify) {
  if (on == _isOn) return;
  _isOn = on;
  if (_checkmark) _checkmark->SetEnabled(on);
  if (notify) _onValueChanged.Invoke(on);
}

}  // namespace engine

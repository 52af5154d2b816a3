#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;

// An on/off switch; a click flips it. The value-changed event is raised only when the value
// really changes.
class Toggle final : public Selectable {
 public:
  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  UIEvent<bool>& OnValueChanged() { return _onValueChanged; }

  // The check mark: enabled while the toggle is on.
  Graphic* Checkmark() const { return _checkmark; }
  void SetCheckmark(Graphic* checkmark);

  void OnPointerClick(const PointerEventData& event) override;

 private:
  void Set(bool on, bool notify);

  bool _isOn = true;
  Graphic* _checkmark = nullptr;
  UIEvent<bool> _onValueChanged;
};

}  // namespace engine

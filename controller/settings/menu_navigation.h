#pragma once

#include "engine/ui/selectable.h"

// Menus driven without a pointer: the d-pad and the left stick (and, where a screen wants them,
// the arrow keys) read as single steps, and what a step or a press does to a control.
//
// A push gives one step; held, it repeats after kRepeatDelay every kRepeatInterval, on real
// time, so a menu moves the same whatever the game's time scale. Read once per frame.
class MenuSteps {
 public:
  struct Step {
    int x = 0;  // -1 left, 1 right
    int y = 0;  // 1 up, -1 down
  };

  // How far a stick must be pushed to count as a direction.
  static constexpr float kStickThreshold = 0.5f;
  static constexpr float kRepeatDelay = 0.4f;
  static constexpr float kRepeatInterval = 0.12f;

  explicit MenuSteps(bool arrowKeys = false) : _arrowKeys(arrowKeys) {}

  // This frame's step: a new push of a key, a d-pad button or the stick steps at once (a tap let
  // go within the frame too), one held on steps again after kRepeatDelay, then every
  // kRepeatInterval.
  Step Read();
  // Forgets a held direction, so the next push steps at once (a menu that just opened).
  void Reset();

 private:
  Step Held() const;
  // The directions whose key or d-pad button went down this frame.
  Step Pressed() const;

  bool _arrowKeys;
  Step _held;
  float _heldFor = 0.0f;
  float _nextRepeat = 0.0f;
};

// One step left (-1) or right (1) on a control: a slider moves by a twentieth of its range (at
// least 1 with whole numbers), a toggle flips, a dropdown takes the previous or next option.
// The control's value-changed event is raised as a pointer's change would raise it. False
// when the control has no value to change (a button).
bool MenuAdjust(engine::Selectable& control, int direction);
// What the pad's confirm button does on a control: a button clicks, a toggle flips, a dropdown
// takes the next option, wrapping around.
void MenuActivate(engine::Selectable& control);
// The focus ring: an outline around the control (a slider's handle), shown or hidden.
void ShowMenuFocus(engine::Selectable& control, bool shown);

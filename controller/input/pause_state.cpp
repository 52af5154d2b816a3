/*
 * Keeps the pause menu's visibility, the frame it was last hidden in and the focus-pause
 * permission in one process-wide state that the menu's side sets and the input side queries.
 */
#include "controller/input/pause_state.h"

#include "controller/context/controller_context.h"
#include "engine/core/time.h"

namespace {

struct State {
  bool shown = false;
  int hiddenFrame = -1;
  bool focusPauseAllowed = true;
};

State& TheState() {
  static State& state = ControllerContext::Process().Hold<State>();
  return state;
}

}  // namespace

bool PauseState::HoldsTheKeys() {
  return TheState().shown || TheState().hiddenFrame == engine::Time::FrameCount();
}

void PauseState::SetMenuShown(bool shown) {
  State& state = TheState();
  // Only a change from shown to hidden records the frame, so hiding an already hidden menu does
  // not hold the keys again.
  if (state.shown && !shown) state.hiddenFrame = engine::Time::FrameCount();
  state.shown = shown;
}

void PauseState::SetFocusPauseAllowed(bool allowed) {
  TheState().focusPauseAllowed = allowed;
}

bool PauseState::FocusPauseAllowed() {
  return TheState().focusPauseAllowed;
}

#pragma once

#include "engine/core/engine_context.h"

// The controller's process-wide state in one place: the comfort values and their change event,
// the key bindings, the pause menu's hold on the keys, and the settings texts' lookup and change
// event. Reset puts them all back to their start-up values (the events keep their subscribers,
// who leave with their behaviours).
class ControllerContext {
 public:
  static engine::StateContext& Process();
};

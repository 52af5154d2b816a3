/*
 * Creates the shared state context at the first call and returns that same one afterwards.
 */
#include "controller/context/controller_context.h"

#include "engine/core/immortal.h"

engine::StateContext& ControllerContext::Process() {
  static engine::Immortal<engine::StateContext> context;
  return context.Get();
}

/*
 * Hands out the one state context of the process, built on first use.
 */
#include "game/context/game_context.h"

#include "engine/core/immortal.h"

engine::StateContext& GameContext::Process() {
  static engine::Immortal<engine::StateContext> context;
  return context.Get();
}

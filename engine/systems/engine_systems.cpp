/*
 * Registers the five member systems with a runtime for as long as the owning object lives.
 */
#include "engine/systems/engine_systems.h"

#include "engine/core/engine_context.h"

namespace engine {

EngineSystems::EngineSystems(Runtime& runtime) : _runtime(runtime) {
  for (RuntimeSystem* system : InFrameOrder()) _runtime.AddSystem(*system);
}

EngineSystems::~EngineSystems() {
  // The destructor body runs before the members are destroyed, so each system is still whole when
  // it is removed.
  for (RuntimeSystem* system : InFrameOrder()) _runtime.RemoveSystem(*system);
}

std::array<RuntimeSystem*, 5> EngineSystems::InFrameOrder() {
  return {&_input, &_events, &_physics, &_tweens, &_media};
}

void EngineSystems::ResetProcessState() {
  EngineContext::Process().ResetAll();
}

}  // namespace engine

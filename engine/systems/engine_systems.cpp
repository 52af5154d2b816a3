/*
 * Registers the owned subsystems with the runtime on construction and removes them on destruction,
 * both times through InFrameOrder(), so the runtime passed in must outlive this object.
 */
#include "engine/systems/engine_systems.h"

#include "engine/media/audio_source.h"
#include "engine/tween/tween.h"

namespace engine {

EngineSystems::EngineSystems(Runtime& runtime) : _runtime(runtime) {
  for (RuntimeSystem* system : InFrameOrder()) _runtime.AddSystem(*system);
}

EngineSystems::~EngineSystems() {
  for (RuntimeSystem* system : InFrameOrder()) _runtime.RemoveSystem(*system);
}

std::array<RuntimeSystem*, 5> EngineSystems::InFrameOrder() {
  return {&_input, &_events, &_physics, &_tweens, &_media};
}

void EngineSystems::ResetProcessState() {
  Tween::Reset();
  AudioListener::SetVolume(1.0f);
}

}  // namespace engine

#pragma once

#include <array>

#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "engine/media/media_system.h"
#include "engine/physics/physics_world.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/event_system.h"

namespace engine {

// Every engine subsystem the game runs on, added to a runtime in the order the frame needs them:
// device input, UI pointer events, physics in the fixed steps, tweens and delayed calls, media.
// A desktop backend, when there is one, is added to the runtime before these, so that its window
// events are read before the input system builds the frame's state.
class EngineSystems {
 public:
  explicit EngineSystems(Runtime& runtime);
  ~EngineSystems();
  EngineSystems(const EngineSystems&) = delete;
  EngineSystems& operator=(const EngineSystems&) = delete;

  InputSystem& Input() { return _input; }
  EventSystem& Events() { return _events; }

  // Puts the process-wide state of the engine and its subsystems (scenes, clocks, running tweens,
  // the mix, the textures) back to its start-up values: the engine context's reset.
  static void ResetProcessState();

 private:
  std::array<RuntimeSystem*, 5> InFrameOrder();

  Runtime& _runtime;
  InputSystem _input;
  EventSystem _events;
  PhysicsSystem _physics;
  TweenSystem _tweens;
  MediaSystem _media;
};

}  // namespace engine

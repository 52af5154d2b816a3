#pragma once

#include <vector>

namespace engine {

// An engine subsystem the runtime advances each frame (device input, UI events, physics, tweens,
// drawing). Each hook runs at its place in the frame; a system overrides the ones it needs.
class RuntimeSystem {
 public:
  virtual ~RuntimeSystem() = default;
  // Start of the frame: devices publish this frame's input.
  virtual void ReadInput() {}
  // After input: UI pointer events reach their targets.
  virtual void DispatchPointerEvents() {}
  // Each fixed step, after the behaviours' FixedUpdate.
  virtual void FixedStep(float /*step*/) {}
  // After Update: tweens and delayed calls.
  virtual void AdvanceTimers() {}
  // Last, after destroys and scene loads: drawing and sound output.
  virtual void Present() {}
};

// Drives one frame of the active scene in the fixed order:
//   input -> UI pointer events -> Start of the behaviours enabled since the last frame -> fixed
//   steps at Time::FixedDeltaTime() (FixedUpdate, physics)
//   -> Update -> tweens and delayed calls -> LateUpdate -> deferred destroys
//   -> a pending scene load -> drawing.
// Systems are not owned; they are called in the order they were added.
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  void AddSystem(RuntimeSystem& system);
  void RemoveSystem(RuntimeSystem& system);

  // One frame that took `unscaledDelta` real seconds.
  void Tick(float unscaledDelta);

 private:
  template <class Hook>
  void Each(Hook&& hook);

  std::vector<RuntimeSystem*> _systems;  // null where one was removed during a frame
  double _fixedAccumulator = 0;
  bool _inTick = false;
};

}  // namespace engine

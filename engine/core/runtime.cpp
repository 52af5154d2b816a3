#include "engine/core/runtime.h"

#include <algorithm>

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"

namespace engine {

Runtime::Runtime() {
  _systems.reserve(16);
}

Runtime::~Runtime() = default;

void Runtime::AddSystem(RuntimeSystem& system) {
  if (std::find(_systems.begin(), _systems.end(), &system) == _systems.end()) {
    _systems.push_back(&system);
  }
}

void Runtime::RemoveSystem(RuntimeSystem& system) {
  std::erase(_systems, &system);
}

void Runtime::Tick(float unscaledDelta) {
  Time::BeginFrame(unscaledDelta);
  for (RuntimeSystem* system : _systems) system->ReadInput();
  for (RuntimeSystem* system : _systems) system->DispatchPointerEvents();

  // The scene may change only at the end of the frame, so one reference serves the whole frame.
  Scene& scene = SceneManager::GetActiveScene();

  const float step = Time::FixedDeltaTime();
  _fixedAccumulator += Time::DeltaTime();
  Time::SetInFixedStep(true);
  // A hair of tolerance: sixty frames of 1/60 s must make exactly fifty 0.02 s steps.
  while (_fixedAccumulator >= step - 1e-6) {
    _fixedAccumulator -= step;
    scene.RunFixedUpdate();
    for (RuntimeSystem* system : _systems) system->FixedStep(step);
  }
  Time::SetInFixedStep(false);

  scene.RunUpdate();
  for (RuntimeSystem* system : _systems) system->AdvanceTimers();
  scene.RunLateUpdate();
  scene.FlushDestroyed();
  SceneManager::ProcessPendingLoad();
  for (RuntimeSystem* system : _systems) system->Present();
}

}  // namespace engine

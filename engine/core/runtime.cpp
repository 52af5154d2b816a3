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
  // Inside a frame the slot is only cleared: the hook loops are walking the list.
  if (_inTick) {
    std::replace(_systems.begin(), _systems.end(), &system, static_cast<RuntimeSystem*>(nullptr));
  } else {
    std::erase(_systems, &system);
  }
}

template <class Hook>
void Runtime::Each(Hook&& hook) {
  // Index loop: a hook may add or remove systems.
  for (std::size_t i = 0; i < _systems.size(); ++i) {
    if (RuntimeSystem* system = _systems[i]) hook(*system);
  }
}

void Runtime::Tick(float unscaledDelta) {
  _inTick = true;
  Time::BeginFrame(unscaledDelta);
  Each([](RuntimeSystem& system) { system.ReadInput(); });
  Each([](RuntimeSystem& system) { system.DispatchPointerEvents(); });

  // The scene may change only at the end of the frame, so one reference serves the whole frame.
  Scene& scene = SceneManager::GetActiveScene();

  const float step = Time::FixedDeltaTime();
  _fixedAccumulator += Time::DeltaTime();
  // Every Start of the frame comes before its first FixedUpdate or Update.
  scene.RunStart();
  Time::SetInFixedStep(true);
  // A hair of tolerance: sixty frames of 1/60 s must make exactly fifty 0.02 s steps.
  while (_fixedAccumulator >= step - 1e-6) {
    _fixedAccumulator -= step;
    scene.RunFixedUpdate();
    Each([step](RuntimeSystem& system) { system.FixedStep(step); });
  }
  Time::SetInFixedStep(false);

  scene.RunUpdate();
  Each([](RuntimeSystem& system) { system.AdvanceTimers(); });
  scene.RunLateUpdate();
  scene.FlushDestroyed();
  SceneManager::ProcessPendingLoad();
  Each([](RuntimeSystem& system) { system.Present(); });
  _inTick = false;
  std::erase(_systems, nullptr);
}

}  // namespace engine

/*
 * Component accessors that forward to the owning game object, and the switch that turns a
 * behaviour on or off. SetEnabled records the flag first, then has the scene carry out the change.
 */
#include "engine/core/component.h"

#include <typeinfo>

#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

Transform& Component::transform() const {
  return _gameObject->transform();
}

Scene& Component::scene() const {
  return _gameObject->scene();
}

const std::string& Component::Name() const {
  return _gameObject->Name();
}

void Component::SetName(std::string name) {
  _gameObject->SetName(std::move(name));
}

bool Component::CompareTag(std::string_view tag) const {
  return _gameObject->CompareTag(tag);
}

void Behaviour::SetEnabled(bool enabled) {
  // Setting the current value again must not repeat the enable or disable steps.
  if (_enabled == enabled) return;
  _enabled = enabled;
  Scene& owner = scene();
  if (!enabled) {
    // At once even while something builds: a running behaviour must stop now.
    owner.Disable(*this);
    return;
  }
  if (owner.Building()) {
    owner.HoldBack(*this);
    return;
  }
  // Under an inactive hierarchy only the flag changes; no step runs now.
  if (!gameObject().ActiveInHierarchy()) return;
  // Wake goes before Enable because Awake has to precede the first OnEnable.
  owner.Wake(*this);
  owner.Enable(*this);
}

void LogBehaviourException(const Behaviour& behaviour, const char* step, const char* what) {
  Debug::LogError(std::string("Exception in ") + step + " of " + behaviour.Name() + ": " + what);
}

}  // namespace engine

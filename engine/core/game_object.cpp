/*
 * Owns an object's components, tracks whether it is active in its hierarchy, and dispatches
 * messages by name. The transform is created with the object and stays first in the component
 * list, which the destructor empties from the back. Activity changes are worked out for the whole
 * subtree before the scene is told.
 */
#include "engine/core/game_object.h"

#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : Object(std::move(name)), _scene(&scene) {
  auto transform = std::unique_ptr<Transform>(new Transform());
  _transform = transform.get();
  _transform->_gameObject = this;
  _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Last added first and the transform last, so a component's destructor still reaches it.
  while (!_components.empty()) _components.pop_back();
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  component->_gameObject = this;
  Component& attached = *component;
  _components.push_back(std::move(component));
  // Registered last, when the component already has its owner and its place in the list.
  if (auto* behaviour = dynamic_cast<Behaviour*>(&attached)) _scene->Register(*behaviour);
  return attached;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  // Read before the refresh overwrites it, as the comparison afterwards needs the old state.
  const bool wasActive = _activeInHierarchy;
  _activeSelf = active;
  HierarchyActivityChanged(wasActive);
}

void GameObject::RefreshActivity() {
  const Transform* parent = _transform->Parent();
  // An object whose own flag is true still counts as inactive under an inactive parent.
  _activeInHierarchy = _activeSelf && (!parent || parent->gameObject()._activeInHierarchy);
  // Children come after this object's own value is set, because they read it.
  for (const Transform* child : _transform->Children()) child->gameObject().RefreshActivity();
}

void GameObject::HierarchyActivityChanged(bool wasActive) {
  RefreshActivity();
  // Switching an object under an inactive parent changes its own flag but not its effective state,
  // so the scene hears nothing.
  if (wasActive == _activeInHierarchy) return;
  if (_activeInHierarchy) {
    _scene->Activate(*this);
  } else {
    _scene->Deactivate(*this);
  }
}

void GameObject::SendMessage(std::string_view name) {
  bool received = false;
  // Index loop: an operation may add components to this object.
  for (std::size_t i = 0; i < _components.size(); ++i) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(_components[i].get())) {
      // Guarded one by one, so an exception in one behaviour doesn't keep the message from the
      // rest.
      CallGuarded(*behaviour, "SendMessage", [&] {
        // Dispatch goes on after a match: every behaviour is asked, and one that answers is enough
        // to avoid the error.
        if (behaviour->ReceiveMessage(name)) received = true;
      });
    }
  }
  if (!received) {
    Debug::LogError("SendMessage " + std::string(name) + " has no receiver! (object \"" + Name() +
                    "\")");
  }
}

}  // namespace engine

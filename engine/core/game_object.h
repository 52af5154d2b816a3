#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

// A scene object: a name, a tag, an active flag, a transform and its components. Created by a
// Scene (CreateGameObject) or by Instantiate, owned by that scene.
class GameObject final : public Object {
 public:
  Transform& transform() const { return *_transform; }
  Scene& scene() const { return *_scene; }

  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  // Creates the component; on an active object of a running scene its Awake and OnEnable run
  // before this returns.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object first, then its children depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
  ~GameObject() override;

  // Calls the operation of that name on this object's behaviours, synchronously and without
  // arguments. A name that no behaviour answers is logged as an error and does nothing else.
  void SendMessage(std::string_view name);

 private:
  friend class Scene;
  friend class Transform;
  GameObject(Scene& scene, std::string name);

  Component& Attach(std::unique_ptr<Component> component);
  // Recomputes the cached activity of this subtree after a parent or flag change.
  void HierarchyActivityChanged(bool wasActive);
  void RefreshActivity();

  Scene* _scene;
  Transform* _transform = nullptr;
  std::string _tag = "Untagged";
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  std::vector<std::unique_ptr<Component>> _components;
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
  static_assert(!std::is_same_v<T, Transform>, "every object already has its transform");
  return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& component : _components) {
    if (auto* found = dynamic_cast<T*>(component.get())) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& component : _components) {
    if (auto* c = dynamic_cast<T*>(component.get())) found.push_back(c);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (const Transform* child : _transform->Children()) {
    if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !_activeInHierarchy) return found;
  for (T* c : GetComponents<T>()) found.push_back(c);
  for (const Transform* child : _transform->Children()) {
    for (T* c : child->gameObject().GetComponentsInChildren<T>(includeInactive)) found.push_back(c);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = _transform; t; t = t->Parent()) {
    if (T* found = t->gameObject().GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine

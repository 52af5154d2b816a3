#pragma once

#include <string>
#include <string_view>

#include "engine/core/object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

// Anything attached to a game object. Components are created only through
// GameObject::AddComponent and never move to another object.
class Component : public Object {
 public:
  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  Scene& scene() const;

  const std::string& Name() const override;
  void SetName(std::string name) override;
  bool CompareTag(std::string_view tag) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;

 protected:
  Component() = default;

 private:
  friend class GameObject;
  GameObject* _gameObject = nullptr;
};

}  // namespace engine

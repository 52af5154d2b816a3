#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Behaviour;
class Scene;

// Per-scene state of an engine subsystem (the physics world, the UI event system...), created on
// first use and destroyed with the scene, after every object of the scene.
class SceneService {
 public:
  virtual ~SceneService() = default;
};

// A named builder of an object tree: Instantiate runs it on a fresh root object.
struct Prefab {
  std::string name;
  std::function<void(GameObject& root)> build;
};

// A scene owns its game objects in creation order. While a scene is being built (by its scene
// builder, or while a prefab builds) no lifecycle step runs; once built, every active object is
// awoken, and objects created later wake as they are made.
class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return _name; }
  int BuildIndex() const { return _buildIndex; }
  bool IsLoaded() const { return _awake; }

  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  GameObject& Instantiate(const Prefab& prefab, Vector3 position = Vector3::Zero(),
                          Quaternion rotation = Quaternion::Identity(),
                          Transform* parent = nullptr);

  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
  std::vector<GameObject*> RootObjects() const;
  // The first active object of that name, in creation order.
  GameObject* Find(std::string_view name) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;

  // The first component of that type on an active object, in creation order.
  template <class T>
  T* FindFirstObjectByType() const;
  template <class T>
  std::vector<T*> FindObjectsByType() const;

  template <class T>
  T& Service();
  template <class T>
  T* FindService() const;

  // Runs the lifecycle steps of everything built so far; called once the builder has finished.
  void Awaken();

  // Frame steps, driven by the runtime in this order (see Behaviour for the rules).
  void RunStart();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  // Carries out the destroys asked for in this frame: every tree is torn down, then all are freed.
  void FlushDestroyed();

  // Destroys every object now, as unloading does.
  void Unload();

 private:
  friend class GameObject;
  friend class Behaviour;
  friend void Destroy(Object& object);

  void Register(Behaviour& behaviour);
  // While a prefab builds in a running scene, what it does outside the new tree (a second root,
  // a component on an existing object, an activation) is held back until the build ends.
  void HoldBack(Object& object);
  void WakeHeldBack();
  void Activate(GameObject& object);
  void Deactivate(GameObject& object);
  void Wake(Behaviour& behaviour);
  void Enable(Behaviour& behaviour);
  void Disable(Behaviour& behaviour);
  void RequestDestroy(Object& object);
  // The first phase of a destroy: OnDisable and OnDestroy, nothing freed yet.
  void TearDown(GameObject& root);
  void TearDown(Component& component);
  // The second phase: notices and freeing of everything torn down.
  void FreeTornDown();
  void Forget(Component& component);
  void CompactSteps();
  bool Building() const { return !_awake || _buildDepth > 0 || _unloading; }

  void RunStep(void (Behaviour::*step)(), const char* name);

  std::string _name;
  int _buildIndex;
  bool _awake = false;
  int _buildDepth = 0;
  bool _unloading = false;  // nothing made while the scene is torn down wakes
  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<Behaviour*> _behaviours;  // creation order; null where one was destroyed
  bool _stepsHaveGaps = false;
  std::uint64_t _startPasses = 0;
  bool _startsPending = false;  // some behaviour may be waiting for its Start
  std::vector<Object*> _destroyQueue;
  bool _flushing = false;
  std::vector<GameObject*> _tornDown;           // whole objects, in teardown order
  std::vector<Component*> _tornDownComponents;  // components destroyed on their own
  std::vector<Object*> _heldBack;               // behaviours and game objects, see HoldBack
  std::unordered_map<std::type_index, std::unique_ptr<SceneService>> _services;
};

template <class T>
T* Scene::FindFirstObjectByType() const {
  for (const auto& object : _objects) {
    if (!object->ActiveInHierarchy() || object->IsDestroyRequested()) continue;
    if (T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsByType() const {
  std::vector<T*> found;
  for (const auto& object : _objects) {
    if (!object->ActiveInHierarchy() || object->IsDestroyRequested()) continue;
    for (T* c : object->GetComponents<T>()) found.push_back(c);
  }
  return found;
}

template <class T>
T& Scene::Service() {
  static_assert(std::is_base_of_v<SceneService, T>);
  auto& slot = _services[std::type_index(typeid(T))];
  if (!slot) slot = std::make_unique<T>(*this);
  return static_cast<T&>(*slot);
}

template <class T>
T* Scene::FindService() const {
  const auto it = _services.find(std::type_index(typeid(T)));
  return it == _services.end() ? nullptr : static_cast<T*>(it->second.get());
}

}  // namespace engine

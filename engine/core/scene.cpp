#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/debug.h"

namespace engine {
namespace {

// Children before their parent, so a subtree is torn down from the leaves.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
  for (Transform* child : object.transform().Children()) CollectSubtree(child->gameObject(), out);
  out.push_back(&object);
}

}  // namespace

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() {
  Unload();
  _services.clear();
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
  _objects.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
  GameObject& object = *_objects.back();
  if (parent) object.transform().SetParent(parent, false);
  return object;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation,
                               Transform* parent) {
  ++_buildDepth;
  GameObject& root = CreateGameObject(prefab.name + "(Clone)");
  try {
    if (prefab.build) prefab.build(root);
  } catch (...) {
    --_buildDepth;
    throw;
  }
  root.transform().SetParent(parent, false);
  root.transform().SetPositionAndRotation(position, rotation);
  --_buildDepth;
  if (!Building() && root.ActiveInHierarchy()) Activate(root);
  return root;
}

std::vector<GameObject*> Scene::RootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& object : _objects) {
    if (!object->transform().Parent()) roots.push_back(object.get());
  }
  return roots;
}

GameObject* Scene::Find(std::string_view name) const {
  for (const auto& object : _objects) {
    if (object->ActiveInHierarchy() && object->Name() == name) return object.get();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& object : _objects) {
    if (object->ActiveInHierarchy() && object->CompareTag(tag)) found.push_back(object.get());
  }
  return found;
}

void Scene::Awaken() {
  if (_awake) return;
  _awake = true;
  // Index loop: Awake may create objects, which then wake as they are made.
  for (std::size_t i = 0; i < _objects.size(); ++i) {
    GameObject& object = *_objects[i];
    if (!object.ActiveInHierarchy()) continue;
    for (std::size_t c = 0; c < object._components.size(); ++c) {
      if (auto* behaviour = dynamic_cast<Behaviour*>(object._components[c].get())) {
        Wake(*behaviour);
        Enable(*behaviour);
      }
    }
  }
}

void Scene::Register(Behaviour& behaviour) {
  _behaviours.push_back(&behaviour);
  if (Building() || !behaviour.gameObject().ActiveInHierarchy()) return;
  Wake(behaviour);
  Enable(behaviour);
}

void Scene::Activate(GameObject& object) {
  if (Building() || !object.ActiveInHierarchy()) return;
  for (std::size_t c = 0; c < object._components.size(); ++c) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(object._components[c].get())) {
      Wake(*behaviour);
      Enable(*behaviour);
    }
  }
  for (std::size_t i = 0; i < object.transform().ChildCount(); ++i) {
    GameObject& child = object.transform().GetChild(i).gameObject();
    if (child.ActiveInHierarchy()) Activate(child);
  }
}

void Scene::Deactivate(GameObject& object) {
  for (std::size_t c = 0; c < object._components.size(); ++c) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(object._components[c].get())) {
      Disable(*behaviour);
    }
  }
  for (std::size_t i = 0; i < object.transform().ChildCount(); ++i) {
    Deactivate(object.transform().GetChild(i).gameObject());
  }
}

void Scene::Wake(Behaviour& behaviour) {
  if (behaviour._awoken || behaviour.IsDestroyRequested()) return;
  behaviour._awoken = true;
  CallGuarded(behaviour, "Awake", [&] { behaviour.Awake(); });
}

void Scene::Enable(Behaviour& behaviour) {
  // Awake may have switched the behaviour or its object off again.
  if (!behaviour._awoken || behaviour._enableCalled || !behaviour._enabled ||
      !behaviour.gameObject().ActiveInHierarchy() || behaviour.IsDestroyRequested()) {
    return;
  }
  behaviour._enableCalled = true;
  CallGuarded(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
}

void Scene::Disable(Behaviour& behaviour) {
  if (!behaviour._enableCalled) return;
  behaviour._enableCalled = false;
  CallGuarded(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
}

void Scene::EnsureStarted(Behaviour& behaviour) {
  if (behaviour._started) return;
  behaviour._started = true;
  CallGuarded(behaviour, "Start", [&] { behaviour.Start(); });
}

void Scene::RunStep(void (Behaviour::*step)(), const char* name, bool startsBehaviours) {
  // Behaviours added during this pass get their first call in the next frame.
  const std::size_t count = _behaviours.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = _behaviours[i];
    if (!behaviour || !behaviour->_enableCalled) continue;
    // LateUpdate never comes before a behaviour's first Update.
    if (!startsBehaviours && !behaviour->_started) continue;
    EnsureStarted(*behaviour);
    // Start may have disabled it.
    if (!behaviour->_enableCalled) continue;
    CallGuarded(*behaviour, name, [&] { (behaviour->*step)(); });
  }
}

void Scene::RunFixedUpdate() {
  RunStep(&Behaviour::FixedUpdate, "FixedUpdate", true);
}

void Scene::RunUpdate() {
  RunStep(&Behaviour::Update, "Update", true);
}

void Scene::RunLateUpdate() {
  RunStep(&Behaviour::LateUpdate, "LateUpdate", false);
}

void Scene::RequestDestroy(Object& object) {
  if (object._destroyRequested) return;
  if (dynamic_cast<Transform*>(&object)) {
    Debug::LogError("Destroying a Transform is not allowed; destroy its game object instead.");
    return;
  }
  object._destroyRequested = true;
  _destroyQueue.push_back(&object);
}

void Scene::FlushDestroyed() {
  // One at a time from the front: destroying an object takes its queued components and children
  // out of the queue, and OnDestroy may queue more.
  while (!_destroyQueue.empty()) {
    Object* object = _destroyQueue.front();
    _destroyQueue.erase(_destroyQueue.begin());
    if (auto* go = dynamic_cast<GameObject*>(object)) {
      DestroyNow(*go);
    } else {
      DestroyNow(*static_cast<Component*>(object));
    }
  }
  std::erase(_behaviours, nullptr);
}

void Scene::Forget(Component& component) {
  std::erase(_destroyQueue, static_cast<Object*>(&component));
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    std::replace(_behaviours.begin(), _behaviours.end(), behaviour,
                 static_cast<Behaviour*>(nullptr));
  }
  Object::Destroyed().Invoke(component);
}

void Scene::DestroyNow(Component& component) {
  GameObject& owner = component.gameObject();
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    Disable(*behaviour);
    if (behaviour->_awoken) CallGuarded(*behaviour, "OnDestroy", [&] { behaviour->OnDestroy(); });
  }
  Forget(component);
  std::erase_if(owner._components, [&](const auto& c) { return c.get() == &component; });
}

void Scene::DestroyNow(GameObject& object) {
  std::vector<GameObject*> subtree;
  CollectSubtree(object, subtree);
  for (GameObject* go : subtree) go->_destroyRequested = true;
  for (GameObject* go : subtree) {
    for (const auto& c : go->_components) {
      if (auto* behaviour = dynamic_cast<Behaviour*>(c.get())) Disable(*behaviour);
    }
  }
  for (GameObject* go : subtree) {
    for (const auto& c : go->_components) {
      auto* behaviour = dynamic_cast<Behaviour*>(c.get());
      if (behaviour && behaviour->_awoken) {
        CallGuarded(*behaviour, "OnDestroy", [&] { behaviour->OnDestroy(); });
      }
    }
  }
  object.transform().DetachFromParent();
  for (GameObject* go : subtree) {
    // Components last-added first, the transform last.
    for (auto it = go->_components.rbegin(); it != go->_components.rend(); ++it) Forget(**it);
    std::erase(_destroyQueue, static_cast<Object*>(go));
    Object::Destroyed().Invoke(*go);
  }
  std::erase_if(_objects, [&](const std::unique_ptr<GameObject>& o) {
    return std::find(subtree.begin(), subtree.end(), o.get()) != subtree.end();
  });
}

void Scene::Unload() {
  for (const auto& object : _objects) {
    if (!object->transform().Parent()) RequestDestroy(*object);
  }
  FlushDestroyed();
  _destroyQueue.clear();
}

}  // namespace engine

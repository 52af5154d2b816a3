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

bool Contains(const std::vector<GameObject*>& objects, const GameObject* object) {
  return std::find(objects.begin(), objects.end(), object) != objects.end();
}

std::size_t Depth(const GameObject& object) {
  std::size_t depth = 0;
  for (const Transform* t = object.transform().Parent(); t; t = t->Parent()) ++depth;
  return depth;
}

// The behaviour, its object or one of the object's parents waits for the end-of-frame destroy:
// such a behaviour wakes no further.
bool DestroyPending(const Behaviour& behaviour) {
  if (behaviour.IsDestroyRequested()) return true;
  for (const Transform* t = &behaviour.transform(); t; t = t->Parent()) {
    if (t->gameObject().IsDestroyRequested()) return true;
  }
  return false;
}

// Index loops throughout: a step may add components to the objects it runs on.
template <class F>
void ForEachBehaviour(const std::vector<GameObject*>& objects, F&& visit) {
  for (GameObject* go : objects) {
    for (std::size_t c = 0; c < go->Components().size(); ++c) {
      if (auto* behaviour = dynamic_cast<Behaviour*>(go->Components()[c].get())) visit(*behaviour);
    }
  }
}

constexpr int kMaxUnloadPasses = 16;

}  // namespace

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() {
  Unload();
  // Anything still left is freed before the services its components may use.
  _objects.clear();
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
    root.transform().SetParent(parent, false);
    root.transform().SetPositionAndRotation(position, rotation);
  } catch (...) {
    --_buildDepth;
    // No step of the half-built tree has run; it must not linger in the scene.
    DestroyNow(root);
    if (!Building()) WakeHeldBack();
    throw;
  }
  --_buildDepth;
  if (!Building()) {
    if (root.ActiveInHierarchy()) Activate(root);
    WakeHeldBack();
  }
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
    // Checked for each component: an Awake may switch its own object off.
    for (std::size_t c = 0; c < object._components.size() && object.ActiveInHierarchy(); ++c) {
      if (auto* behaviour = dynamic_cast<Behaviour*>(object._components[c].get())) {
        Wake(*behaviour);
        Enable(*behaviour);
      }
    }
  }
}

void Scene::Register(Behaviour& behaviour) {
  _behaviours.push_back(&behaviour);
  if (Building()) {
    HoldBack(behaviour);
    return;
  }
  if (!behaviour.gameObject().ActiveInHierarchy()) return;
  Wake(behaviour);
  Enable(behaviour);
}

void Scene::HoldBack(Object& object) {
  if (_awake && _buildDepth > 0 && !_unloading) _heldBack.push_back(&object);
}

void Scene::WakeHeldBack() {
  // Swapped out first: a step run here may instantiate, which wakes its own held-back list.
  std::vector<Object*> heldBack;
  heldBack.swap(_heldBack);
  for (Object* object : heldBack) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(object)) {
      if (!behaviour->gameObject().ActiveInHierarchy()) continue;
      Wake(*behaviour);
      Enable(*behaviour);
    } else {
      Activate(*static_cast<GameObject*>(object));
    }
  }
}

void Scene::Activate(GameObject& object) {
  if (Building()) {
    HoldBack(object);
    return;
  }
  if (!object.ActiveInHierarchy()) return;
  // Checked for each component: an Awake may switch its own object off.
  for (std::size_t c = 0; c < object._components.size() && object.ActiveInHierarchy(); ++c) {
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
  if (behaviour._awoken || DestroyPending(behaviour)) return;
  behaviour._awoken = true;
  CallGuarded(behaviour, "Awake", [&] { behaviour.Awake(); });
}

void Scene::Enable(Behaviour& behaviour) {
  // Awake may have switched the behaviour or its object off again.
  if (!behaviour._awoken || behaviour._enableCalled || !behaviour._enabled ||
      !behaviour.gameObject().ActiveInHierarchy() || DestroyPending(behaviour)) {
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
  std::erase(_heldBack, static_cast<Object*>(&component));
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
  // The steps run here may hang more objects under the dying tree (an OnDestroy that makes a
  // child or adopts another object); they go with it, so collect until nothing new turns up.
  std::vector<GameObject*> tornDown;
  std::vector<GameObject*> subtree;
  for (;;) {
    subtree.clear();
    CollectSubtree(object, subtree);
    std::vector<GameObject*> fresh;
    for (GameObject* go : subtree) {
      if (!Contains(tornDown, go)) fresh.push_back(go);
    }
    if (fresh.empty()) break;
    for (GameObject* go : fresh) go->_destroyRequested = true;
    ForEachBehaviour(fresh, [&](Behaviour& behaviour) { Disable(behaviour); });
    ForEachBehaviour(fresh, [&](Behaviour& behaviour) {
      if (behaviour._awoken) CallGuarded(behaviour, "OnDestroy", [&] { behaviour.OnDestroy(); });
    });
    tornDown.insert(tornDown.end(), fresh.begin(), fresh.end());
  }

  // Cut every link to objects that stay (a step may have moved a dying object out of the tree),
  // then notify and free the deepest first, so no object outlives the parent it points at.
  for (GameObject* go : tornDown) {
    Transform& t = go->transform();
    if (t.Parent() && !Contains(tornDown, &t.Parent()->gameObject())) t.DetachFromParent();
    for (std::size_t i = t.ChildCount(); i-- > 0;) {
      Transform& child = t.GetChild(i);
      if (!Contains(tornDown, &child.gameObject())) child.DetachFromParent();
    }
  }
  std::vector<std::pair<std::size_t, GameObject*>> byDepth;
  for (GameObject* go : tornDown) byDepth.emplace_back(Depth(*go), go);
  std::stable_sort(byDepth.begin(), byDepth.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });

  // Marked first, so a notice handler asking to destroy one of them again is ignored.
  for (GameObject* go : tornDown) {
    for (const auto& c : go->_components) c->_destroyRequested = true;
  }
  for (const auto& [depth, go] : byDepth) {
    // Components last-added first, the transform last.
    for (std::size_t i = go->_components.size(); i-- > 0;) {
      if (i < go->_components.size()) Forget(*go->_components[i]);
    }
    std::erase(_destroyQueue, static_cast<Object*>(go));
    std::erase(_heldBack, static_cast<Object*>(go));
    Object::Destroyed().Invoke(*go);
  }

  const auto kept = std::stable_partition(
      _objects.begin(), _objects.end(),
      [&](const std::unique_ptr<GameObject>& o) { return !Contains(tornDown, o.get()); });
  std::vector<std::unique_ptr<GameObject>> freed(std::make_move_iterator(kept),
                                                 std::make_move_iterator(_objects.end()));
  _objects.erase(kept, _objects.end());
  for (const auto& [depth, go] : byDepth) {
    for (auto& owned : freed) {
      if (owned.get() == go) owned.reset();
    }
  }
}

void Scene::Unload() {
  // Objects made while the scene is torn down (by an OnDestroy) do not wake; the next pass takes
  // them.
  _unloading = true;
  for (int pass = 0; !_objects.empty(); ++pass) {
    if (pass == kMaxUnloadPasses) {
      Debug::LogError("Scene " + _name + ": objects keep being made while it unloads.");
      break;
    }
    for (const auto& object : _objects) {
      if (!object->transform().Parent()) RequestDestroy(*object);
    }
    FlushDestroyed();
  }
  _destroyQueue.clear();
  _heldBack.clear();
  _unloading = false;
}

}  // namespace engine

#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/behaviour.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"

namespace engine {
namespace {

// Children before their parent, so a subtree is torn down from the leaves.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
  for (Transform* child : object.transform().Children()) CollectSubtree(child->gameObject(), out);
  out.push_back(&object);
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
    // No step of the half-built tree has run; it must not linger in the scene. Inside a destroy
    // flush it goes with the flush's other trees, which may still point into it.
    TearDown(root);
    if (!_flushing) FreeTornDown();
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
  behaviour._stepSlot = _behaviours.size();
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
  if (!behaviour._started) {
    behaviour._enabledAt = _startPasses;
    _startsPending = true;
  }
  CallGuarded(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
}

void Scene::Disable(Behaviour& behaviour) {
  if (!behaviour._enableCalled) return;
  behaviour._enableCalled = false;
  CallGuarded(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
}

void Scene::RunStart() {
  ++_startPasses;
  if (!_startsPending) return;
  _startsPending = false;
  // Behaviours added during this pass are not eligible before the next one, like those enabled
  // during it (an Enable sets the flag again for them).
  const std::size_t count = _behaviours.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = _behaviours[i];
    if (!behaviour || !behaviour->_enableCalled || behaviour->_started) continue;
    if (behaviour->_enabledAt >= _startPasses) {
      _startsPending = true;
      continue;
    }
    behaviour->_started = true;
    CallGuarded(*behaviour, "Start", [&] { behaviour->Start(); });
  }
}

void Scene::RunStep(void (Behaviour::*step)(), const char* name) {
  // Behaviours added during this pass get their first call in the next frame; only started ones
  // are called, so one enabled during the frame waits for the next Start pass.
  const std::size_t count = _behaviours.size();
  const bool paused = Time::IsPaused();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = _behaviours[i];
    if (!behaviour || !behaviour->_enableCalled || !behaviour->_started) continue;
    if (paused && !behaviour->RunsWhilePaused()) continue;
    CallGuarded(*behaviour, name, [&] { (behaviour->*step)(); });
  }
}

void Scene::RunFixedUpdate() {
  RunStep(&Behaviour::FixedUpdate, "FixedUpdate");
}

void Scene::RunUpdate() {
  RunStep(&Behaviour::Update, "Update");
}

void Scene::RunLateUpdate() {
  RunStep(&Behaviour::LateUpdate, "LateUpdate");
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
  if (_flushing) return;
  _flushing = true;
  for (;;) {
    // Index loop: a step run here may ask for more destroys, which join this flush.
    for (std::size_t i = 0; i < _destroyQueue.size(); ++i) {
      Object* object = _destroyQueue[i];
      if (auto* go = dynamic_cast<GameObject*>(object)) {
        TearDown(*go);
      } else {
        TearDown(*static_cast<Component*>(object));
      }
    }
    _destroyQueue.clear();
    // A step may have hung a live object under a tree torn down before it: it goes too.
    std::vector<GameObject*> adopted;
    for (GameObject* go : _tornDown) {
      for (Transform* child : go->transform().Children()) {
        if (!child->gameObject()._tornDown) adopted.push_back(&child->gameObject());
      }
    }
    if (adopted.empty()) break;
    for (GameObject* go : adopted) TearDown(*go);
  }
  FreeTornDown();
  _flushing = false;
  CompactSteps();
}

void Scene::TearDown(GameObject& root) {
  if (root._tornDown) return;
  // The steps run here may hang more objects under the dying tree (an OnDestroy that makes a
  // child or adopts another object); they go with it, so collect until nothing new turns up.
  std::vector<GameObject*> subtree;
  std::vector<GameObject*> fresh;
  for (;;) {
    subtree.clear();
    CollectSubtree(root, subtree);
    fresh.clear();
    for (GameObject* go : subtree) {
      if (!go->_tornDown) fresh.push_back(go);
    }
    if (fresh.empty()) break;
    for (GameObject* go : fresh) {
      go->_destroyRequested = true;
      go->_tornDown = true;
      _tornDown.push_back(go);
    }
    // A component destroyed on its own earlier in this flush has had its steps.
    ForEachBehaviour(fresh, [&](Behaviour& behaviour) {
      if (!behaviour._tornDown) Disable(behaviour);
    });
    ForEachBehaviour(fresh, [&](Behaviour& behaviour) {
      if (behaviour._awoken && !behaviour._tornDown) {
        behaviour._tornDown = true;
        CallGuarded(behaviour, "OnDestroy", [&] { behaviour.OnDestroy(); });
      }
    });
  }
}

void Scene::TearDown(Component& component) {
  if (component._tornDown || component.gameObject()._tornDown) return;
  component._tornDown = true;
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    Disable(*behaviour);
    if (behaviour->_awoken) CallGuarded(*behaviour, "OnDestroy", [&] { behaviour->OnDestroy(); });
  }
  _tornDownComponents.push_back(&component);
}

void Scene::Forget(Component& component) {
  if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
    if (behaviour->_stepSlot < _behaviours.size() &&
        _behaviours[behaviour->_stepSlot] == behaviour) {
      _behaviours[behaviour->_stepSlot] = nullptr;
      _stepsHaveGaps = true;
    }
  }
  Object::Destroyed().Invoke(component);
}

void Scene::CompactSteps() {
  if (!_stepsHaveGaps) return;
  _stepsHaveGaps = false;
  std::erase(_behaviours, nullptr);
  for (std::size_t i = 0; i < _behaviours.size(); ++i) _behaviours[i]->_stepSlot = i;
}

void Scene::FreeTornDown() {
  if (_tornDown.empty() && _tornDownComponents.empty()) return;
  const auto freed = [](const Object* object) {
    if (object->_tornDown) return true;
    const auto* component = dynamic_cast<const Component*>(object);
    return component && component->gameObject()._tornDown;
  };

  // Cut every link to objects that stay (a step may have moved a dying object out of its tree):
  // one sweep over each surviving parent's children.
  std::vector<Transform*> keptParents;
  for (GameObject* go : _tornDown) {
    Transform& t = go->transform();
    if (t._parent && !t._parent->gameObject()._tornDown) {
      keptParents.push_back(t._parent);
      t._parent = nullptr;
    }
  }
  std::sort(keptParents.begin(), keptParents.end());
  keptParents.erase(std::unique(keptParents.begin(), keptParents.end()), keptParents.end());
  for (Transform* parent : keptParents) {
    std::erase_if(parent->_children, [](const Transform* c) { return c->gameObject()._tornDown; });
  }

  // Out of the scene in one sweep, then ordered deepest first (creation order among equals), so
  // no object is freed before the children that point at it.
  std::vector<std::unique_ptr<GameObject>> dying;
  dying.reserve(_tornDown.size());
  std::erase_if(_objects, [&](std::unique_ptr<GameObject>& object) {
    if (!object->_tornDown) return false;
    dying.push_back(std::move(object));
    return true;
  });
  std::vector<std::pair<std::size_t, std::unique_ptr<GameObject>>> byDepth;
  byDepth.reserve(dying.size());
  for (auto& go : dying) {
    const std::size_t depth = Depth(*go);
    byDepth.emplace_back(depth, std::move(go));
  }
  std::stable_sort(byDepth.begin(), byDepth.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });

  if (!_destroyQueue.empty()) std::erase_if(_destroyQueue, freed);
  if (!_heldBack.empty()) std::erase_if(_heldBack, freed);

  // Marked first, so a notice handler asking to destroy one of them again is ignored.
  for (const auto& [depth, go] : byDepth) {
    for (const auto& c : go->_components) c->_destroyRequested = true;
  }
  std::vector<Component*> components;
  components.swap(_tornDownComponents);
  _tornDown.clear();
  for (Component* component : components) {
    if (component->gameObject()._tornDown) continue;  // goes with its object
    Forget(*component);
  }
  for (const auto& [depth, go] : byDepth) {
    // Components last-added first, the transform last.
    for (std::size_t i = go->_components.size(); i-- > 0;) {
      if (i < go->_components.size()) Forget(*go->_components[i]);
    }
    Object::Destroyed().Invoke(*go);
  }

  for (Component* component : components) {
    GameObject& owner = component->gameObject();
    if (owner._tornDown) continue;
    std::erase_if(owner._components, [&](const auto& c) { return c.get() == component; });
  }
  for (auto& [depth, go] : byDepth) go.reset();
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

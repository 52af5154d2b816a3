#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "tests/engine/core/step_journal.h"
#include "tests/support/engine_test.h"

namespace {

using core_testing::Journal;
using core_testing::Steps;
using engine::GameObject;
using testing_support::EngineTest;

class Noted : public engine::Behaviour {
 public:
  explicit Noted(std::string name) : label(std::move(name)) {}
  std::string label;
  void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
};

// What the bootstrap's observable, a slider or a joystick is to its listeners: it keeps them in
// a list of its own, so an unsubscribe after it was freed writes into freed memory.
class Publisher : public engine::Behaviour {
 public:
  std::vector<const void*> listeners;
  void Add(const void* listener) { listeners.push_back(listener); }
  void Remove(const void* listener) { std::erase(listeners, listener); }
};

enum class Via { kPointer, kRef };
enum class When { kOnDisable, kOnDestroy };

// Subscribes in OnEnable and unsubscribes in OnDisable or OnDestroy, reaching its publisher in
// another tree through a plain pointer or a Ref.
class Listener : public engine::Behaviour {
 public:
  Listener(Via via, When when, int* unsubscribed)
      : _via(via), _when(when), _unsubscribed(unsubscribed) {}
  Publisher* pointer = nullptr;
  engine::Ref<Publisher> ref;

  void OnEnable() override { Target().Add(this); }
  void OnDisable() override {
    if (_when == When::kOnDisable) Unsubscribe();
  }
  void OnDestroy() override {
    if (_when == When::kOnDestroy) Unsubscribe();
  }

 private:
  Publisher& Target() { return _via == Via::kRef ? *ref : *pointer; }
  void Unsubscribe() {
    Target().Remove(this);
    ++*_unsubscribed;
  }
  Via _via;
  When _when;
  int* _unsubscribed;
};

// How the two trees go: the scene is unloaded, or both roots are destroyed in one frame (the
// publisher's tree asked for first, or the listener's).
enum class Ending { kUnload, kDestroyPublisherFirst, kDestroyListenerFirst };

struct CrossTreeCase {
  const char* name;
  Via via;
  When when;
  Ending ending;
  // The publisher's tree is made first (and so, on unload, torn down first).
  bool publisherTreeFirst;
};

class CrossTree : public EngineTest, public ::testing::WithParamInterface<CrossTreeCase> {};

// Under AddressSanitizer an unsubscribe that reaches a freed publisher ends the test program.
TEST_P(CrossTree, UnsubscribesReachALivePublisher) {
  const CrossTreeCase& c = GetParam();
  int unsubscribed = 0;
  GameObject* publisherRoot = nullptr;
  GameObject* listenerRoot = nullptr;
  engine::SceneManager::AddToBuild("Room", [&](engine::Scene& s) {
    auto makePublisherTree = [&] {
      publisherRoot = &s.CreateGameObject("bootstrap");
      return &s.CreateGameObject("observable", &publisherRoot->transform())
                  .AddComponent<Publisher>();
    };
    auto makeListenerTree = [&](Publisher* publisher) {
      listenerRoot = &s.CreateGameObject("panel");
      auto& listener = s.CreateGameObject("tuner", &listenerRoot->transform())
                           .AddComponent<Listener>(c.via, c.when, &unsubscribed);
      listener.pointer = publisher;
      listener.ref = publisher;
    };
    if (c.publisherTreeFirst) {
      makeListenerTree(makePublisherTree());
    } else {
      // The listener's tree first: its publisher is set once made.
      makeListenerTree(nullptr);
      Publisher* publisher = makePublisherTree();
      auto* listener = listenerRoot->GetComponentInChildren<Listener>();
      listener->pointer = publisher;
      listener->ref = publisher;
    }
  });
  engine::SceneManager::AddToBuild("Empty", [](engine::Scene&) {});
  engine::SceneManager::LoadSceneNow(0);
  Tick();
  auto* publisher = publisherRoot->GetComponentInChildren<Publisher>();
  ASSERT_EQ(publisher->listeners.size(), 1u);

  switch (c.ending) {
    case Ending::kUnload:
      engine::SceneManager::LoadScene("Empty");
      break;
    case Ending::kDestroyPublisherFirst:
      engine::Destroy(*publisherRoot);
      engine::Destroy(*listenerRoot);
      break;
    case Ending::kDestroyListenerFirst:
      engine::Destroy(*listenerRoot);
      engine::Destroy(*publisherRoot);
      break;
  }
  Tick();
  EXPECT_EQ(unsubscribed, 1);
  EXPECT_EQ(log.Messages(engine::LogType::kError), Steps{});
  EXPECT_TRUE(ActiveScene().RootObjects().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, CrossTree,
    ::testing::Values(
        CrossTreeCase{"UnloadPointerOnDisable", Via::kPointer, When::kOnDisable, Ending::kUnload,
                      true},
        CrossTreeCase{"UnloadPointerOnDestroy", Via::kPointer, When::kOnDestroy, Ending::kUnload,
                      true},
        CrossTreeCase{"UnloadRefOnDisable", Via::kRef, When::kOnDisable, Ending::kUnload, true},
        CrossTreeCase{"UnloadRefOnDestroy", Via::kRef, When::kOnDestroy, Ending::kUnload, true},
        CrossTreeCase{"UnloadListenerTreeFirst", Via::kPointer, When::kOnDestroy, Ending::kUnload,
                      false},
        CrossTreeCase{"DestroyPublisherFirstPointer", Via::kPointer, When::kOnDisable,
                      Ending::kDestroyPublisherFirst, true},
        CrossTreeCase{"DestroyPublisherFirstRef", Via::kRef, When::kOnDestroy,
                      Ending::kDestroyPublisherFirst, true},
        CrossTreeCase{"DestroyListenerFirstPointer", Via::kPointer, When::kOnDestroy,
                      Ending::kDestroyListenerFirst, true},
        CrossTreeCase{"DestroyListenerFirstRef", Via::kRef, When::kOnDisable,
                      Ending::kDestroyListenerFirst, true}),
    [](const auto& info) { return std::string(info.param.name); });

class Teardown : public EngineTest {
 protected:
  Teardown() {
    Journal().clear();
    engine::Object::Destroyed().Subscribe(_noteFreed);
  }
  ~Teardown() override { engine::Object::Destroyed().Unsubscribe(_noteFreed); }
  Steps Take() {
    Steps taken;
    taken.swap(Journal());
    return taken;
  }

 private:
  engine::Event<const engine::Object&>::Callback _noteFreed = [](const engine::Object& o) {
    if (dynamic_cast<const GameObject*>(&o)) Journal().push_back("freed " + o.Name());
  };
};

// Two trees, a (with child a1, grandchild a2) and b; both go in one unload.
TEST_F(Teardown, UnloadRunsEveryStepBeforeFreeingAnything) {
  engine::SceneManager::AddToBuild("Room", [](engine::Scene& s) {
    GameObject& a = s.CreateGameObject("a");
    a.AddComponent<Noted>("a");
    GameObject& a1 = s.CreateGameObject("a1", &a.transform());
    a1.AddComponent<Noted>("a1");
    a1.AddComponent<Noted>("a1'");
    s.CreateGameObject("a2", &a1.transform()).AddComponent<Noted>("a2");
    s.CreateGameObject("b").AddComponent<Noted>("b");
  });
  engine::SceneManager::AddToBuild("Empty", [](engine::Scene&) {});
  engine::SceneManager::LoadSceneNow(0);
  Tick();
  Take();
  engine::SceneManager::LoadScene("Empty");
  Tick();
  EXPECT_EQ(Take(),
            (Steps{"a2.OnDisable", "a1.OnDisable", "a1'.OnDisable", "a.OnDisable", "a2.OnDestroy",
                   "a1.OnDestroy", "a1'.OnDestroy", "a.OnDestroy", "b.OnDisable", "b.OnDestroy",
                   "freed a2", "freed a1", "freed a", "freed b"}));
}

TEST_F(Teardown, SeveralTreesDestroyedInOneFrameGoInTheOrderAskedFor) {
  GameObject& a = Create("a");
  a.AddComponent<Noted>("a");
  ActiveScene().CreateGameObject("a1", &a.transform()).AddComponent<Noted>("a1");
  GameObject& b = Create("b");
  b.AddComponent<Noted>("b");
  GameObject& c = Create("c");
  c.AddComponent<Noted>("c");
  Tick();
  engine::Destroy(c);
  engine::Destroy(a);
  Tick();
  EXPECT_EQ(Take(), (Steps{"c.OnDisable", "c.OnDestroy", "a1.OnDisable", "a.OnDisable",
                           "a1.OnDestroy", "a.OnDestroy", "freed a1", "freed a", "freed c"}));
  ASSERT_EQ(ActiveScene().Objects().size(), 1u);
  EXPECT_EQ(ActiveScene().Objects()[0].get(), &b);
}

// A live object hung under a tree that was already torn down in this flush (by a later tree's
// OnDestroy) goes with that tree instead of being left pointing at a freed parent.
TEST_F(Teardown, ALiveObjectAdoptedByATornDownTreeGoesWithIt) {
  class Adopter : public engine::Behaviour {
   public:
    engine::Transform* newParent = nullptr;
    GameObject* orphan = nullptr;
    void OnDestroy() override { orphan->transform().SetParent(newParent); }
  };
  GameObject& a = Create("a");
  GameObject& b = Create("b");
  GameObject& orphan = Create("orphan");
  orphan.AddComponent<Noted>("orphan");
  auto& adopter = b.AddComponent<Adopter>();
  adopter.newParent = &a.transform();
  adopter.orphan = &orphan;
  Tick();
  engine::Destroy(a);
  engine::Destroy(b);
  Tick();
  EXPECT_EQ(Take(),
            (Steps{"orphan.OnDisable", "orphan.OnDestroy", "freed orphan", "freed a", "freed b"}));
  EXPECT_TRUE(ActiveScene().Objects().empty());
}

// A component destroyed on its own while its object stays, in the same frame as a whole tree.
TEST_F(Teardown, ALoneComponentAndATreeInOneFrame) {
  GameObject& keeper = Create("keeper");
  auto& lone = keeper.AddComponent<Noted>("lone");
  keeper.AddComponent<Noted>("kept");
  GameObject& tree = Create("tree");
  tree.AddComponent<Noted>("tree");
  Tick();
  engine::Destroy(lone);
  engine::Destroy(tree);
  Tick();
  EXPECT_EQ(Take(), (Steps{"lone.OnDisable", "lone.OnDestroy", "tree.OnDisable", "tree.OnDestroy",
                           "freed tree"}));
  ASSERT_EQ(ActiveScene().Objects().size(), 1u);
  EXPECT_EQ(keeper.GetComponents<Noted>().size(), 1u);
  EXPECT_EQ(keeper.GetComponent<Noted>()->label, "kept");
  // The kept behaviour still runs, and is torn down with its object later.
  engine::Destroy(keeper);
  Tick();
  EXPECT_EQ(Take(), (Steps{"kept.OnDisable", "kept.OnDestroy", "freed keeper"}));
}

}  // namespace

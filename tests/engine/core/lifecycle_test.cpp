#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/message_table.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "tests/support/engine_test.h"

namespace {

using engine::GameObject;
using testing_support::EngineTest;

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Writes every lifecycle step it receives into the journal as "<label>.<Step>".
class Recorder : public engine::Behaviour {
 public:
  explicit Recorder(std::string name = "r") : label(std::move(name)) {}
  std::string label;
  int updates = 0;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    if (updates == 1) Note("Update");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* step) { Journal().push_back(label + "." + step); }
};

class Lifecycle : public EngineTest {
 protected:
  Lifecycle() { Journal().clear(); }
  std::vector<std::string> Take() {
    std::vector<std::string> j;
    j.swap(Journal());
    return j;
  }
};

using Steps = std::vector<std::string>;

TEST_F(Lifecycle, CreateActivateDisableEnableDestroy) {
  GameObject& go = Create();
  auto& r = go.AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Steps{"r.Awake", "r.OnEnable"}));

  Tick();
  EXPECT_EQ(Take(), (Steps{"r.Start", "r.Update"}));

  r.SetEnabled(false);
  Tick();
  EXPECT_EQ(Take(), (Steps{"r.OnDisable"}));
  EXPECT_EQ(r.updates, 1);

  r.SetEnabled(true);
  Tick();
  EXPECT_EQ(Take(), (Steps{"r.OnEnable"}));  // Start only once
  EXPECT_EQ(r.updates, 2);

  go.SetActive(false);
  go.SetActive(true);
  EXPECT_EQ(Take(), (Steps{"r.OnDisable", "r.OnEnable"}));

  engine::Destroy(go);
  EXPECT_EQ(Take(), Steps{});  // deferred to the end of the frame
  EXPECT_TRUE(go.IsDestroyRequested());
  Tick();
  EXPECT_EQ(Take(), (Steps{"r.OnDisable", "r.OnDestroy"}));
  EXPECT_TRUE(ActiveScene().Objects().empty());
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
  GameObject& parent = Create("parent");
  parent.SetActive(false);
  GameObject& child = ActiveScene().CreateGameObject("child", &parent.transform());
  auto& r = child.AddComponent<Recorder>();
  Tick(3);
  EXPECT_EQ(Take(), Steps{});
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());

  parent.SetActive(true);
  EXPECT_EQ(Take(), (Steps{"r.Awake", "r.OnEnable"}));
  Tick();
  EXPECT_EQ(Take(), (Steps{"r.Start", "r.Update"}));
  EXPECT_EQ(r.updates, 1);
}

TEST_F(Lifecycle, DisabledBehaviourIsAwokenButNotEnabledOrStarted) {
  LoadScene("S", [](engine::Scene& s) {
    auto& r = s.CreateGameObject("a").AddComponent<Recorder>();
    r.SetEnabled(false);
  });
  EXPECT_EQ(Take(), (Steps{"r.Awake"}));
  Tick(2);
  EXPECT_EQ(Take(), Steps{});
}

TEST_F(Lifecycle, SceneBuildRunsNoStepUntilBuilt) {
  bool sawAwakeDuringBuild = false;
  LoadScene("S", [&](engine::Scene& s) {
    auto& a = s.CreateGameObject("a").AddComponent<Recorder>();
    a.label = "a";
    auto& b = s.CreateGameObject("b").AddComponent<Recorder>();
    b.label = "b";
    sawAwakeDuringBuild = !Journal().empty();
  });
  EXPECT_FALSE(sawAwakeDuringBuild);
  // Awake and OnEnable per object in creation order, with the values the builder set.
  EXPECT_EQ(Take(), (Steps{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(Lifecycle, SceneLoadTearsDownAtEndOfFrameAndKeepsStaticState) {
  static int staticCounter = 0;
  staticCounter = 7;
  engine::SceneManager::AddToBuild("Home", [](engine::Scene& s) {
    s.CreateGameObject("home").AddComponent<Recorder>().label = "home";
  });
  engine::SceneManager::AddToBuild("Game", [](engine::Scene& s) {
    s.CreateGameObject("game").AddComponent<Recorder>().label = "game";
  });
  engine::SceneManager::LoadSceneNow(0);
  Tick();
  Take();

  engine::SceneManager::LoadScene("Game");
  EXPECT_EQ(ActiveScene().Name(), "Home");  // not before the end of the frame
  Tick();
  EXPECT_EQ(Take(), (Steps{"home.OnDisable", "home.OnDestroy", "game.Awake", "game.OnEnable"}));
  EXPECT_EQ(ActiveScene().Name(), "Game");
  EXPECT_EQ(ActiveScene().BuildIndex(), 1);
  EXPECT_EQ(staticCounter, 7);

  engine::SceneManager::LoadScene(ActiveScene().BuildIndex());  // reload by build index
  Tick();
  EXPECT_EQ(ActiveScene().Name(), "Game");
  EXPECT_EQ(Take(), (Steps{"game.Start", "game.Update", "game.OnDisable", "game.OnDestroy",
                           "game.Awake", "game.OnEnable"}));
}

TEST_F(Lifecycle, LoadRequestedDuringALoadWaitsForTheNextFrame) {
  class LoadsOnAwake : public engine::Behaviour {
   public:
    void Awake() override { engine::SceneManager::LoadScene("B"); }
  };
  engine::SceneManager::AddToBuild(
      "A", [](engine::Scene& s) { s.CreateGameObject("a").AddComponent<LoadsOnAwake>(); });
  engine::SceneManager::AddToBuild("B", [](engine::Scene&) {});
  engine::SceneManager::LoadScene("A");
  Tick();
  EXPECT_EQ(ActiveScene().Name(), "A");
  EXPECT_TRUE(engine::SceneManager::HasPendingLoad());
  Tick();
  EXPECT_EQ(ActiveScene().Name(), "B");
}

TEST_F(Lifecycle, UnknownSceneIsAnErrorAndChangesNothing) {
  engine::SceneManager::LoadScene("Nowhere");
  engine::SceneManager::LoadScene(3);
  Tick();
  EXPECT_EQ(log.Count(engine::LogType::kError), 2u);
  EXPECT_EQ(ActiveScene().BuildIndex(), -1);
}

TEST_F(Lifecycle, BehaviourAddedDuringUpdateStartsNextFrame) {
  class Spawner : public engine::Behaviour {
   public:
    void Update() override {
      if (!spawned) {
        spawned = &gameObject().AddComponent<Recorder>("late");
      }
    }
    Recorder* spawned = nullptr;
  };
  auto& spawner = Create().AddComponent<Spawner>();
  Tick();
  EXPECT_EQ(Take(), (Steps{"late.Awake", "late.OnEnable"}));
  EXPECT_EQ(spawner.spawned->updates, 0);
  Tick();
  EXPECT_EQ(Take(), (Steps{"late.Start", "late.Update"}));
}

TEST_F(Lifecycle, DestroyingAParentDestroysChildrenAndNotifies) {
  GameObject& parent = Create("parent");
  GameObject& child = ActiveScene().CreateGameObject("child", &parent.transform());
  child.AddComponent<Recorder>().label = "child";
  Take();
  std::vector<std::string> notices;
  engine::Event<const engine::Object&>::Callback onDestroyed = [&](const engine::Object& o) {
    if (dynamic_cast<const GameObject*>(&o)) notices.push_back(o.Name());
  };
  engine::Object::Destroyed().Subscribe(onDestroyed);
  engine::Destroy(parent);
  engine::Destroy(parent);  // twice is harmless
  Tick();
  engine::Object::Destroyed().Unsubscribe(onDestroyed);
  EXPECT_EQ(Take(), (Steps{"child.Start", "child.Update", "child.OnDisable", "child.OnDestroy"}));
  EXPECT_EQ(notices, (std::vector<std::string>{"child", "parent"}));
  EXPECT_TRUE(ActiveScene().Objects().empty());
}

TEST_F(Lifecycle, ExceptionEndsOnlyThatStep) {
  class Thrower : public engine::Behaviour {
   public:
    void Update() override { throw std::runtime_error("boom"); }
  };
  Create("bad").AddComponent<Thrower>();
  auto& r = Create("good").AddComponent<Recorder>();
  Tick(2);
  EXPECT_EQ(r.updates, 2);
  EXPECT_TRUE(Logged(engine::LogType::kError, "Exception in Update of bad: boom"));
}

TEST_F(Lifecycle, FindFirstObjectByTypeSkipsInactiveObjects) {
  GameObject& first = Create("first");
  auto& a = first.AddComponent<Recorder>();
  auto& b = Create("second").AddComponent<Recorder>();
  EXPECT_EQ(ActiveScene().FindFirstObjectByType<Recorder>(), &a);
  first.SetActive(false);
  EXPECT_EQ(ActiveScene().FindFirstObjectByType<Recorder>(), &b);
  b.gameObject().SetActive(false);
  EXPECT_EQ(ActiveScene().FindFirstObjectByType<Recorder>(), nullptr);
}

TEST_F(Lifecycle, ComponentLookups) {
  GameObject& root = Create("root");
  GameObject& child = ActiveScene().CreateGameObject("child", &root.transform());
  GameObject& grandchild = ActiveScene().CreateGameObject("grandchild", &child.transform());
  auto& deep = grandchild.AddComponent<Recorder>();
  EXPECT_EQ(root.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &deep);
  EXPECT_EQ(grandchild.GetComponentInParent<engine::Transform>(), &grandchild.transform());
  child.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &deep);
  EXPECT_EQ(root.transform().Find("child/grandchild"), &grandchild.transform());
}

TEST_F(Lifecycle, InstantiateBuildsThePrefabBeforeWakingIt) {
  engine::Prefab prefab{"Ghost", [](GameObject& root) {
                          auto& r = root.AddComponent<Recorder>();
                          r.label = "ghost";
                          root.SetTag("NPC");
                        }};
  GameObject& parent = Create("parent");
  parent.transform().SetPosition({10, 0, 0});
  GameObject& ghost = ActiveScene().Instantiate(
      prefab, {1, 2, 3}, engine::Quaternion::Euler(0, 90, 0), &parent.transform());
  EXPECT_EQ(Take(), (Steps{"ghost.Awake", "ghost.OnEnable"}));
  EXPECT_EQ(ghost.Name(), "Ghost(Clone)");
  EXPECT_TRUE(ghost.CompareTag("NPC"));
  EXPECT_EQ(ghost.transform().Parent(), &parent.transform());
  EXPECT_TRUE(engine::Vector3::ApproxEqual(ghost.transform().Position(), {1, 2, 3}));
  EXPECT_NEAR(ghost.transform().EulerAngles().y, 90, 1e-3);
}

class Named : public engine::Behaviour {
 public:
  int shows = 0;
  bool ReceiveMessage(std::string_view name) override { return kMessages.Invoke(*this, name); }

 private:
  void Show() { ++shows; }
  static inline const engine::MessageTable<Named> kMessages{{"Show", &Named::Show}};
};

TEST_F(Lifecycle, SendMessageCallsTheNamedOperationOrLogsAnError) {
  GameObject& go = Create("prop");
  auto& named = go.AddComponent<Named>();
  go.SendMessage("Show");
  EXPECT_EQ(named.shows, 1);
  EXPECT_EQ(log.Count(engine::LogType::kError), 0u);
  go.SendMessage("Hide");
  EXPECT_EQ(named.shows, 1);
  EXPECT_TRUE(
      Logged(engine::LogType::kError, "SendMessage Hide has no receiver! (object \"prop\")"));
}

}  // namespace

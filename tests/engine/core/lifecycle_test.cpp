/*
 * Checks when the engine calls the lifecycle steps of behaviours as objects and scenes are built,
 * switched on and off, loaded and torn down. Recording behaviours append their steps to one shared
 * journal, and scripted ones also run a hook that a test plants in a step. A typical test acts,
 * runs some frames with Tick, then compares the exact sequence it takes from the journal. Taking
 * also empties the journal, so a comparison covers just what happened since the one before, and
 * the place of the Take and Tick calls is part of what is tested. Parameterised suites run one
 * body over a table of cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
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

// The static is built on first use and lives until the process ends, so entries would carry over
// from one test to the next if nobody cleared them. It is returned by reference because the
// recorders append to it and Take swaps its contents out.
std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

// Writes every lifecycle step it receives into the journal as "<label>.<Step>".
class Recorder : public engine::Behaviour {
 public:
  explicit Recorder(std::string name = "r") : label(std::move(name)) {}
  // Read at the moment a step is noted, so a new label affects later entries only. On an active
  // object in a running scene, Awake and OnEnable are already noted under the constructor's label
  // when AddComponent returns; inside a scene or prefab builder there is still time to change it.
  std::string label;
  int updates = 0;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    // Counts every frame but journals just the first, so an expected list does not grow with the
    // number of frames. After Tick(2) an enabled recorder has updates == 2 and a single "r.Update"
    // entry; later frames have to be checked through the counter.
    if (updates == 1) Note("Update");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* step) { Journal().push_back(label + "." + step); }
};

// A Recorder whose steps can be given extra work, once each, by the test.
class Scripted : public Recorder {
 public:
  using Hook = std::function<void(Scripted&)>;
  using Recorder::Recorder;
  // An empty hook is skipped. The awake and onEnable hooks must be in place before the object
  // wakes, so tests set them inside a builder or while the object is inactive; the others can be
  // set right after AddComponent.
  Hook awake, onEnable, start, update, onDisable, onDestroy;

  // The step is noted before its hook runs, here and in the overrides below, so whatever the hook
  // sets off appears after the step that caused it. With the order reversed, the expected lists of
  // nested wakes and teardowns would no longer match.
  void Awake() override {
    Recorder::Awake();
    Once(awake);
  }
  void OnEnable() override {
    Recorder::OnEnable();
    Once(onEnable);
  }
  void Start() override {
    Recorder::Start();
    Once(start);
  }
  void Update() override {
    Recorder::Update();
    Once(update);
  }
  void OnDisable() override {
    Recorder::OnDisable();
    Once(onDisable);
  }
  void OnDestroy() override {
    Recorder::OnDestroy();
    Once(onDestroy);
  }

 private:
  // Empties the member before the call, so if the hook leads back into the same step it does not
  // run again. The callable lives in a local while it runs, independent of the member it came
  // from. A moved-from std::function has an unspecified value, hence the explicit nullptr.
  void Once(Hook& hook) {
    if (!hook) return;
    Hook once = std::move(hook);
    hook = nullptr;
    once(*this);
  }
};

class Lifecycle : public EngineTest {
 protected:
  // GoogleTest builds a new fixture for each test, so clearing here drops whatever the previous
  // test left untaken.
  Lifecycle() { Journal().clear(); }
  // Swapping with an empty vector hands over the entries without copying and leaves the journal
  // empty for the next comparison. Calling it and ignoring the result is how tests discard setup
  // steps.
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

  // Start waits for the first frame after the object woke and comes right before the first Update.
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

  // Both switches act at once, with no frame between them, and going through inactive repeats
  // neither Awake nor Start.
  go.SetActive(false);
  go.SetActive(true);
  EXPECT_EQ(Take(), (Steps{"r.OnDisable", "r.OnEnable"}));

  engine::Destroy(go);
  EXPECT_EQ(Take(), Steps{});  // deferred to the end of the frame
  EXPECT_TRUE(go.IsDestroyRequested());
  // Any Update in this last frame leaves no trace in the list, since the recorder has already
  // noted its first one.
  Tick();
  EXPECT_EQ(Take(), (Steps{"r.OnDisable", "r.OnDestroy"}));
  EXPECT_TRUE(ActiveScene().Objects().empty());
}

TEST_F(Lifecycle, InactiveObjectWakesOnlyWhenActivated) {
  GameObject& parent = Create("parent");
  parent.SetActive(false);
  // The child's own flag stays true while the inactive parent keeps it inactive in the hierarchy.
  // That is enough to hold back Awake, through all three frames below.
  GameObject& child = ActiveScene().CreateGameObject("child", &parent.transform());
  auto& r = child.AddComponent<Recorder>();
  Tick(3);
  EXPECT_EQ(Take(), Steps{});
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());

  // Waking happens inside SetActive, before any Tick, and reaches down to the child. Start and
  // Update still wait for the next frame.
  parent.SetActive(true);
  EXPECT_EQ(Take(), (Steps{"r.Awake", "r.OnEnable"}));
  Tick();
  EXPECT_EQ(Take(), (Steps{"r.Start", "r.Update"}));
  EXPECT_EQ(r.updates, 1);
}

TEST_F(Lifecycle, DisabledBehaviourIsAwokenButNotEnabledOrStarted) {
  LoadScene("S", [](engine::Scene& s) {
    auto& r = s.CreateGameObject("a").AddComponent<Recorder>();
    // The builder runs before anything wakes, so the behaviour is already disabled when its turn
    // comes: it gets Awake without OnEnable. In a running scene this call would come too late to
    // hold OnEnable back.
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
    // Read at the end of the builder, after both components were added, so a wake caused by either
    // AddComponent would show here. The labels are also set after AddComponent, and "a.Awake"
    // below shows they were in place when Awake ran.
    sawAwakeDuringBuild = !Journal().empty();
  });
  EXPECT_FALSE(sawAwakeDuringBuild);
  // Awake and OnEnable per object in creation order, with the values the builder set.
  EXPECT_EQ(Take(), (Steps{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(Lifecycle, SceneLoadTearsDownAtEndOfFrameAndKeepsStaticState) {
  static int staticCounter = 0;
  // Assigned on each run rather than relying on the initializer, which takes effect once per
  // process even if the test is repeated.
  staticCounter = 7;
  engine::SceneManager::AddToBuild("Home", [](engine::Scene& s) {
    s.CreateGameObject("home").AddComponent<Recorder>().label = "home";
  });
  engine::SceneManager::AddToBuild("Game", [](engine::Scene& s) {
    s.CreateGameObject("game").AddComponent<Recorder>().label = "game";
  });
  // Build indices follow the order of the AddToBuild calls: Home is 0 and Game is 1.
  engine::SceneManager::LoadSceneNow(0);
  Tick();
  Take();

  engine::SceneManager::LoadScene("Game");
  EXPECT_EQ(ActiveScene().Name(), "Home");  // not before the end of the frame
  // The old scene is torn down before the new one wakes, both at the end of this frame. Game
  // therefore has no Start yet; it comes in the next frame.
  Tick();
  EXPECT_EQ(Take(), (Steps{"home.OnDisable", "home.OnDestroy", "game.Awake", "game.OnEnable"}));
  EXPECT_EQ(ActiveScene().Name(), "Game");
  EXPECT_EQ(ActiveScene().BuildIndex(), 1);
  EXPECT_EQ(staticCounter, 7);

  engine::SceneManager::LoadScene(ActiveScene().BuildIndex());  // reload by build index
  Tick();
  EXPECT_EQ(ActiveScene().Name(), "Game");
  // One frame, two instances under the same label: the running one gets its Start and Update, then
  // is torn down, and the reloaded one wakes after it.
  EXPECT_EQ(Take(), (Steps{"game.Start", "game.Update", "game.OnDisable", "game.OnDestroy",
                           "game.Awake", "game.OnEnable"}));
}

TEST_F(Lifecycle, LoadRequestedDuringALoadWaitsForTheNextFrame) {
  class LoadsOnAwake : public engine::Behaviour {
   public:
    // Runs while scene A is waking, that is, inside the load that the first Tick performs. The
    // request has to stay pending: were it served in the same frame, the check for A below would
    // already find B.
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
  // No scene has been added to the build, so both the name and the index miss. Each call logs its
  // own error, which makes the count 2, and the scene the test began in, with build index -1,
  // stays active.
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
      // Without this check a new recorder would be added in each frame, and the second frame would
      // journal another wake.
      if (!spawned) {
        spawned = &gameObject().AddComponent<Recorder>("late");
      }
    }
    Recorder* spawned = nullptr;
  };
  auto& spawner = Create().AddComponent<Spawner>();
  // The new behaviour wakes inside AddComponent, in the middle of the frame, but is left out of
  // the rest of that frame: its update count is still 0 afterwards.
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
  // Discards the wake steps, which were noted as "r.Awake" and "r.OnEnable" because the label
  // changed only after AddComponent had returned.
  Take();
  std::vector<std::string> notices;
  engine::Event<const engine::Object&>::Callback onDestroyed = [&](const engine::Object& o) {
    // The notice is sent for other kinds of engine object too, so the cast keeps just the game
    // objects.
    if (dynamic_cast<const GameObject*>(&o)) notices.push_back(o.Name());
  };
  engine::Object::Destroyed().Subscribe(onDestroyed);
  engine::Destroy(parent);
  engine::Destroy(parent);  // twice is harmless
  Tick();
  // The callback holds a reference to the local notices, so it has to be unsubscribed before the
  // test returns.
  engine::Object::Destroyed().Unsubscribe(onDestroyed);
  // Destroy takes effect at the end of the frame, so the child still gets its Start and Update
  // first. The child's notice then comes before the parent's, and the second request adds no
  // further entry.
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
  // The thrower fails in both frames and was created first, so a count of 2 on the other object
  // shows that neither exception cut the frame short.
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
  // The search upwards begins at the object itself, which is why it finds the grandchild's own
  // transform and not the child's.
  EXPECT_EQ(grandchild.GetComponentInParent<engine::Transform>(), &grandchild.transform());
  // The grandchild becomes inactive through its parent, so the default search skips it and passing
  // true includes it. The path lookup at the end still works, as Find does not skip inactive
  // objects.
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
  // The parent is moved off the origin so that adding its offset to the requested position, which
  // would give (11, 2, 3), fails the check below.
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
  // One table serves all instances and maps message names to member functions. Show can stay
  // private because its address is taken inside the class. A name that is not listed here ends in
  // the error that the test below expects.
  static inline const engine::MessageTable<Named> kMessages{{"Show", &Named::Show}};
};

TEST_F(Lifecycle, SendMessageCallsTheNamedOperationOrLogsAnError) {
  GameObject& go = Create("prop");
  auto& named = go.AddComponent<Named>();
  go.SendMessage("Show");
  EXPECT_EQ(named.shows, 1);
  EXPECT_EQ(log.Count(engine::LogType::kError), 0u);
  // There is no entry for this name, so the counter stays at 1 and the logged error carries both
  // the message and the object's name.
  go.SendMessage("Hide");
  EXPECT_EQ(named.shows, 1);
  EXPECT_TRUE(
      Logged(engine::LogType::kError, "SendMessage Hide has no receiver! (object \"prop\")"));
}

// What a behaviour does to itself inside one of its own steps, and every step it then gets over
// two frames.
enum class Act { kDestroyObject, kDestroyItself, kDisable, kDeactivate };
struct SelfCase {
  const char* name;
  // A pointer to a data member: it picks which of the Scripted hooks gets the action, so one test
  // body covers every step.
  Scripted::Hook Scripted::*step;
  Act act;
  Steps expected;
};

class SelfChange : public Lifecycle, public ::testing::WithParamInterface<SelfCase> {};

TEST_P(SelfChange, InsideItsOwnStep) {
  const SelfCase& c = GetParam();
  GameObject& go = Create();
  // Keeps AddComponent from waking the behaviour, so the hook is in place before Awake. On an
  // active object the awake and onEnable cases would plant their hook after the step had passed.
  go.SetActive(false);
  auto& r = go.AddComponent<Scripted>();
  r.*c.step = [act = c.act](Scripted& self) {
    switch (act) {
      case Act::kDestroyObject:
        engine::Destroy(self.gameObject());
        break;
      case Act::kDestroyItself:
        engine::Destroy(self);
        break;
      case Act::kDisable:
        self.SetEnabled(false);
        break;
      case Act::kDeactivate:
        self.gameObject().SetActive(false);
        break;
    }
  };
  // Runs Awake and OnEnable at once, along with a hook planted in either. The first frame then
  // covers Start, Update and any teardown, and the second would reveal a step that came late or
  // twice.
  go.SetActive(true);
  Tick(2);
  EXPECT_EQ(Take(), c.expected);
  const auto& objects = ActiveScene().Objects();
  if (c.act == Act::kDestroyObject) {
    EXPECT_TRUE(objects.empty());
  } else {
    ASSERT_EQ(objects.size(), 1u);
    // Destroying just the behaviour leaves the object in the scene without it; after disabling or
    // deactivating, the behaviour must still be there.
    EXPECT_EQ(objects[0]->GetComponent<Scripted>() == nullptr, c.act == Act::kDestroyItself);
  }
}

// The full list applies even when the request comes from OnEnable or Start, because the object
// lives on until the end of the frame and gets its remaining steps first.
const Steps kWholeLifeDestroyed{"r.Awake",  "r.OnEnable",  "r.Start",
                                "r.Update", "r.OnDisable", "r.OnDestroy"};

// OnDisable appears only where OnEnable did: a behaviour that disables itself in Awake gets
// neither, while one that does so in OnEnable gets both but no Start. Disabling in Start cuts off
// the Update of that same frame.
INSTANTIATE_TEST_SUITE_P(
    Table, SelfChange,
    ::testing::Values(
        // A behaviour destroyed in Awake, with its object or alone, is never enabled.
        SelfCase{"DestroyObjectInAwake",
                 &Scripted::awake,
                 Act::kDestroyObject,
                 {"r.Awake", "r.OnDestroy"}},
        SelfCase{"DestroyItselfInAwake",
                 &Scripted::awake,
                 Act::kDestroyItself,
                 {"r.Awake", "r.OnDestroy"}},
        SelfCase{"DisableInAwake", &Scripted::awake, Act::kDisable, {"r.Awake"}},
        SelfCase{"DeactivateInAwake", &Scripted::awake, Act::kDeactivate, {"r.Awake"}},
        SelfCase{"DestroyObjectInOnEnable", &Scripted::onEnable, Act::kDestroyObject,
                 kWholeLifeDestroyed},
        SelfCase{"DisableInOnEnable",
                 &Scripted::onEnable,
                 Act::kDisable,
                 {"r.Awake", "r.OnEnable", "r.OnDisable"}},
        SelfCase{"DeactivateInOnEnable",
                 &Scripted::onEnable,
                 Act::kDeactivate,
                 {"r.Awake", "r.OnEnable", "r.OnDisable"}},
        SelfCase{"DestroyObjectInStart", &Scripted::start, Act::kDestroyObject,
                 kWholeLifeDestroyed},
        SelfCase{"DestroyItselfInStart", &Scripted::start, Act::kDestroyItself,
                 kWholeLifeDestroyed},
        SelfCase{"DisableInStart",
                 &Scripted::start,
                 Act::kDisable,
                 {"r.Awake", "r.OnEnable", "r.Start", "r.OnDisable"}},
        SelfCase{"DestroyObjectInUpdate", &Scripted::update, Act::kDestroyObject,
                 kWholeLifeDestroyed},
        SelfCase{"DeactivateInUpdate",
                 &Scripted::update,
                 Act::kDeactivate,
                 {"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.OnDisable"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Awake of the first behaviour switches the object off: the second is not woken until the
// object is active again, whichever way the object came to life.
enum class WakePath { kSceneLoad, kActivation, kInstantiate };

class WakeOnInactive : public Lifecycle, public ::testing::WithParamInterface<WakePath> {};

TEST_P(WakeOnInactive, NoAwakeOnceTheObjectIsSwitchedOff) {
  // Must run while the object cannot wake yet, since the awake hook is assigned after AddComponent
  // returns. The order matters too: "off" has to come first so that it can switch the object off
  // before the turn of "later".
  auto build = [](GameObject& go) {
    go.AddComponent<Scripted>("off").awake = [](Scripted& self) {
      self.gameObject().SetActive(false);
    };
    go.AddComponent<Recorder>("later");
  };
  GameObject* go = nullptr;
  switch (GetParam()) {
    case WakePath::kSceneLoad:
      LoadScene("S", [&](engine::Scene& s) {
        go = &s.CreateGameObject("o");
        build(*go);
      });
      break;
    case WakePath::kActivation:
      go = &Create("o");
      // Stands in for the delay that a scene or prefab builder provides on the other two paths.
      go->SetActive(false);
      build(*go);
      go->SetActive(true);
      break;
    case WakePath::kInstantiate:
      go = &ActiveScene().Instantiate(engine::Prefab{"o", build});
      break;
  }
  EXPECT_EQ(Take(), Steps{"off.Awake"});
  go->SetActive(true);
  // Waking resumes where it stopped: "off" is not awoken a second time and goes straight to
  // OnEnable, while "later" gets both steps.
  EXPECT_EQ(Take(), (Steps{"off.OnEnable", "later.Awake", "later.OnEnable"}));
}

INSTANTIATE_TEST_SUITE_P(Paths, WakeOnInactive,
                         ::testing::Values(WakePath::kSceneLoad, WakePath::kActivation,
                                           WakePath::kInstantiate));

// A prefab builder that reaches outside the new object tree, in a running scene: what it changes
// there takes effect by the time Instantiate returns.
struct OutsideCase {
  const char* name;
  std::function<GameObject*(engine::Scene&)> setup;
  // The host is null in the cases without a setup, so their builders must leave that argument
  // alone.
  std::function<void(GameObject& root, GameObject* host)> build;
  Steps expected;
  int hostUpdatesAfterAFrame;
};

class PrefabReachesOut : public Lifecycle, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(PrefabReachesOut, ChangesTakeEffectWhenTheBuildEnds) {
  const OutsideCase& c = GetParam();
  GameObject* host = c.setup ? c.setup(ActiveScene()) : nullptr;
  // Drops the steps the setup caused, so the list below holds just what the builder brought about.
  Take();
  ActiveScene().Instantiate(engine::Prefab{"P", [&](GameObject& root) { c.build(root, host); }});
  EXPECT_EQ(Take(), c.expected);
  Tick();
  if (host) {
    // Looks at the host's original recorder. In the case that adds a second one to a disabled
    // host, the expected 0 belongs to the first, disabled recorder and says nothing about the
    // added one.
    EXPECT_EQ(host->GetComponent<Recorder>()->updates, c.hostUpdatesAfterAFrame);
  }
}

// The host is awake and enabled on return but has not started, as no frame has run. One Tick after
// the build therefore brings its count to exactly 1, or leaves it at 0 if the builder disabled it.
GameObject* RunningHost(engine::Scene& s) {
  GameObject& host = s.CreateGameObject("host");
  host.AddComponent<Recorder>("host");
  return &host;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PrefabReachesOut,
    ::testing::Values(
        OutsideCase{"SecondRootObject",
                    nullptr,
                    [](GameObject& root, GameObject*) {
                      root.scene().CreateGameObject("side").AddComponent<Recorder>("side");
                    },
                    {"side.Awake", "side.OnEnable"},
                    0},
        OutsideCase{"NestedInstantiateOfAnotherRoot",
                    nullptr,
                    [](GameObject& root, GameObject*) {
                      root.scene().Instantiate(engine::Prefab{
                          "Inner",
                          [](GameObject& inner) { inner.AddComponent<Recorder>("inner"); }});
                    },
                    {"inner.Awake", "inner.OnEnable"},
                    0},
        OutsideCase{"ComponentOnAnExistingObject",
                    [](engine::Scene& s) {
                      GameObject& host = s.CreateGameObject("host");
                      host.AddComponent<Recorder>("host").SetEnabled(false);
                      return &host;
                    },
                    [](GameObject&, GameObject* host) { host->AddComponent<Recorder>("added"); },
                    {"added.Awake", "added.OnEnable"},
                    0},
        OutsideCase{"ActivatesAnInactiveObject",
                    [](engine::Scene& s) {
                      GameObject& host = s.CreateGameObject("host");
                      // Switched off before the component is added, so that Awake is still to come
                      // and falls into the builder's part of the journal.
                      host.SetActive(false);
                      host.AddComponent<Recorder>("host");
                      return &host;
                    },
                    [](GameObject&, GameObject* host) { host->SetActive(true); },
                    {"host.Awake", "host.OnEnable"},
                    1},
        OutsideCase{"DisablesARunningBehaviour",
                    RunningHost,
                    [](GameObject&, GameObject* host) {
                      host->GetComponent<Recorder>()->SetEnabled(false);
                    },
                    {"host.OnDisable"},
                    0},
        OutsideCase{
            "EnablesADisabledBehaviour",
            [](engine::Scene& s) {
              GameObject* host = RunningHost(s);
              host->GetComponent<Recorder>()->SetEnabled(false);
              return host;
            },
            [](GameObject&, GameObject* host) { host->GetComponent<Recorder>()->SetEnabled(true); },
            {"host.OnEnable"},
            1}),
    [](const auto& info) { return std::string(info.param.name); });

// Returns the names of the game objects destroyed while the given function runs, in the order of
// their notices. The function has to return normally for the callback, which refers to a local, to
// be unsubscribed; a test that expects an exception catches it inside.
std::vector<std::string> DestroyedObjectNames(const std::function<void()>& during) {
  std::vector<std::string> names;
  engine::Event<const engine::Object&>::Callback note = [&](const engine::Object& o) {
    if (dynamic_cast<const GameObject*>(&o)) names.push_back(o.Name());
  };
  engine::Object::Destroyed().Subscribe(note);
  during();
  engine::Object::Destroyed().Unsubscribe(note);
  return names;
}

TEST_F(Lifecycle, APrefabThatThrowsLeavesNothingBehind) {
  const engine::Prefab broken{"Broken", [](GameObject& root) {
                                root.AddComponent<Recorder>("broken");
                                root.scene().CreateGameObject("part", &root.transform());
                                throw std::runtime_error("no mesh");
                              }};
  const auto names = DestroyedObjectNames(
      [&] { EXPECT_THROW(ActiveScene().Instantiate(broken), std::runtime_error); });
  // The half-built tree is freed from the child up. The empty journal below shows that the
  // recorder got no OnDisable or OnDestroy either, because it had not woken when the builder
  // threw.
  EXPECT_EQ(names, (std::vector<std::string>{"part", "Broken(Clone)"}));
  EXPECT_TRUE(ActiveScene().Objects().empty());
  EXPECT_EQ(Take(), Steps{});
  // The scene is not left half in a build: new objects wake as usual.
  Create().AddComponent<Recorder>("after");
  EXPECT_EQ(Take(), (Steps{"after.Awake", "after.OnEnable"}));
}

TEST_F(Lifecycle, ASceneBuilderThatThrowsIsLoggedAndWhatItBuiltRuns) {
  engine::SceneManager::AddToBuild("Broken", [](engine::Scene& s) {
    s.CreateGameObject("a").AddComponent<Recorder>("a");
    throw std::runtime_error("no floor");
  });
  engine::SceneManager::LoadScene("Broken");
  // Unlike a failed prefab, a failed scene is kept: the load completes, the exception goes to the
  // log instead of out of Tick, and the object made before the throw wakes now and starts in the
  // next frame.
  EXPECT_NO_THROW(Tick());
  EXPECT_EQ(ActiveScene().Name(), "Broken");
  EXPECT_TRUE(Logged(engine::LogType::kError, "Exception while building scene Broken: no floor"));
  EXPECT_EQ(Take(), (Steps{"a.Awake", "a.OnEnable"}));
  Tick();
  EXPECT_EQ(Take(), (Steps{"a.Start", "a.Update"}));
}

// An OnDestroy that changes the hierarchy of the tree being torn down: whatever ends up under
// the dying object goes with it, and nothing is left pointing at freed objects.
struct TeardownCase {
  const char* name;
  std::function<void(Scripted& dying, GameObject& other)> onDestroy;
  // Whether the other object is already waiting for its own destruction when the dying tree adopts
  // it. It must still be destroyed once, so its name appears a single time in the expected list.
  bool otherQueuedToo;
  std::vector<std::string> destroyedObjects;  // sorted
};

class TeardownChanges : public Lifecycle, public ::testing::WithParamInterface<TeardownCase> {};

TEST_P(TeardownChanges, GoWithTheDyingTree) {
  const TeardownCase& c = GetParam();
  GameObject& parent = Create("parent");
  GameObject& child = ActiveScene().CreateGameObject("child", &parent.transform());
  GameObject& other = Create("other");
  child.AddComponent<Scripted>("child").onDestroy = [&](Scripted& self) {
    c.onDestroy(self, other);
  };
  other.AddComponent<Recorder>("other");
  Tick();
  Take();
  auto names = DestroyedObjectNames([&] {
    engine::Destroy(parent);
    if (c.otherQueuedToo) engine::Destroy(other);
    // The second frame leaves room for a destroy that was requested from within OnDestroy.
    Tick(2);
  });
  // The same four steps hold for every row. A "late" recorder attached during the teardown is
  // missing here although its object is among the destroyed names: it was freed without ever
  // waking.
  EXPECT_EQ(Take(),
            (Steps{"child.OnDisable", "child.OnDestroy", "other.OnDisable", "other.OnDestroy"}));
  EXPECT_TRUE(ActiveScene().Objects().empty());
  // The order of the notices depends on how the row changes the tree, so the names are compared
  // sorted.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, c.destroyedObjects);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TeardownChanges,
    ::testing::Values(TeardownCase{"CreatesAChildOfItsObject",
                                   [](Scripted& self, GameObject& other) {
                                     self.scene()
                                         .CreateGameObject("late", &self.transform())
                                         .AddComponent<Recorder>("late");
                                     engine::Destroy(other);
                                   },
                                   false,
                                   {"child", "late", "other", "parent"}},
                      TeardownCase{"CreatesAChildOfItsParent",
                                   [](Scripted& self, GameObject& other) {
                                     // Adds a sibling of the dying object, so the parent gains a
                                     // child while its tree is being torn down. This one carries
                                     // no recorder; its fate shows only in the destroyed names.
                                     self.scene().CreateGameObject("late",
                                                                   self.transform().Parent());
                                     engine::Destroy(other);
                                   },
                                   false,
                                   {"child", "late", "other", "parent"}},
                      TeardownCase{"AdoptsALiveObject",
                                   [](Scripted& self, GameObject& other) {
                                     // Nothing asks for the other object's destruction in this
                                     // row: it goes, with its usual OnDisable and OnDestroy,
                                     // purely because it now hangs under the dying tree.
                                     other.transform().SetParent(&self.transform());
                                   },
                                   false,
                                   {"child", "other", "parent"}},
                      TeardownCase{"AdoptsAnObjectQueuedForDestroy",
                                   [](Scripted& self, GameObject& other) {
                                     other.transform().SetParent(&self.transform());
                                   },
                                   true,
                                   {"child", "other", "parent"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Components added to an object while it is torn down get no lifecycle of their own.
class AddedDuringTeardown : public Lifecycle,
                            public ::testing::WithParamInterface<Scripted::Hook Scripted::*> {};

TEST_P(AddedDuringTeardown, AreFreedWithTheObject) {
  GameObject& go = Create("o");
  go.AddComponent<Scripted>("o").*GetParam() = [](Scripted& self) {
    // Sixteen additions rather than one, so that a component list being walked at that moment
    // would have to grow under the loop.
    for (int i = 0; i < 16; ++i) self.gameObject().AddComponent<Recorder>("extra");
  };
  Take();
  engine::Destroy(go);
  Tick();
  // Kept in a variable because a second Take would come back empty. The check is limited to Awake
  // of the extra components, and the emptied scene shows that the object still went away.
  const Steps steps = Take();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "extra.Awake"), 0);
  EXPECT_TRUE(ActiveScene().Objects().empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, AddedDuringTeardown,
                         ::testing::Values(&Scripted::onDisable, &Scripted::onDestroy));

TEST_F(Lifecycle, ADestroyAskedForFromADestroyedNoticeIsHarmless) {
  GameObject& go = Create("victim");
  auto& r = go.AddComponent<Recorder>();
  engine::Event<const engine::Object&>::Callback alsoDestroy = [&](const engine::Object& o) {
    // Matches the notice of the transform, so the request for the recorder comes while its object
    // is already being torn down. The second frame below would process anything that this left in
    // the queue.
    if (&o == &go.transform()) engine::Destroy(r);
  };
  engine::Object::Destroyed().Subscribe(alsoDestroy);
  engine::Destroy(go);
  Tick(2);
  engine::Object::Destroyed().Unsubscribe(alsoDestroy);
  EXPECT_TRUE(ActiveScene().Objects().empty());
}

TEST_F(Lifecycle, ObjectsMadeWhileASceneUnloadsGoWithIt) {
  std::string sceneDuringOnDestroy;
  engine::SceneManager::AddToBuild("A", [&](engine::Scene& s) {
    s.CreateGameObject("a").AddComponent<Scripted>("a").onDestroy = [&](Scripted& self) {
      // Shows that the old scene is still the active one during its own teardown, so the object
      // created on the next line lands in A and not in B.
      sceneDuringOnDestroy = engine::SceneManager::GetActiveScene().Name();
      engine::SceneManager::GetActiveScene().CreateGameObject("orphan").AddComponent<Recorder>(
          "orphan");
      self.scene().CreateGameObject("sibling").AddComponent<Recorder>("sibling");
    };
  });
  engine::SceneManager::AddToBuild("B", [](engine::Scene&) {});
  engine::SceneManager::LoadSceneNow(0);
  Tick();
  Take();
  const auto names = DestroyedObjectNames([&] {
    engine::SceneManager::LoadScene("B");
    Tick();
  });
  EXPECT_EQ(sceneDuringOnDestroy, "A");
  // Neither "orphan" nor "sibling" appears although both have recorders: objects made in a scene
  // that is unloading are destroyed with it but do not wake.
  EXPECT_EQ(Take(), (Steps{"a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(names, (std::vector<std::string>{"a", "orphan", "sibling"}));
  EXPECT_EQ(ActiveScene().Name(), "B");
  EXPECT_TRUE(ActiveScene().Objects().empty());
}

// Reads its transform and its parent in its destructor, as a component unregistering itself might.
class ReadsItsTreeWhenFreed : public engine::Component {
 public:
  explicit ReadsItsTreeWhenFreed(std::string* seen) : _seen(seen) {}
  // Follows the transform to the parent's name, so both must still be alive here. Had the child
  // been detached first, the result would be "no parent".
  ~ReadsItsTreeWhenFreed() override {
    const engine::Transform* parent = transform().Parent();
    *_seen = parent ? parent->gameObject().Name() : "no parent";
  }

 private:
  // Not owned. The destructor writes through it, so the string has to outlive the component.
  std::string* _seen;
};

TEST_F(Lifecycle, ComponentsAreFreedBeforeTheirTransformAndChildrenBeforeParents) {
  std::string seen;
  GameObject& parent = Create("parent");
  ActiveScene()
      .CreateGameObject("child", &parent.transform())
      .AddComponent<ReadsItsTreeWhenFreed>(&seen);
  engine::Destroy(parent);
  Tick();
  EXPECT_EQ(seen, "parent");
}

// A component and its object (or its object's parent) both destroyed in one frame, in either
// order: the component's steps run once and nothing is freed twice.
struct SameFrameCase {
  const char* name;
  // Puts the component on a child of the destroyed object, so that the object's request reaches it
  // through the hierarchy.
  bool onChild;
  bool componentFirst;
};

class ComponentAndObjectDestroyed : public Lifecycle,
                                    public ::testing::WithParamInterface<SameFrameCase> {};

TEST_P(ComponentAndObjectDestroyed, InOneFrame) {
  const SameFrameCase& c = GetParam();
  GameObject& parent = Create("parent");
  GameObject& holder =
      c.onChild ? ActiveScene().CreateGameObject("child", &parent.transform()) : parent;
  auto& r = holder.AddComponent<Recorder>();
  Take();
  if (c.componentFirst) engine::Destroy(r);
  engine::Destroy(parent);
  if (!c.componentFirst) engine::Destroy(r);
  Tick();
  // One list fits all four rows: both requests wait for the end of the frame, so Start and Update
  // still run, and the teardown steps come once whichever request was first.
  EXPECT_EQ(Take(), (Steps{"r.Start", "r.Update", "r.OnDisable", "r.OnDestroy"}));
  EXPECT_TRUE(ActiveScene().Objects().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, ComponentAndObjectDestroyed,
                         ::testing::Values(SameFrameCase{"ComponentThenObject", false, true},
                                           SameFrameCase{"ObjectThenComponent", false, false},
                                           SameFrameCase{"ComponentThenParent", true, true},
                                           SameFrameCase{"ParentThenComponent", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Lifecycle, InstantiateInsideAwakeWhileTheSceneWakes) {
  LoadScene("S", [](engine::Scene& s) {
    s.CreateGameObject("spawner").AddComponent<Scripted>("spawner").awake = [](Scripted& self) {
      self.scene().Instantiate(engine::Prefab{
          "Spawned", [](GameObject& root) { root.AddComponent<Recorder>("spawned"); }});
    };
    s.CreateGameObject("b").AddComponent<Recorder>("b");
  });
  // By the time the scene wakes its build is over, so Instantiate wakes the new object completely
  // before it returns into the spawner's Awake. The spawner's own OnEnable follows, and "b" waits
  // its turn although it was created before the spawned object.
  EXPECT_EQ(Take(), (Steps{"spawner.Awake", "spawned.Awake", "spawned.OnEnable", "spawner.OnEnable",
                           "b.Awake", "b.OnEnable"}));
}

}  // namespace

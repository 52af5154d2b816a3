/*
 * Pins the order in which behaviours get Awake, OnEnable, Start and their per-frame steps, above
 * all when one comes to life in the middle of a frame. Each Stepper writes its steps to a shared
 * journal and may run a hook that wakes another. A case sets up the scene, runs two frames and
 * compares the journal after each. The rule shown is that a behaviour woken during a frame's steps
 * gets Awake and OnEnable at once, but its Start and first steps wait for the next frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/engine/core/step_journal.h"
#include "tests/support/engine_test.h"

namespace {

using core_testing::Journal;
using core_testing::Steps;
using engine::GameObject;
using testing_support::EngineTest;

// Writes every step it gets as "<label>.<Step>"; each hook runs once, after its step is noted.
class Stepper : public engine::Behaviour {
 public:
  using Hook = std::function<void(Stepper&)>;
  explicit Stepper(std::string name) : label(std::move(name)) {}
  std::string label;
  // An empty hook is skipped, so a case sets just the one it needs.
  Hook onStart, onFixedUpdate, onUpdate, onLateUpdate;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    // Noted before the hook runs, so whatever the hook wakes appears after this step in the
    // journal.
    Note("Start");
    Once(onStart);
  }
  void FixedUpdate() override {
    Note("FixedUpdate");
    Once(onFixedUpdate);
  }
  void Update() override {
    Note("Update");
    Once(onUpdate);
  }
  void LateUpdate() override {
    Note("LateUpdate");
    Once(onLateUpdate);
  }

 private:
  void Note(const char* step) { Journal().push_back(label + "." + step); }
  void Once(Hook& hook) {
    if (!hook) return;
    // Taken out of the member and cleared before the call, so a second call of the same step finds
    // nothing to run. The local copy also keeps the callable alive while it runs. The explicit
    // nullptr is needed because a moved-from std::function has an unspecified value.
    Hook once = std::move(hook);
    hook = nullptr;
    once(*this);
  }
};

// Two behaviours A and B; `setup` makes them (in the order it likes) and may give A a hook that
// brings B to life in the middle of a frame. `between` runs after the first frame.
struct StartCase {
  const char* name;
  // Must set a. bObject may stay null unless the case also has a between function, which is handed
  // the object by reference.
  std::function<void(engine::Scene& scene, Stepper*& a, GameObject*& bObject)> setup;
  float dt;
  // Full journal of the frame, including any Awake and OnEnable that a hook causes in it.
  Steps firstFrame;
  Steps secondFrame;
  std::function<void(GameObject& bObject)> between = nullptr;
};

class StartOrder : public EngineTest, public ::testing::WithParamInterface<StartCase> {
 protected:
  // The journal outlives each test, so entries from an earlier case are dropped here.
  StartOrder() { Journal().clear(); }
  Steps Take() {
    Steps taken;
    // The swap hands over the entries and leaves the journal empty, so each call returns only what
    // was noted since the last one.
    taken.swap(Journal());
    return taken;
  }
};

TEST_P(StartOrder, EveryStartOfAFrameComesBeforeItsSteps) {
  const StartCase& c = GetParam();
  Stepper* a = nullptr;
  GameObject* bObject = nullptr;
  c.setup(ActiveScene(), a, bObject);
  // Must come before the first Tick, or the setup's entries would stand at the head of firstFrame.
  Take();  // Awake and OnEnable of what the setup made
  Tick(1, c.dt);
  EXPECT_EQ(Take(), c.firstFrame);
  if (c.between) {
    c.between(*bObject);
    // Drops the Awake and OnEnable caused by between, leaving secondFrame with the steps of the
    // frame alone.
    Take();
  }
  Tick(1, c.dt);
  EXPECT_EQ(Take(), c.secondFrame);
}

constexpr float kFixed = 0.02f;  // one fixed step in every frame
// Two frames of 0.01 add up to the fixed step of 0.02, so the step falls in the second.
constexpr float kShort = 0.01f;  // no fixed step in the first frame, one in the second

// B's object made inactive, so that A can bring it to life.
GameObject& Dormant(engine::Scene& scene) {
  GameObject& b = scene.CreateGameObject("b");
  // Made inactive before the component is added, so that B's Awake and OnEnable wait for
  // activation. The other way round they would run during setup and be thrown away by the first
  // Take.
  b.SetActive(false);
  b.AddComponent<Stepper>("B");
  return b;
}

void Activate(Stepper& self, GameObject* b) {
  (void)self;
  // B's Awake and OnEnable run inside this call, which is why they directly follow A's step in the
  // expected lists.
  b->SetActive(true);
}

// A, then B's object (inactive); A's hook `Stepper::*when` activates B.
std::function<void(engine::Scene&, Stepper*&, GameObject*&)> AThenDormantB(
    Stepper::Hook Stepper::*when) {
  // The member pointer picks which hook of A to fill, so one builder serves Start, FixedUpdate,
  // Update and LateUpdate.
  return [when](engine::Scene& s, Stepper*& a, GameObject*& b) {
    a = &s.CreateGameObject("a").AddComponent<Stepper>("A");
    b = &Dormant(s);
    // b must already be set here: the lambda copies the pointer, not the caller's variable, and so
    // stays valid after setup returns.
    a->*when = [b](Stepper& self) { Activate(self, b); };
  };
}

// B's object (inactive) first, then A.
std::function<void(engine::Scene&, Stepper*&, GameObject*&)> DormantBThenA(
    Stepper::Hook Stepper::*when) {
  return [when](engine::Scene& s, Stepper*& a, GameObject*& b) {
    // Creating B's object first puts B ahead of A in step order, even though it wakes later.
    b = &Dormant(s);
    a = &s.CreateGameObject("a").AddComponent<Stepper>("A");
    a->*when = [b](Stepper& self) { Activate(self, b); };
  };
}

// Each phase runs for both behaviours before the next begins: all Starts, then all FixedUpdates,
// and so on.
const Steps kBothWholeFrame{"A.Start",  "B.Start",  "A.FixedUpdate", "B.FixedUpdate",
                            "A.Update", "B.Update", "A.LateUpdate",  "B.LateUpdate"};
// Second frame of the plain cases: Start has already run and does not come again.
const Steps kBothSteps{"A.FixedUpdate", "B.FixedUpdate", "A.Update",
                       "B.Update",      "A.LateUpdate",  "B.LateUpdate"};
// B woke during the first frame: it starts at the head of the second.
const Steps kBStartsSecond{"B.Start",  "A.FixedUpdate", "B.FixedUpdate", "A.Update",
                           "B.Update", "A.LateUpdate",  "B.LateUpdate"};
// The same, B before A in creation order.
const Steps kBStartsSecondBFirst{"B.Start",  "B.FixedUpdate", "A.FixedUpdate", "B.Update",
                                 "A.Update", "B.LateUpdate",  "A.LateUpdate"};

// The first five cases have both behaviours awake from the start and vary their order or the frame
// length. The others wake B later, in one of A's steps or between frames. In the mid-frame cases
// B's position before or after A makes no difference to the first frame: even when A's Update
// wakes a B that is later in order, B gets no Update in that frame.
INSTANTIATE_TEST_SUITE_P(
    Table, StartOrder,
    ::testing::Values(
        StartCase{"CreatedAThenB",
                  [](engine::Scene& s, Stepper*& a, GameObject*&) {
                    a = &s.CreateGameObject("a").AddComponent<Stepper>("A");
                    s.CreateGameObject("b").AddComponent<Stepper>("B");
                  },
                  kFixed, kBothWholeFrame, kBothSteps},
        StartCase{"CreatedBThenA",
                  [](engine::Scene& s, Stepper*& a, GameObject*&) {
                    // Creation order alone decides: with B made first, B leads in every phase of
                    // both frames.
                    s.CreateGameObject("b").AddComponent<Stepper>("B");
                    a = &s.CreateGameObject("a").AddComponent<Stepper>("A");
                  },
                  kFixed,
                  {"B.Start", "A.Start", "B.FixedUpdate", "A.FixedUpdate", "B.Update", "A.Update",
                   "B.LateUpdate", "A.LateUpdate"},
                  {"B.FixedUpdate", "A.FixedUpdate", "B.Update", "A.Update", "B.LateUpdate",
                   "A.LateUpdate"}},
        StartCase{"BothOnOneObject",
                  [](engine::Scene& s, Stepper*& a, GameObject*&) {
                    GameObject& o = s.CreateGameObject("o");
                    a = &o.AddComponent<Stepper>("A");
                    // On a single object, the order in which components are added takes the place
                    // of creation order.
                    o.AddComponent<Stepper>("B");
                  },
                  kFixed, kBothWholeFrame, kBothSteps},
        StartCase{"ParentAChildB",
                  [](engine::Scene& s, Stepper*& a, GameObject*&) {
                    GameObject& parent = s.CreateGameObject("a");
                    a = &parent.AddComponent<Stepper>("A");
                    // A child made after its parent follows it, just as a separate object would.
                    s.CreateGameObject("b", &parent.transform()).AddComponent<Stepper>("B");
                  },
                  kFixed, kBothWholeFrame, kBothSteps},
        StartCase{"FrameWithoutAFixedStep",
                  [](engine::Scene& s, Stepper*& a, GameObject*&) {
                    // With no fixed step in the first frame, Start must still come before Update,
                    // and the FixedUpdate of the second frame must not bring another Start.
                    a = &s.CreateGameObject("a").AddComponent<Stepper>("A");
                    s.CreateGameObject("b").AddComponent<Stepper>("B");
                  },
                  kShort,
                  {"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate", "B.LateUpdate"},
                  kBothSteps},
        StartCase{"ActivatedInAStartLaterInOrder",
                  AThenDormantB(&Stepper::onStart),
                  kFixed,
                  {"A.Start", "B.Awake", "B.OnEnable", "A.FixedUpdate", "A.Update", "A.LateUpdate"},
                  kBStartsSecond},
        StartCase{"ActivatedInAStartEarlierInOrder",
                  DormantBThenA(&Stepper::onStart),
                  kFixed,
                  {"A.Start", "B.Awake", "B.OnEnable", "A.FixedUpdate", "A.Update", "A.LateUpdate"},
                  kBStartsSecondBFirst},
        StartCase{"ActivatedInFixedUpdate",
                  AThenDormantB(&Stepper::onFixedUpdate),
                  kFixed,
                  {"A.Start", "A.FixedUpdate", "B.Awake", "B.OnEnable", "A.Update", "A.LateUpdate"},
                  kBStartsSecond},
        StartCase{"ActivatedInUpdateLaterInOrder",
                  AThenDormantB(&Stepper::onUpdate),
                  kFixed,
                  {"A.Start", "A.FixedUpdate", "A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate"},
                  kBStartsSecond},
        StartCase{"ActivatedInUpdateEarlierInOrder",
                  DormantBThenA(&Stepper::onUpdate),
                  kFixed,
                  {"A.Start", "A.FixedUpdate", "A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate"},
                  kBStartsSecondBFirst},
        StartCase{"ActivatedInLateUpdate",
                  AThenDormantB(&Stepper::onLateUpdate),
                  kFixed,
                  {"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate", "B.Awake", "B.OnEnable"},
                  kBStartsSecond},
        StartCase{"EnabledInUpdate",
                  [](engine::Scene& s, Stepper*& a, GameObject*& b) {
                    a = &s.CreateGameObject("a").AddComponent<Stepper>("A");
                    b = &s.CreateGameObject("b");
                    auto& stepper = b->AddComponent<Stepper>("B");
                    // B was added to an active object, so its Awake and OnEnable have run and are
                    // dropped with the setup entries. Disabling it before the first frame holds
                    // back its Start, and enabling it later gives a second OnEnable but no second
                    // Awake.
                    stepper.SetEnabled(false);
                    // The capture refers to the component itself, not to the local name, so it is
                    // still good when the hook runs after setup has returned.
                    a->onUpdate = [&stepper](Stepper&) { stepper.SetEnabled(true); };
                  },
                  kFixed,
                  {"A.Start", "A.FixedUpdate", "A.Update", "B.OnEnable", "A.LateUpdate"},
                  kBStartsSecond},
        StartCase{"InstantiatedInUpdate",
                  [](engine::Scene& s, Stepper*& a, GameObject*&) {
                    a = &s.CreateGameObject("a").AddComponent<Stepper>("A");
                    // B does not exist until this hook runs. Its Awake and OnEnable come during
                    // Instantiate, and its Start waits for the next frame as with an activated
                    // object.
                    a->onUpdate = [](Stepper& self) {
                      self.scene().Instantiate(engine::Prefab{
                          "B", [](GameObject& root) { root.AddComponent<Stepper>("B"); }});
                    };
                  },
                  kFixed,
                  {"A.Start", "A.FixedUpdate", "A.Update", "B.Awake", "B.OnEnable", "A.LateUpdate"},
                  kBStartsSecond},
        // Activated from outside the behaviour steps (as a UI event at the head of a frame is):
        // it starts in the coming frame, before any step of it.
        StartCase{"ActivatedBetweenFrames",
                  [](engine::Scene& s, Stepper*& a, GameObject*& b) {
                    a = &s.CreateGameObject("a").AddComponent<Stepper>("A");
                    // No hook is set on A: the between function activates B after the first frame.
                    // Its Awake and OnEnable are dropped, and the second frame opens with B.Start
                    // ahead of the fixed step that the two short frames add up to.
                    b = &Dormant(s);
                  },
                  kShort,
                  {"A.Start", "A.Update", "A.LateUpdate"},
                  kBStartsSecond,
                  [](GameObject& b) { b.SetActive(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

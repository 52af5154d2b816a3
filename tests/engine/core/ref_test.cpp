/*
 * Checks how engine::Ref behaves when its target is live, never set or destroyed, and how script
 * components are looked up. A Ref converts to false once its target is gone, and reading through
 * it then throws NullReferenceError. When that happens inside a behaviour's step, the frame loop
 * logs the error and carries on, which the Reader class below is used to show. EngineTest supplies
 * the scene, the frame ticks and the log query.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/script_behaviour.h"
#include "tests/support/engine_test.h"

namespace {

using engine::LogType;
using testing_support::EngineTest;

class Target : public engine::ScriptBehaviour {
 public:
  int value = 7;
};

// Reads its reference every frame, as a behaviour with an editor-set field does.
class Reader : public engine::ScriptBehaviour {
 public:
  engine::Ref<Target> target;
  engine::Ref<engine::GameObject> object;
  int reads = 0;
  void Update() override {
    // Comes first on purpose: if target is missing, the throw here leaves both reads and the
    // object's name untouched, which the test checks.
    reads += target->value;
    object->SetName("seen");
  }
};

// Derives from Behaviour directly, so a search for ScriptBehaviour must pass over it.
class EngineComponent : public engine::Behaviour {};

class RefTest : public EngineTest {};

TEST_F(RefTest, LiveTargetReadsThrough) {
  engine::GameObject& a = Create("a");
  Target& target = a.AddComponent<Target>();
  engine::Ref<Target> ref = target;
  engine::Ref<engine::GameObject> objectRef = a;
  EXPECT_TRUE(ref);
  EXPECT_EQ(ref.Get(), &target);
  EXPECT_EQ(ref->value, 7);
  // Compares addresses, so dereferencing must yield the object itself and not a copy.
  EXPECT_EQ(&*objectRef, &a);
}

TEST_F(RefTest, EmptyReferenceThrowsNamingTheType) {
  engine::Ref<Target> ref;
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
  try {
    (void)ref->value;
    FAIL() << "no exception";
  } catch (const engine::NullReferenceError& e) {
    EXPECT_NE(std::string(e.what()).find("Target"), std::string::npos) << e.what();
  }
}

TEST_F(RefTest, DestroyedTargetReadsAsEmptyOnceFreed) {
  engine::GameObject& a = Create("a");
  Target& target = a.AddComponent<Target>();
  engine::Ref<Target> ref = target;
  engine::Ref<engine::GameObject> objectRef = a;
  // Only the object is destroyed, yet the reference to its component must go empty with it.
  engine::Destroy(a);
  // Until the end of the frame the object is still there, as in mainstream engines.
  EXPECT_TRUE(ref);
  Tick();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objectRef);
  EXPECT_THROW((void)ref->value, engine::NullReferenceError);
}

TEST_F(RefTest, ReadingAMissingReferenceInAStepIsLoggedAndTheFrameGoesOn) {
  engine::GameObject& a = Create("reader");
  Reader& reader = a.AddComponent<Reader>();
  engine::GameObject& b = Create("target");
  Target& target = b.AddComponent<Target>();
  // Set now so that target is the only missing reference in the first frame.
  reader.object = a;
  Tick();  // target unset: the step ends at the first read
  EXPECT_EQ(reader.reads, 0);
  EXPECT_TRUE(Logged(LogType::kError,
                     "Exception in Update of reader: NullReferenceError: a "
                     "reference of type " +
                         engine::TypeName(typeid(Target)) +
                         " is not set or its object was destroyed"));
  EXPECT_NE(a.Name(), "seen");

  // The same Reader runs again in the next frame: an exception does not switch it off. It then
  // adds 7 to a count still at 0.
  reader.target = target;
  Tick();
  EXPECT_EQ(reader.reads, 7);
  EXPECT_EQ(a.Name(), "seen");
}

TEST_F(RefTest, ScriptLookupSkipsEngineComponents) {
  engine::GameObject& a = Create("a");
  // Added ahead of the script, so a lookup that just took the first behaviour would be caught.
  a.AddComponent<EngineComponent>();
  Target& script = a.AddComponent<Target>();
  engine::GameObject& child = Create("child");
  child.transform().SetParent(&a.transform(), false);
  Reader& childScript = child.AddComponent<Reader>();
  child.AddComponent<EngineComponent>();

  const auto own = a.GetComponents<engine::ScriptBehaviour>();
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0], &script);
  // The search includes the starting object, whose script comes first, and then the child's.
  const auto tree = a.GetComponentsInChildren<engine::ScriptBehaviour>();
  ASSERT_EQ(tree.size(), 2u);
  EXPECT_EQ(tree[1], &childScript);
  EXPECT_EQ(a.GetComponents<engine::Behaviour>().size(), 2u);
}

}  // namespace

/*
 * Moves a capsule or a crate through a trigger volume and checks the enter and exit calls that
 * both sides record. The fixture's constructor sets up volume, capsule and floor; each test then
 * moves or switches something and runs fixed steps, since the calls are looked for only after a
 * step. Leaving a volume reports an exit, but disabling or destroying one side while they overlap
 * ends the contact without one. Enabling it again inside counts as a new entry.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::Vector3;

// Switches its own collider off on every entry, as one-shot volumes do.
class OneShot : public engine::Behaviour {
 public:
  // Disables the collider while its own entry is being reported, so the engine must cope with that
  // change in mid-callback. The object needs a BoxCollider, as the result of the lookup is used
  // unchecked.
  void OnTriggerEnter(engine::Collider& /*other*/) override {
    ++entries;
    GetComponent<engine::BoxCollider>()->SetEnabled(false);
  }
  int entries = 0;
};

class TriggerTest : public PhysicsTest {
 protected:
  // A 2 x 2 x 2 volume centred at (0, 1, 5), and a capsule at the origin.
  TriggerTest() : volume(Box("Volume", {0, 1, 5}, {2, 2, 2}, true)), capsule(Capsule({0, 0, 0})) {
    // Capsule adds a recorder by itself and Box does not, so the volume gets its own here.
    volume.gameObject().AddComponent<Recorder>();
    Floor();
  }
  // Moves the capsule, then runs frames until exactly one fixed step has passed.
  void MoveCapsuleTo(float z) {
    // Move takes an offset, so the target is turned into one: from z = 5, a target of 10 gives a
    // move of 5.
    capsule.Move({0, -0.001f, z - capsule.transform().Position().z});
    Step();
  }
  // Each frame lasts as long as a fixed step, so the number of frames is the number of steps.
  void Step(int steps = 1) { Tick(steps, 0.02f); }
  Recorder& Inside() { return RecorderOf(volume); }
  Recorder& Player() { return RecorderOf(capsule); }

  // The volume can be destroyed by a test, and this reference and Inside() must not be used after
  // that.
  engine::BoxCollider& volume;
  engine::CharacterController& capsule;
};

TEST_F(TriggerTest, FiresOnBothSidesOncePerEntryAndOnLeaving) {
  MoveCapsuleTo(5);
  EXPECT_EQ(Inside().calls, (std::vector<std::string>{"enter:Player"}));
  EXPECT_EQ(Player().calls, (std::vector<std::string>{"enter:Volume"}));
  Step(30);  // staying inside fires nothing more
  MoveCapsuleTo(5.2f);
  EXPECT_EQ(Inside().calls.size(), 1u);

  // The volume ends at z = 6, so a capsule of radius 0.5 at 10 is well outside.
  MoveCapsuleTo(10);
  EXPECT_EQ(Inside().calls, (std::vector<std::string>{"enter:Player", "exit:Player"}));
  EXPECT_EQ(Player().calls, (std::vector<std::string>{"enter:Volume", "exit:Volume"}));
  MoveCapsuleTo(5);
  EXPECT_EQ(Player().Count("enter:Volume"), 2);
}

TEST_F(TriggerTest, DisabledAndEnabledAgainWhileInsideItReportsANewEnter) {
  MoveCapsuleTo(5);
  volume.SetEnabled(false);
  Step(3);
  EXPECT_EQ(Player().calls, (std::vector<std::string>{"enter:Volume"}));  // no exit on disable
  volume.SetEnabled(true);
  // The capsule has not moved; switching the volume back on is enough for a second entry.
  Step();
  EXPECT_EQ(Player().Count("enter:Volume"), 2);
  EXPECT_EQ(Inside().Count("enter:Player"), 2);
}

TEST_F(TriggerTest, ADisabledTriggerNeverFires) {
  volume.SetEnabled(false);
  MoveCapsuleTo(5);
  Step(10);
  MoveCapsuleTo(10);
  EXPECT_TRUE(Player().calls.empty());
  EXPECT_TRUE(Inside().calls.empty());
}

TEST_F(TriggerTest, AnInactiveVolumeNeverFires) {
  volume.gameObject().SetActive(false);
  MoveCapsuleTo(5);
  EXPECT_TRUE(Player().calls.empty());
}

TEST_F(TriggerTest, ADisabledCapsuleEntersNothingAndEntersOnceEnabledInside) {
  capsule.SetEnabled(false);
  // The move has to work while the capsule is disabled, or enabling it below would not find it
  // inside.
  MoveCapsuleTo(5);
  Step(5);
  EXPECT_TRUE(Player().calls.empty());
  capsule.SetEnabled(true);
  Step();
  EXPECT_EQ(Player().calls, (std::vector<std::string>{"enter:Volume"}));
}

TEST_F(TriggerTest, ATeleportOutOfTheVolumeFromItsOwnCallbackIsClean) {
  // The pattern of the player's exits: disable the capsule, move it, enable it again.
  struct Teleporter : engine::Behaviour {
    void OnTriggerEnter(engine::Collider& /*other*/) override {
      auto* c = GetComponent<engine::CharacterController>();
      c->SetEnabled(false);
      // A height of 1 puts the feet at y = 0, level with the floor's top.
      c->transform().SetPosition({0, 1, -5});
      c->SetEnabled(true);
    }
  };
  capsule.gameObject().AddComponent<Teleporter>();
  MoveCapsuleTo(5);
  // These steps give a late exit or a second entry time to show up.
  Step(10);
  EXPECT_EQ(Player().calls, (std::vector<std::string>{"enter:Volume"}));
  EXPECT_EQ(Inside().calls, (std::vector<std::string>{"enter:Player"}));
  EXPECT_FLOAT_EQ(capsule.transform().Position().z, -5.0f);
}

TEST_F(TriggerTest, AVolumeSwitchedOffByItsCallbackFiresOnceUntilSwitchedOnAgain) {
  auto& once = volume.gameObject().AddComponent<OneShot>();
  MoveCapsuleTo(5);
  // Still inside the volume, which is now off, so moving about must not count again.
  MoveCapsuleTo(5.3f);
  Step(10);
  EXPECT_EQ(once.entries, 1);
  volume.SetEnabled(true);
  Step();
  EXPECT_EQ(once.entries, 2);
}

TEST_F(TriggerTest, DisabledBehavioursAreToldToo) {
  auto& recorder = Player();
  recorder.SetEnabled(false);
  MoveCapsuleTo(5);
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"enter:Volume"}));
}

TEST_F(TriggerTest, ARigidBodyFallingThroughEntersAndLeaves) {
  engine::GameObject& crate = Create("Crate");
  crate.transform().SetPosition({0, 4, 5});
  crate.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
  crate.AddComponent<engine::Rigidbody>();
  auto& log = crate.AddComponent<Recorder>();
  volume.transform().SetPosition({0, 2, 5});
  // The volume now spans y = 1.75 to 2.25. The crate overlaps it for 1 m of its fall and moves
  // about 0.14 m per step at most there, so it cannot skip past between two steps.
  volume.SetSize({2, 0.5f, 2});
  Advance(2.0f);
  EXPECT_EQ(log.calls, (std::vector<std::string>{"enter:Volume", "exit:Volume"}));
  EXPECT_EQ(Inside().calls, (std::vector<std::string>{"enter:Crate", "exit:Crate"}));
  EXPECT_NEAR(crate.transform().Position().y, 0.25f, 0.02f);  // passed through, rests below
}

TEST_F(TriggerTest, ABodyAsleepInsideAVolumeSwitchedOffAndOnEntersAgain) {
  engine::GameObject& crate = Create("Crate");
  crate.transform().SetPosition({0, 0.5f, 5});
  crate.AddComponent<engine::BoxCollider>();
  auto& body = crate.AddComponent<engine::Rigidbody>();
  // Four seconds, enough for the crate to fall asleep on the floor inside the volume.
  Step(200);
  ASSERT_TRUE(body.IsSleeping());
  EXPECT_EQ(Inside().calls, (std::vector<std::string>{"enter:Crate"}));
  volume.SetEnabled(false);
  Step();
  volume.SetEnabled(true);
  // A sleeping body does not move, yet the volume must find it again.
  Step();
  EXPECT_EQ(Inside().calls, (std::vector<std::string>{"enter:Crate", "enter:Crate"}));
}

TEST_F(TriggerTest, DestroyingTheVolumeWhileInsideEndsItQuietly) {
  MoveCapsuleTo(5);
  engine::Destroy(volume.gameObject());
  Step(5);
  MoveCapsuleTo(10);
  // The capsule gets no exit, neither when the volume goes nor when it later walks out of the
  // place.
  EXPECT_EQ(Player().calls, (std::vector<std::string>{"enter:Volume"}));
}

}  // namespace
}  // namespace physics_test

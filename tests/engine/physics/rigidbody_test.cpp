/*
 * Drives rigidbodies through a small physics scene and checks where they end up and how fast they
 * move. Most tests build crates on the fixture, push them or change their state, let time pass
 * with Tick or Advance, and then read position, velocity or sleep state. Velocity changes from
 * impulses show up right after the call, while forces, gravity and movement need a simulation step
 * of 0.02 s. Ticks are shorter than a step by default, so the number of ticks decides how many
 * steps have run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/case_name.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::Vector3;

class RigidbodyTest : public PhysicsTest {
 protected:
  // The object is placed before its collider and body are added, so both start at the given
  // position. With the default mass of 1, an impulse and the velocity change it causes have the
  // same numbers.
  Rigidbody& Crate(Vector3 position, float mass = 1.0f, bool kinematic = false) {
    engine::GameObject& object = Create("Crate");
    object.transform().SetPosition(position);
    object.AddComponent<engine::BoxCollider>();
    auto& body = object.AddComponent<Rigidbody>();
    body.SetMass(mass);
    body.SetIsKinematic(kinematic);
    return body;
  }
};

TEST_F(RigidbodyTest, ADynamicBoxFallsAndRestsOnTheFloor) {
  Floor();
  auto& crate = Crate({0, 3, 0});
  Tick(6);  // a tenth of a second: falling
  EXPECT_LT(crate.transform().Position().y, 3.0f);
  EXPECT_LT(crate.LinearVelocity().y, -0.5f);
  Advance(3.0f);
  // The crate is one unit high, so its centre rests half a unit above the floor's top at y = 0.
  EXPECT_NEAR(crate.transform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(crate.LinearVelocity().Magnitude(), 0.0f, 0.05f);
  EXPECT_TRUE(engine::Quaternion::ApproxEqual(crate.transform().Rotation(),
                                              engine::Quaternion::Identity(), 1.0f));
}

// More resting contacts than the world's pools hold (256 of each): the rest come from the heap
// and every crate still rests on the floor.
TEST_F(RigidbodyTest, MoreCratesThanThePoolsHoldAllComeToRest) {
  Floor();
  std::vector<Rigidbody*> crates;
  for (int i = 0; i < 300; ++i) {
    // Twenty columns by fifteen rows: x runs from -14 to 14.5 and z from -10 to 11. At 1.5 apart
    // the unit crates never touch, so each one has to be held up by the floor itself.
    crates.push_back(&Crate({1.5f * static_cast<float>(i % 20) - 14.0f, 0.6f,
                             1.5f * static_cast<float>(i / 20) - 10.0f}));
  }
  Advance(2.0f);
  for (Rigidbody* crate : crates) {
    ASSERT_NEAR(crate->transform().Position().y, 0.5f, 0.02f) << crate->transform().Position().x;
  }
}

struct ForceCase {
  ForceMode mode;
  float mass;
  Vector3 applied;
  Vector3 velocityChange;  // right after the call, before any step
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesTheVelocityAsItsModeSays) {
  auto& crate = Crate({0, 10, 0}, GetParam().mass);
  crate.AddForce(GetParam().applied, GetParam().mode);
  // Read before any tick, so gravity has not yet added to the velocity.
  EXPECT_TRUE(Vector3::ApproxEqual(crate.LinearVelocity(), GetParam().velocityChange, 1e-4f))
      << crate.LinearVelocity();
}

std::string ModeName(ForceMode mode) {
  switch (mode) {
    case ForceMode::kForce:
      return "Force";
    case ForceMode::kAcceleration:
      return "Acceleration";
    case ForceMode::kImpulse:
      return "Impulse";
    case ForceMode::kVelocityChange:
      return "VelocityChange";
  }
  return "Other";
}

// An impulse is divided by the mass: 4 / 2 gives 2, and 3 / 0.5 gives 6. A velocity change ignores
// the mass, so {1, 2, 3} stays as it is even at mass 4.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{ForceMode::kImpulse, 2.0f, {4, 0, -2}, {2, 0, -1}},
                      ForceCase{ForceMode::kImpulse, 0.5f, {0, 3, 0}, {0, 6, 0}},
                      ForceCase{ForceMode::kVelocityChange, 4.0f, {1, 2, 3}, {1, 2, 3}},
                      // Forces act over the next step only.
                      ForceCase{ForceMode::kForce, 2.0f, {10, 0, 0}, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<ForceCase>& info) {
      // The mass is part of the name because two cases share the impulse mode, and googletest
      // needs unique names within a suite.
      return ModeName(info.param.mode) + "Mass" + testing_support::NumberName(info.param.mass);
    });

TEST_F(RigidbodyTest, AForceActsOverOneStep) {
  auto& crate = Crate({0, 10, 0}, 2.0f);
  crate.AddForce({10, 0, 0});
  Tick(2);  // exactly one 0.02 s step: 10 N / 2 kg * 0.02 s
  EXPECT_NEAR(crate.LinearVelocity().x, 0.1f, 1e-4f);
  // Five ticks make about 0.083 s, four steps in all. A force that stayed on would have brought x
  // to 0.4 by now.
  Tick(3);
  EXPECT_NEAR(crate.LinearVelocity().x, 0.1f, 1e-4f);
}

TEST_F(RigidbodyTest, AnImpulseCarriesOnThroughTheStepUnderGravity) {
  auto& crate = Crate({0, 10, 0}, 2.0f);
  crate.AddForce({0, 0, 4}, ForceMode::kImpulse);
  Tick(2);
  EXPECT_NEAR(crate.LinearVelocity().z, 2.0f, 1e-4f);
  EXPECT_NEAR(crate.LinearVelocity().y, -9.81f * 0.02f, 1e-4f);
  // One step at 2 units per second moves it 0.04.
  EXPECT_GT(crate.transform().Position().z, 0.03f);
}

TEST_F(RigidbodyTest, AnAngularImpulseSpinsItAndAnOffCentreImpulseToo) {
  auto& spun = Crate({0, 10, 0});
  spun.AddTorque({0, 1, 0}, ForceMode::kImpulse);
  EXPECT_GT(spun.AngularVelocity().y, 0.1f);
  auto& pushed = Crate({5, 10, 0});
  // The push acts 0.5 to the right of the centre, so the torque is (0.5, 0, 0) x (0, 0, 1) = (0,
  // -0.5, 0): a negative spin about y. The linear velocity is the same as for a central push.
  pushed.AddForceAtPosition({0, 0, 1}, {5.5f, 10, 0}, ForceMode::kImpulse);
  EXPECT_NEAR(pushed.LinearVelocity().z, 1.0f, 1e-4f);
  EXPECT_LT(pushed.AngularVelocity().y, -0.1f);  // pushed forward on its right side
}

TEST_F(RigidbodyTest, AKinematicBodyIgnoresGravityAndImpulsesAndFollowsItsTransform) {
  auto& crate = Crate({0, 3, 0}, 1.0f, true);
  crate.AddForce({0, 5, 0}, ForceMode::kImpulse);
  crate.AddForce({5, 0, 0}, ForceMode::kVelocityChange);
  crate.AddTorque({0, 3, 0}, ForceMode::kImpulse);
  Advance(1.0f);
  EXPECT_EQ(crate.transform().Position(), (Vector3{0, 3, 0}));
  EXPECT_EQ(crate.AngularVelocity(), Vector3::Zero());

  // It moves where its transform goes and pushes a dynamic body out of the way.
  auto& loose = Crate({2, 3, 0});
  // The kinematic crate now spans x from 1 to 2 and overlaps the loose one, which starts at 1.5.
  crate.transform().SetPosition({1.5f, 3, 0});
  Tick(2);
  EXPECT_GT(loose.transform().Position().x, 2.2f);
}

TEST_F(RigidbodyTest, SwitchingKinematicOffLetsItFall) {
  Floor();
  auto& crate = Crate({0, 2, 0}, 1.0f, true);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(crate.transform().Position().y, 2.0f);
  crate.SetIsKinematic(false);
  Advance(2.0f);
  EXPECT_NEAR(crate.transform().Position().y, 0.5f, 0.02f);
  // And kinematic again, put back by its transform.
  crate.SetIsKinematic(true);
  crate.transform().SetPosition({0, 2, 0});
  Advance(0.5f);
  EXPECT_FLOAT_EQ(crate.transform().Position().y, 2.0f);
}

TEST_F(RigidbodyTest, SettingTheTransformTeleportsADynamicBodyAndKeepsItsVelocity) {
  auto& crate = Crate({0, 10, 0});
  crate.SetLinearVelocity({3, 0, 0});
  Tick(1, 0.1f);  // five steps
  crate.transform().SetPosition({-20, 50, 0});
  Tick(1, 0.1f);
  // Five steps at 3 units per second add 0.3 to the new x, which shows that the teleport did not
  // reset the velocity.
  EXPECT_NEAR(crate.transform().Position().x, -20 + 3 * 0.1f, 1e-3f);
  EXPECT_LT(crate.transform().Position().y, 50.0f);
  EXPECT_GT(crate.transform().Position().y, 49.5f);
  EXPECT_NEAR(crate.LinearVelocity().x, 3.0f, 1e-4f);
}

TEST_F(RigidbodyTest, ItsCollidersMoveWithItAndStaticOnesStayWhenItIsGone) {
  Floor();
  auto& crate = Crate({0, 3, 0});
  auto* box = crate.GetComponent<engine::BoxCollider>();
  EXPECT_EQ(box->AttachedRigidbody(), &crate);
  Advance(2.0f);
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast({0, 5, 0}, Vector3::Down(), 10, hit));
  EXPECT_EQ(hit.collider, box);
  EXPECT_EQ(hit.rigidbody(), &crate);
  EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);

  // This removes the body component alone. The object and its box live on, so the box pointer
  // stays usable while the crate reference must not be touched again.
  engine::Destroy(crate);
  Tick();
  EXPECT_EQ(box->AttachedRigidbody(), nullptr);
  ASSERT_TRUE(engine::Physics::Raycast({0, 5, 0}, Vector3::Down(), 10, hit));
  EXPECT_EQ(hit.collider, box);
  EXPECT_EQ(hit.rigidbody(), nullptr);
}

TEST_F(RigidbodyTest, ABodyAsleepOnAStaticColliderFallsWhenTheColliderGoesOrMoves) {
  Floor();
  // The shelf's top is at 2.1, so a crate centred at 2.6 starts in contact and soon falls asleep.
  auto& shelf = Box("Shelf", {0, 2, 0}, {2, 0.2f, 2});
  auto& crate = Crate({0, 2.6f, 0});
  Advance(4.0f);
  ASSERT_TRUE(crate.IsSleeping());
  shelf.gameObject().SetActive(false);
  Advance(1.0f);
  EXPECT_NEAR(crate.transform().Position().y, 0.5f, 0.02f);

  Advance(4.0f);
  ASSERT_TRUE(crate.IsSleeping());
  Box("Lift", {0, 1.5f, 5}, {2, 0.2f, 2});
  auto& other = Crate({0, 2.1f, 5});
  Advance(4.0f);
  ASSERT_TRUE(other.IsSleeping());
  // The lift is two units deep, so at z = 9 it no longer reaches the crate at z = 5. Nothing
  // touches the crate itself; losing its support has to wake it.
  ActiveScene().Find("Lift")->transform().SetPosition({0, 1.5f, 9});
  Advance(1.0f);
  EXPECT_NEAR(other.transform().Position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, AnInactiveBodyIsNotSimulatedUntilActivated) {
  auto& crate = Crate({0, 3, 0});
  crate.gameObject().SetActive(false);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(crate.transform().Position().y, 3.0f);
  crate.gameObject().SetActive(true);
  Advance(0.5f);
  // Half a second of free fall covers about 1.2 units, which takes it from 3 to below 2.
  EXPECT_LT(crate.transform().Position().y, 2.0f);
}

}  // namespace
}  // namespace physics_test

/*
 * Walks a capsule character through small scenes of boxes and checks where it ends up, whether it
 * is grounded and which hits it reports. The fixture places the colliders, a Walker component
 * moves the capsule with a set velocity over many frames, and a recorder collects the contacts.
 * Other tests call Move directly to check a single step. Expected positions follow from the
 * collider faces, less the capsule's radius of 0.5 and its skin. Colliders turned or moved after
 * creation, and bounds used for a ray, need a transform sync before the physics queries.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/case_name.h"

namespace physics_test {
namespace {

using engine::CharacterController;
using engine::Vector3;

class CharacterControllerTest : public PhysicsTest {
 protected:
  // Settles a capsule on the floor, then walks it with the velocity for `frames` frames.
  Walker& Walk(CharacterController& capsule, Vector3 velocity, int frames) {
    auto& walker = capsule.gameObject().AddComponent<Walker>();
    Tick(5);
    walker.velocity = velocity;
    Tick(frames);
    return walker;
  }
};

TEST_F(CharacterControllerTest, WalkingOnTheFloorStaysGroundedWithoutSinking) {
  Floor();
  auto& capsule = Capsule({0, 0.02f, 0});
  auto& walker = capsule.gameObject().AddComponent<Walker>();
  walker.velocity = {2, 0, 1};
  for (int frame = 0; frame < 120; ++frame) {
    Tick();
    if (frame < 3) continue;  // settling onto the floor
    ASSERT_TRUE(capsule.IsGrounded()) << "frame " << frame;
    // The feet may hover by the skin width but must not sink below the floor's top at y = 0.
    ASSERT_GE(Feet(capsule), -1e-3f) << "frame " << frame;
    ASSERT_LE(Feet(capsule), capsule.SkinWidth() + 0.03f) << "frame " << frame;
  }
  // 120 frames at 60 Hz are two seconds, so speeds of 2 and 1 give about 4 along X and 2 along Z.
  // A shortfall would mean that contact with the floor slows the walk.
  EXPECT_NEAR(capsule.transform().Position().x, 2 * 120 / 60.0f, 0.1f);
  EXPECT_NEAR(capsule.transform().Position().z, 1 * 120 / 60.0f, 0.05f);
  ASSERT_FALSE(RecorderOf(capsule).hits.empty());
  EXPECT_EQ(RecorderOf(capsule).hits.back().collider->gameObject().Name(), "Floor");
}

TEST_F(CharacterControllerTest, SlidesAlongAWallMetAtAnAngleAndReportsIt) {
  Floor();
  auto& wall = Box("Wall", {0, 1, 3}, {20, 2, 1});  // face at z = 2.5
  auto& capsule = Capsule({0, 0, 0});
  // 30 degrees off the wall's normal, for two seconds: blocked in z, free in x.
  Walk(capsule, {std::sin(0.5236f) * 3, 0, std::cos(0.5236f) * 3}, 120);
  const Vector3 p = capsule.transform().Position();
  // The wall's face at 2.5 less the radius of 0.5 puts the centre at 2.0 or nearer, and the skin
  // keeps it slightly further back. Unblocked, it would have reached about 5.2.
  EXPECT_LE(p.z, 2.0f - capsule.SkinWidth() + 0.01f);
  EXPECT_GE(p.z, 2.0f - capsule.SkinWidth() - 0.05f);
  // The sideways speed is 3 * sin 30° = 1.5, so free sliding covers about 3 units in two seconds.
  EXPECT_GT(p.x, 2.0f);  // kept sliding along x
  bool reported = false;
  for (const auto& hit : RecorderOf(capsule).hits) {
    // The floor is reported as well, so only hits on the wall are checked. The flag makes the test
    // fail if there were none, since the checks in the loop would then not run.
    if (hit.collider != &wall) continue;
    reported = true;
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 2.5f, 1e-2f);
    EXPECT_EQ(hit.controller, &capsule);
    EXPECT_GT(hit.moveDirection.z, 0.0f);
  }
  EXPECT_TRUE(reported);
}

struct StepCase {
  float height;
  bool climbs;
};

class StepTest : public CharacterControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, ClimbsStepsUpToTheStepOffset) {
  Floor();
  const float h = GetParam().height;
  // Placing the centre at half the height rests the box on the floor, so its top is at `h`.
  Box("Step", {0, h / 2, 3}, {10, h, 4});  // front face at z = 1
  auto& capsule = Capsule({0, 0, 0});
  // 90 frames at speed 2 cover 3 units, enough to pass the step's front face and stand on top of
  // it.
  Walk(capsule, {0, 0, 2}, 90);
  if (GetParam().climbs) {
    EXPECT_GT(capsule.transform().Position().z, 1.5f);
    EXPECT_NEAR(Feet(capsule), h, capsule.SkinWidth() + 0.02f);
    EXPECT_TRUE(capsule.IsGrounded());
  } else {
    // Blocked, the centre stops a radius of 0.5 short of the face. The feet must also stay near
    // the floor, so climbing partway up doesn't count as blocked.
    EXPECT_LE(capsule.transform().Position().z, 0.5f + 1e-3f);  // the face is at z = 1
    EXPECT_LT(Feet(capsule), capsule.SkinWidth() + 0.02f);
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, StepTest,
                         ::testing::Values(StepCase{0.2f, true}, StepCase{0.29f, true},
                                           StepCase{0.5f, false}, StepCase{1.0f, false}),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                           return "Height" + testing_support::NumberName(info.param.height);
                         });

struct SlopeCase {
  float degrees;
  bool climbs;
};

class SlopeTest : public CharacterControllerTest,
                  public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTest, ClimbsNoSlopeSteeperThanTheLimit) {
  Floor();
  // A ramp rising in +z from z = 1, tilted about x.
  const float angle = GetParam().degrees;
  const float radians = angle * engine::Mathf::Deg2Rad;
  // Half the length, 10, and half the thickness, 0.1, are the offsets turned through the angle
  // below to bring the low edge of the top face to the floor. At 20 degrees the centre lands at
  // about y = 3.33, z = 10.43.
  auto& ramp = Box("Ramp", {0, 0, 0}, {10, 0.2f, 20});
  ramp.transform().SetRotation(engine::Quaternion::Euler(-angle, 0, 0));
  // Bottom edge of the top face at z = 1, y = 0.
  ramp.transform().SetPosition(Vector3{0, std::sin(radians) * 10 - std::cos(radians) * 0.1f,
                                       1 + std::cos(radians) * 10 + std::sin(radians) * 0.1f});
  // Passes the ramp's new transform on to the physics world before the capsule walks against it.
  engine::Physics::SyncTransforms();
  auto& capsule = Capsule({0, 0, 0});
  Walk(capsule, {0, 0, 2}, 120);
  if (GetParam().climbs) {
    EXPECT_GT(Feet(capsule), 1.0f);
  } else {
    // The capsule may lift itself by up to a step at the foot of a steep ramp, so the limit is the
    // step offset with a little slack and not the floor.
    EXPECT_LT(Feet(capsule), capsule.StepOffset() + 0.1f);
  }
}

INSTANTIATE_TEST_SUITE_P(Angles, SlopeTest,
                         ::testing::Values(SlopeCase{20.0f, true}, SlopeCase{40.0f, true},
                                           SlopeCase{55.0f, false}, SlopeCase{70.0f, false}),
                         [](const ::testing::TestParamInfo<SlopeCase>& info) {
                           return testing_support::NumberName(info.param.degrees) + "Degrees";
                         });

TEST_F(CharacterControllerTest, WalkingOffALedgeMakesItAirborneAndFall) {
  Box("Ledge", {0, -0.5f, 0}, {4, 1, 4});  // top at 0, edge at z = 2, nothing below
  auto& capsule = Capsule({0, 0, 0});
  // At speed 3 the edge at z = 2 is passed after about 40 of the 70 frames, which leaves about
  // half a second to fall past the -0.5 checked below.
  Walk(capsule, {0, 0, 3}, 70);
  EXPECT_FALSE(capsule.IsGrounded());
  EXPECT_GT(capsule.transform().Position().z, 2.5f);
  EXPECT_LT(Feet(capsule), -0.5f);
}

TEST_F(CharacterControllerTest, DisabledItPassesThroughAWallAndCollidesAgainOnceEnabled) {
  Floor();
  Box("Wall", {0, 1, 2}, {20, 2, 0.5f});
  auto& capsule = Capsule({0, 0, 0});
  capsule.SetEnabled(false);
  // While disabled, Move is a plain shift by the full distance: it goes through the wall, reports
  // no hit and does not ground the capsule.
  capsule.Move({0, 0, 4});
  EXPECT_FLOAT_EQ(capsule.transform().Position().z, 4.0f);
  EXPECT_FALSE(capsule.IsGrounded());
  EXPECT_TRUE(RecorderOf(capsule).hits.empty());

  capsule.SetEnabled(true);
  capsule.Move({0, 0, -4});
  // Coming back from z = 4, it must stop on the far side. The wall's far face is at 2.25, and the
  // radius keeps the centre beyond 2.75.
  EXPECT_GT(capsule.transform().Position().z, 2.25f + 0.5f);
  ASSERT_FALSE(RecorderOf(capsule).hits.empty());
  EXPECT_EQ(RecorderOf(capsule).hits[0].collider->gameObject().Name(), "Wall");
}

TEST_F(CharacterControllerTest, TeleportedWhileDisabledItMovesOnFromTheNewPlace) {
  Floor();
  auto& capsule = Capsule({0, 0, 0});
  // This wall spans x = 8 to 12, so it can block only a capsule that really moves from the new
  // place; one still at x = 0 would pass it by.
  Box("Wall", {10, 1, 2}, {4, 2, 0.5f});
  capsule.SetEnabled(false);
  capsule.transform().SetPosition({10, 1, 0});
  capsule.SetEnabled(true);
  capsule.Move({0, -0.01f, 3});
  EXPECT_NEAR(capsule.transform().Position().x, 10.0f, 1e-4f);
  // The near face at 1.75 less the radius of 0.5 leaves 1.25 as the limit, far short of the 3
  // units asked for.
  EXPECT_LT(capsule.transform().Position().z, 1.25f);  // the wall at the new place stopped it
}

TEST_F(CharacterControllerTest, ADynamicBodyStopsItIsReportedWithItsBodyAndIsNotPushed) {
  Floor();
  engine::GameObject& crate = Create("Crate");
  crate.transform().SetPosition({0, 0.5f, 2});
  crate.AddComponent<engine::BoxCollider>();
  auto& body = crate.AddComponent<engine::Rigidbody>();
  auto& capsule = Capsule({0, 0, 0});
  Advance(1.0f);  // the crate settles
  // Taken after settling, so that the crate's own small drop isn't mistaken for a push by the
  // capsule.
  const Vector3 rest = crate.transform().Position();
  Walk(capsule, {0, 0, 2}, 60);
  EXPECT_LT(capsule.transform().Position().z, 1.0f);
  EXPECT_TRUE(Vector3::ApproxEqual(crate.transform().Position(), rest, 1e-3f));
  bool reported = false;
  // Floor contacts are in the same list, so one hit with the crate's body is enough.
  for (const auto& hit : RecorderOf(capsule).hits) reported |= hit.rigidbody() == &body;
  EXPECT_TRUE(reported);
}

TEST_F(CharacterControllerTest, StartingInsideASolidItIsPushedOut) {
  Floor();
  // The feet start 0.3 below the floor's top. The tiny downward move gives the controller a step
  // in which to resolve the overlap, and it must end on the surface, grounded.
  auto& capsule = Capsule({0, -0.3f, 0});
  capsule.Move({0, -0.01f, 0});
  EXPECT_GE(Feet(capsule), -1e-3f);
  EXPECT_TRUE(capsule.IsGrounded());
}

TEST_F(CharacterControllerTest, TheJumpProbeFromItsBottomFindsTheFloorAcrossTheSkin) {
  Floor();
  auto& capsule = Capsule({0, 0.3f, 0});
  auto& walker = capsule.gameObject().AddComponent<Walker>();
  Tick(30);
  ASSERT_TRUE(walker.GetComponent<CharacterController>()->IsGrounded());
  const engine::Bounds bounds = capsule.WorldBounds();
  // The lowest point of the bounds lies on the capsule's own surface, so the ray starts touching
  // it and must still report the floor.
  const Vector3 bottom{bounds.center.x, bounds.center.y - bounds.extents.y, bounds.center.z};
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast(bottom, Vector3::Down(), 0.1f, hit));
  EXPECT_EQ(hit.collider->gameObject().Name(), "Floor");  // not the capsule it starts on
  capsule.Move({0, 0.5f, 0});
  EXPECT_FALSE(capsule.IsGrounded());
  // The ray below relies on the physics world having the raised position. From about half a unit
  // up, a ray of 0.1 can't reach the floor, so a miss is the right answer in the air.
  engine::Physics::SyncTransforms();
  const engine::Bounds raised = capsule.WorldBounds();
  EXPECT_FALSE(engine::Physics::Raycast(
      {raised.center.x, raised.center.y - raised.extents.y, raised.center.z}, Vector3::Down(),
      0.1f));
}

TEST_F(CharacterControllerTest, ReportsBoundsForTheJumpProbe) {
  auto& capsule = Capsule({1, 2, 3});
  const engine::Bounds bounds = capsule.WorldBounds();
  // The y given to the fixture's Capsule is the height of the feet, so the bottom of the bounds is
  // at 2 and not at the centre's height.
  EXPECT_NEAR(bounds.center.y - bounds.extents.y, 2.0f, 1e-4f);
  EXPECT_NEAR(bounds.center.x, 1.0f, 1e-4f);
  EXPECT_NEAR(bounds.extents.x, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace physics_test

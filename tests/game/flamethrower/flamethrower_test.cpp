/*
 * Tests the flamethrower prop alone in a small scene: its rest position, the trembling once it is
 * armed, the flames once it is entered, and the reset. BuildAt makes a scene with the collider off
 * and the flames hidden, and the tests then take the prop through Activate, Play and Reset in that
 * order. The trembling is measured by sampling the height after each frame.
 */
#include "game/flamethrower/flamethrower.h"

#include <algorithm>
#include <string>

#include "engine/tween/tween.h"
#include "tests/support/engine_test.h"

namespace {

using engine::GameObject;
using engine::Tween;
using engine::Vector3;

class FlamethrowerTest : public testing_support::SceneTest {
 protected:
  // Each call loads a new scene under a new name and repoints the members, so one test can build
  // twice. A defaultPos of zero stands for "not set by the scene".
  void BuildAt(Vector3 position, Vector3 defaultPos = Vector3::Zero()) {
    LoadScene("Flamethrower" + std::to_string(++_scenes),
              [this, position, defaultPos](engine::Scene& scene) {
                GameObject& object = scene.CreateGameObject("Flamethrower");
                object.transform().SetLocalPosition(position);
                collider = &object.AddComponent<engine::BoxCollider>();
                collider->SetIsTrigger(true);
                collider->SetEnabled(false);
                flames = &scene.CreateGameObject("Flames", &object.transform());
                flames->SetActive(false);
                prop = &object.AddComponent<Flamethrower>();
                prop->_collider = *collider;
                prop->_flameParticles = *flames;
                prop->_defaultPos = defaultPos;
              });
    log.Clear();
  }
  float Height() const { return prop->transform().LocalPosition().y; }

  int _scenes = 0;
  Flamethrower* prop = nullptr;
  engine::BoxCollider* collider = nullptr;
  GameObject* flames = nullptr;
};

TEST_F(FlamethrowerTest, RestPositionIsWhereItStandsUnlessTheSceneSetOne) {
  BuildAt({-4, 1.2f, 0});
  EXPECT_EQ(prop->DefaultPosition(), (Vector3{-4, 1.2f, 0}));
  // The height set by the scene, 1.0, wins over the 1.2 at which the object stands.
  BuildAt({-4, 1.2f, 0}, {-4, 1.0f, 0});
  EXPECT_EQ(prop->DefaultPosition(), (Vector3{-4, 1.0f, 0}));
}

TEST_F(FlamethrowerTest, ArmedItTremblesTwoCentimetresUpAndDownWithoutEnd) {
  BuildAt({-4, 1.2f, 0});
  prop->Activate();
  EXPECT_TRUE(Logged(engine::LogType::kLog, "Flamethrower Activated"));
  EXPECT_TRUE(collider->Enabled());
  EXPECT_FALSE(flames->ActiveSelf());

  // Every 0.1 s it reaches one end of its 0.02 swing; it stays within it.
  float low = Height();
  float high = Height();
  int turns = 0;
  float last = Height();
  float direction = 0.0f;
  for (int frame = 0; frame < 600; ++frame) {  // 10 s
    Tick();
    const float h = Height();
    low = std::min(low, h);
    high = std::max(high, h);
    const float d = h - last;
    // A turn is a change of sign between two movements. Frames without movement are skipped and
    // keep the last direction, so a pause at an end of the swing is not counted twice.
    if (d != 0.0f && direction != 0.0f && (d > 0) != (direction > 0)) ++turns;
    if (d != 0.0f) direction = d;
    last = h;
  }
  EXPECT_NEAR(low, 1.2f, 1e-4f);
  EXPECT_NEAR(high, 1.22f, 1e-3f);
  // Ten seconds hold 100 strokes of 0.1 s, with 99 turns between them; the margin of 2 allows for
  // frame rounding.
  EXPECT_NEAR(turns, 99, 2);  // a turn every 0.1 s
  EXPECT_EQ(Tween::ActiveCount(&prop->transform()), 1);
}

TEST_F(FlamethrowerTest, EnteredItBurstsIntoFlameUntilTheReset) {
  BuildAt({-4, 1.2f, 0});
  prop->Activate();
  Tick(3);
  prop->Play();
  EXPECT_FALSE(collider->Enabled());
  EXPECT_TRUE(flames->ActiveSelf());
  Tick(30);
  EXPECT_TRUE(flames->ActiveSelf());

  prop->Reset();
  EXPECT_FALSE(flames->ActiveSelf());
  EXPECT_FALSE(collider->Enabled());
  EXPECT_EQ(prop->transform().LocalPosition(), (Vector3{-4, 1.2f, 0}));
  // Without an argument the count covers all tweens. A trembling tween still alive would move the
  // prop away from its rest position again.
  EXPECT_EQ(Tween::ActiveCount(), 0);
  EXPECT_TRUE(prop->gameObject().ActiveSelf());
  prop->Reset();
  EXPECT_EQ(prop->transform().LocalPosition(), (Vector3{-4, 1.2f, 0}));
  EXPECT_EQ(log.Count(engine::LogType::kError), 0u);
}

TEST_F(FlamethrowerTest, MissingReferencesAreReportedAtCreationAndResetGoesOn) {
  LoadScene("Bare", [this](engine::Scene& scene) {
    GameObject& object = scene.CreateGameObject("Flamethrower");
    object.transform().SetLocalPosition({1, 2, 3});
    prop = &object.AddComponent<Flamethrower>();
  });
  // One error for each unset reference, the collider and the flames.
  EXPECT_EQ(log.Count(engine::LogType::kError), 2u);
  // The prop is moved away first so that the reset has something to undo; the rest position was
  // taken from {1, 2, 3} at creation.
  prop->transform().SetLocalPosition({5, 5, 5});
  prop->Reset();
  EXPECT_EQ(prop->transform().LocalPosition(), (Vector3{1, 2, 3}));
  // The total is still 2, so the reset skips the unset references without reporting them again.
  EXPECT_EQ(log.Count(engine::LogType::kError), 2u);
}

}  // namespace

#include "engine/systems/engine_systems.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/media/audio_source.h"
#include "engine/media/synth.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tween.h"
#include "tests/support/engine_test.h"

namespace {

using engine::Vector3;

class EngineSystemsTest : public testing_support::SceneTest {};

// One frame reaches every subsystem: the device feed, physics, tweens and audio all advance
// through the one runtime, each exactly once per frame.
TEST_F(EngineSystemsTest, EverySubsystemAdvancesOncePerFrame) {
  systems.Input().PressKey(engine::KeyCode::kW);

  engine::GameObject& box = Create("box");
  box.transform().SetPosition({0, 10, 0});
  box.AddComponent<engine::BoxCollider>();
  auto& body = box.AddComponent<engine::Rigidbody>();

  engine::GameObject& mover = Create("mover");
  engine::Tween::MoveY(mover.transform(), 1.0f, 1.0f).SetEase(engine::Ease::kLinear);

  auto& source = Create("speaker").AddComponent<engine::AudioSource>();
  source.SetClip(engine::Synth(0.5f).Build("half a second of silence"));
  source.Play();

  Tick(29);  // one frame short of half a second at 60 frames per second
  EXPECT_TRUE(engine::Input::GetKey(engine::KeyCode::kW));
  // Advanced once per frame, not twice.
  EXPECT_NEAR(mover.transform().Position().y, 29.0f / 60.0f, 1e-3f);
  EXPECT_LT(box.transform().Position().y, 10.0f);  // fell in the fixed steps
  EXPECT_LT(body.LinearVelocity().y, -4.0f);
  EXPECT_TRUE(source.IsPlaying());
  Tick(1);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(EngineSystemsTest, RunningTweensDoNotOutliveTheirTest) {
  engine::Tween::DelayedCall(10.0f, [] {});
  EXPECT_GT(engine::Tween::ActiveCount(), 0);
  engine::EngineSystems::ResetProcessState();
  EXPECT_EQ(engine::Tween::ActiveCount(), 0);
}

}  // namespace

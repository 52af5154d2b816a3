#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/media/particle_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/systems/engine_systems.h"
#include "engine/systems/state_hash.h"
#include "engine/tween/tween.h"
#include "tests/support/engine_test.h"

namespace {

using engine::GameObject;
using engine::Random;
using engine::Tween;
using engine::Vector3;

// Every few frames pushes a crate picked at random, and now and then throws in a new ball: the
// random draws feed back into the physics.
class Poltergeist : public engine::Behaviour {
 public:
  std::vector<engine::Rigidbody*> crates;
  void Update() override {
    if (engine::Time::FrameCount() % 7 != 0 || crates.empty()) return;
    const int pick = Random::Range(0, static_cast<int>(crates.size()));
    crates[static_cast<std::size_t>(pick)]->AddForce(
        {Random::Range(-3.0f, 3.0f), Random::Range(2.0f, 6.0f), Random::Range(-3.0f, 3.0f)},
        engine::ForceMode::kImpulse);
    if (Random::Value() < 0.2f) {
      GameObject& ball = scene().CreateGameObject("thrown");
      ball.transform().SetPosition({Random::Range(-2.0f, 2.0f), 4, Random::Range(-2.0f, 2.0f)});
      ball.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
      ball.AddComponent<engine::Rigidbody>().SetLinearVelocity({0, -1, Random::Range(-1.0f, 1.0f)});
    }
  }
};

// A lamp whose brightness a float tween drives: a value only the test can add to the hash.
class Lamp : public engine::Behaviour {
 public:
  float brightness = 0.2f;
};

void BuildRoom(engine::Scene& s) {
  GameObject& floor = s.CreateGameObject("floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<engine::BoxCollider>().SetSize({20, 1, 20});

  auto& ghost = s.CreateGameObject("ghost").AddComponent<Poltergeist>();
  for (int i = 0; i < 8; ++i) {
    GameObject& crate = s.CreateGameObject("crate" + std::to_string(i));
    crate.transform().SetPosition(
        {Random::Range(-3.0f, 3.0f), Random::Range(1.0f, 5.0f), Random::Range(-3.0f, 3.0f)});
    crate.transform().SetRotation(engine::Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0));
    crate.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    auto& body = crate.AddComponent<engine::Rigidbody>();
    body.SetMass(Random::Range(1.0f, 4.0f));
    body.SetAngularVelocity({0, Random::Range(-2.0f, 2.0f), 0});
    ghost.crates.push_back(&body);
  }

  GameObject& fan = s.CreateGameObject("fan");
  Tween::LocalRotate(fan.transform(), {0, 180, 0}, 1.5f)
      .SetLoops(-1, engine::LoopType::kIncremental);
  GameObject& door = s.CreateGameObject("door");
  Tween::LocalMove(door.transform(), {1.2f, 0, 0}, 0.8f)
      .SetEase(engine::Ease::kInOutSine)
      .SetLoops(-1, engine::LoopType::kYoyo);
  GameObject& mirror = s.CreateGameObject("mirror");
  Tween::ShakePosition(mirror.transform(), 3.0f, {0.1f, 0.05f, 0}, 12).SetLoops(-1);
  auto& lamp = s.CreateGameObject("lamp").AddComponent<Lamp>();
  Tween::To([&lamp] { return lamp.brightness; }, [&lamp](float v) { lamp.brightness = v; }, 1.0f,
            0.7f)
      .SetLoops(-1, engine::LoopType::kYoyo)
      .SetId(lamp);

  GameObject& tap = s.CreateGameObject("tap");
  tap.transform().SetPosition({0, 1.5f, 2});
  auto& drip = tap.AddComponent<engine::ParticleSystem>();
  drip.SetEmissionRate(25);
  drip.SetStartLifetime({0.5f, 1.5f});
  drip.SetStartSpeed({0.5f, 2.0f});
  drip.SetGravityModifier(0.5f);
  drip.SetBursts({{0.5f, 10}});
}

// What a run of the room ends in: the hash of everything, and the counts that say what the hash
// stands for.
struct RoomEnd {
  std::uint64_t hash = 0;
  std::size_t objects = 0;
  std::size_t thrown = 0;
  std::size_t drops = 0;
  int tweens = 0;
};

// The room after `frames` frames, from a clean engine and `seed`.
RoomEnd RunRoom(std::uint64_t seed, int frames) {
  engine::SceneManager::Reset();
  engine::EngineSystems::ResetProcessState();
  engine::Time::Reset();
  Random::InitState(seed);
  engine::Runtime runtime;
  engine::EngineSystems systems(runtime);
  engine::SceneManager::AddToBuild("Room", BuildRoom);
  engine::SceneManager::LoadSceneNow(engine::SceneManager::BuildIndexOf("Room"));
  for (int i = 0; i < frames; ++i) runtime.Tick(1.0f / 60.0f);
  engine::Scene& scene = engine::SceneManager::GetActiveScene();
  engine::StateHash hash;
  hash.Add(scene);
  hash.Add(scene.FindFirstObjectByType<Lamp>()->brightness);
  RoomEnd end;
  end.hash = hash.Value();
  end.objects = scene.Objects().size();
  for (const auto& object : scene.Objects()) end.thrown += object->Name() == "thrown";
  end.drops = scene.FindFirstObjectByType<engine::ParticleSystem>()->ParticleCount();
  end.tweens = Tween::ActiveCount();
  engine::SceneManager::Reset();
  engine::SceneManager::ClearBuild();
  return end;
}

class Determinism : public testing_support::EngineTest {};

// The room with falling crates, thrown balls, tweens, a dripping tap and random pushes, seeded
// with 2024 and run for 600 frames (ten seconds), always ends in this state. A change of this
// value means a change of what a seeded run does: replays recorded before it no longer replay.
// (Pinned on x86-64; the same in the debug and the optimised builds. At the end the room holds
// 31 objects, 16 of them thrown balls, 22 drops and 4 tweens.)
constexpr std::uint64_t kRoomAfter600Frames = 0x2fa63cd04e7e8637;

TEST_F(Determinism, ASeededRunEndsInTheSameState) {
  const RoomEnd first = RunRoom(2024, 600);
  EXPECT_EQ(first.hash, RunRoom(2024, 600).hash) << "a second run in the same process differs";
  // What the pinned state is: the room's 15 objects and 16 balls thrown, drops still falling and
  // the four looping tweens. A changed hash with these unchanged is a change in where things
  // are; with these changed, a change in what happened.
  EXPECT_EQ(first.objects, 31u);
  EXPECT_EQ(first.thrown, 16u);
  EXPECT_EQ(first.drops, 22u);
  EXPECT_EQ(first.tweens, 4);
  EXPECT_EQ(first.hash, kRoomAfter600Frames) << std::hex << "0x" << first.hash;
}

TEST_F(Determinism, TheHashSeesTheSeedAndTheLength) {
  const std::uint64_t base = RunRoom(2024, 600).hash;
  EXPECT_NE(base, RunRoom(2025, 600).hash);
  EXPECT_NE(base, RunRoom(2024, 599).hash);
}

}  // namespace

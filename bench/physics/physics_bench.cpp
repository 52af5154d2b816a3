/*
 * Times a fixed step of a furnished room and the repeated update of a mesh collider. The room is
 * built from a fixed seed and settles for 50 steps; a timed step is then the character's move, the
 * waking of the bodies and the world's step. The collider benchmark changes the heights of a grid
 * mesh and sets it again, so its sine loop and SetPositions are timed too. Both use the active
 * scene and reset it at start and end, so two rooms cannot exist side by side.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "engine/core/debug.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace {

using engine::Vector3;

engine::BoxCollider& AddBox(engine::Scene& scene, Vector3 position, Vector3 size,
                            bool trigger = false) {
  engine::GameObject& object = scene.CreateGameObject("Box");
  object.transform().SetPosition(position);
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.SetSize(size);
  box.SetIsTrigger(trigger);
  return box;
}

// A 20 x 20 m room: a floor, 200 static boxes (walls, cubicles, fixtures) along a grid, 20 trigger
// volumes, 30 dynamic crates and spheres dropped in the middle, and the player's capsule.
struct Room {
  Room() {
    engine::Debug::SetConsoleEnabled(false);
    engine::SceneManager::Reset();
    // A fixed seed gives the crates the same starting places in each Room, as long as the Range
    // calls keep their order.
    engine::Random::InitState(7);
    engine::Scene& scene = engine::SceneManager::GetActiveScene();
    // Centre at -0.5 and height 1 put the floor's top at y = 0.
    AddBox(scene, {0, -0.5f, 0}, {20, 1, 20});
    for (int i = 0; i < 200; ++i) {
      // i % 20 is the column and i / 20, in whole numbers, the row: box 47 is column 7, row 2, at
      // x = -2.5, z = -5.3.
      const float x = -9.5f + static_cast<float>(i % 20);
      const float z = -9.5f + static_cast<float>(i / 20) * 2.1f;
      if (std::fabs(x) < 3 && std::fabs(z) < 3) {
        AddBox(scene, {x, 2.5f, z}, {0.6f, 0.4f, 0.6f});  // shelves above the middle
      } else {
        // The centre is at half the height, so each box stands on the floor: i % 3 = 2 gives
        // height 3 and centre 1.5.
        AddBox(scene, {x, 0.5f + 0.5f * static_cast<float>(i % 3), z},
               {0.8f, 1.0f + static_cast<float>(i % 3), 0.8f});
      }
    }
    for (int i = 0; i < 20; ++i) {
      AddBox(scene, {-8 + static_cast<float>(i) * 0.8f, 1, 0}, {0.7f, 2, 1.5f}, true);
    }
    for (int i = 0; i < 30; ++i) {
      engine::GameObject& object = scene.CreateGameObject("Crate");
      // Five layers of six, 0.6 apart, from y = 1 to y = 3.4.
      object.transform().SetPosition({engine::Random::Range(-2.0f, 2.0f),
                                      1 + 0.6f * static_cast<float>(i / 6),
                                      engine::Random::Range(-2.0f, 2.0f)});
      if (i % 2 == 0) {
        object.AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
      } else {
        object.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
      }
      bodies.push_back(&object.AddComponent<engine::Rigidbody>());
    }
    engine::GameObject& player = scene.CreateGameObject("Player");
    player.transform().SetPosition({0, 1.1f, -6});
    capsule = &player.AddComponent<engine::CharacterController>();
    world = &scene.Service<engine::PhysicsWorld>();
  }
  ~Room() { engine::SceneManager::Reset(); }

  // One fixed step as the game makes it: the capsule walks (back and forth along the triggers),
  // then the world steps. The crates are kept awake, so that every step simulates all 30.
  void Step() {
    // Steps 1 to 99 walk towards +x and 100 to 199 back, so the first leg is one step shorter. A
    // step covers 0.06 in x if nothing blocks it.
    const float speed = (++frame / 100) % 2 == 0 ? 3.0f : -3.0f;
    capsule->Move(Vector3{speed, -0.2f, 0.3f * speed} * 0.02f);
    for (engine::Rigidbody* body : bodies) body->WakeUp();
    world->Step(0.02f);
  }

  engine::PhysicsWorld* world = nullptr;
  engine::CharacterController* capsule = nullptr;
  std::vector<engine::Rigidbody*> bodies;
  int frame = 0;
};

void BM_FixedStepOfARoom(benchmark::State& state) {
  Room room;
  for (int i = 0; i < 50; ++i) room.Step();  // the crates land and pile up
  {
    bench_support::AllocationReport allocations(state);
    for (auto _ : state) room.Step();
  }
  benchmark::DoNotOptimize(room.capsule->IsGrounded());
}
BENCHMARK(BM_FixedStepOfARoom)->Unit(benchmark::kMicrosecond);

// The soft object's collider: a baked mesh of `range(0)` triangles set again every step.
void BM_MeshColliderRebuild(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  engine::SceneManager::Reset();
  engine::Scene& scene = engine::SceneManager::GetActiveScene();
  // Two triangles per cell: 300 gives sqrt(150) = 12.2, cut to 12, hence 288 triangles. The
  // counter at the end shows the real number.
  const int side = static_cast<int>(std::sqrt(static_cast<double>(state.range(0)) / 2.0));
  auto mesh = std::make_shared<engine::Mesh>("baked");
  std::vector<Vector3> positions;
  std::vector<std::uint32_t> indices;
  for (int z = 0; z <= side; ++z) {
    for (int x = 0; x <= side; ++x) {
      positions.push_back({static_cast<float>(x) * 0.05f, 0, static_cast<float>(z) * 0.05f});
    }
  }
  for (int z = 0; z < side; ++z) {
    for (int x = 0; x < side; ++x) {
      // b is the vertex next to a in the following row of side + 1 vertices. With side 12, the
      // first cell gives triangles 0, 13, 1 and 1, 13, 14.
      const auto a = static_cast<std::uint32_t>(z * (side + 1) + x);
      const auto b = a + static_cast<std::uint32_t>(side + 1);
      indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
  mesh->SetPositions(positions);
  mesh->SetIndices(indices);
  auto& collider = scene.CreateGameObject("Sausage").AddComponent<engine::MeshCollider>();
  int frame = 0;
  {
    bench_support::AllocationReport allocations(state);
    for (auto _ : state) {
      for (std::size_t i = 0; i < positions.size(); ++i) {
        // Adding frame shifts the wave by one vertex per iteration, so the collider gets new
        // heights each time.
        positions[i].y = 0.01f * std::sin(static_cast<float>(i + frame));
      }
      ++frame;
      mesh->SetPositions(positions);
      collider.SetSharedMesh(mesh);
    }
  }
  state.counters["triangles"] = static_cast<double>(mesh->TriangleCount());
  engine::SceneManager::Reset();
}
BENCHMARK(BM_MeshColliderRebuild)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

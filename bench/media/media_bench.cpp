/*
 * Times two parts of the media code, each in a scene emptied before and after. The first bends one
 * bone of a skinned capsule and bakes the mesh again in each iteration; the second ticks a runtime
 * holding one media system. Both warm up before the allocation report is made and end its scope
 * before tearing down, so only the loop's allocations are counted.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/support/allocation_counter.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/media/audio_source.h"
#include "engine/media/media_system.h"
#include "engine/media/particle_system.h"
#include "engine/media/primitives.h"
#include "engine/media/renderer.h"
#include "engine/media/synth.h"

namespace {

// The soft body's step: bake a capsule of `range(0)` rings per cap skinned to 8 bones.
void BM_BakeSkinnedCapsule(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  engine::SceneManager::Reset();
  engine::Scene& scene = engine::SceneManager::GetActiveScene();
  engine::GameObject& root = scene.CreateGameObject("Sausage");
  auto mesh = std::make_shared<engine::Mesh>(
      engine::Primitives::Capsule(0.2f, 2.0f, 32, static_cast<int>(state.range(0))));
  std::vector<engine::Transform*> bones;
  constexpr int kBones = 8;
  for (int b = 0; b < kBones; ++b) {
    engine::GameObject& bone = scene.CreateGameObject("Bone", &root.transform());
    bone.transform().SetLocalPosition({0.0f, -1.0f + 2.0f * b / (kBones - 1), 0.0f});
    bones.push_back(&bone.transform());
  }
  std::vector<engine::BoneWeight> weights;
  for (const engine::Vector3& p : mesh->Positions()) {
    // Maps y from -1..1 onto bone positions 0..7: y = 0 gives 3.5, so bones 3 and 4 get half each.
    // Capping lower at 6 keeps lower + 1 a valid bone at y = 1, where the weights become 0 and 1.
    const float at = (p.y + 1.0f) * 0.5f * (kBones - 1);
    const int lower = std::min(static_cast<int>(at), kBones - 2);
    engine::BoneWeight w;
    w.boneIndex = {lower, lower + 1, 0, 0};
    w.weight = {1.0f - (at - static_cast<float>(lower)), at - static_cast<float>(lower), 0, 0};
    weights.push_back(w);
  }
  mesh->SetBoneWeights(std::move(weights));
  auto& renderer = root.AddComponent<engine::SkinnedMeshRenderer>();
  renderer.SetSharedMesh(mesh);
  renderer.SetBones(bones);
  // Must come before a bone moves, as the poses recorded here are the rest state for the bake.
  renderer.RecordBindPoses();
  engine::Mesh baked;
  // Fills the empty mesh once, so the cost of its first bake stays out of the figures.
  renderer.BakeMesh(baked);
  float wobble = 0.0f;
  {
    bench_support::AllocationReport allocations(state);
    for (auto _ : state) {
      wobble += 0.01f;
      // -1 + 6/7 is bone 3's rest height, so only x changes, by 0.001 more in each iteration.
      bones[3]->SetLocalPosition({0.1f * wobble, -1.0f + 6.0f / 7.0f, 0.0f});
      renderer.BakeMesh(baked);
      benchmark::DoNotOptimize(baked.Positions().data());
    }
  }
  state.counters["vertices"] = static_cast<double>(mesh->VertexCount());
  engine::SceneManager::Reset();
}
BENCHMARK(BM_BakeSkinnedCapsule)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// One frame of the media system with 20 emitters at a full pool of 500 and 50 looping sources.
void BM_MediaFrame(benchmark::State& state) {
  engine::Debug::SetConsoleEnabled(false);
  engine::SceneManager::Reset();
  engine::Scene& scene = engine::SceneManager::GetActiveScene();
  for (int i = 0; i < 20; ++i) {
    auto& emitter = scene.CreateGameObject("Spray").AddComponent<engine::ParticleSystem>();
    emitter.SetMaxParticles(500);
    emitter.SetEmissionRate(1000.0f);
    emitter.SetGravityModifier(1.0f);
  }
  const auto clip = engine::Synth(1.0f, 8000).Tone(0.0f, 1.0f, {}).Build("hum");
  for (int i = 0; i < 50; ++i) {
    auto& source = scene.CreateGameObject("Hum").AddComponent<engine::AudioSource>();
    source.SetClip(clip);
    source.SetLoop(true);
    source.SetSpatialBlend(1.0f);
  }
  engine::MediaSystem media;
  engine::Runtime runtime;
  runtime.AddSystem(media);
  // At 1000 particles a second, about 17 a tick, a pool of 500 can fill in some 30 of these 120
  // ticks.
  for (int i = 0; i < 120; ++i) runtime.Tick(1.0f / 60.0f);  // pools full: the steady state
  {
    bench_support::AllocationReport allocations(state);
    for (auto _ : state) runtime.Tick(1.0f / 60.0f);
  }
  engine::SceneManager::Reset();
}
BENCHMARK(BM_MediaFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

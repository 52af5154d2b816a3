#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "engine/desktop/fingerprint.h"
#include "engine/desktop/renderer_impl.h"
#include "engine/desktop/shading_math.h"

namespace engine::desktop {

namespace {

// What the room's walls, floors, fittings and furniture are: drawn the same way frame after
// frame. A skinned mesh is baked again every frame, a mirror and a see-through surface are
// drawn their own way.
bool Batchable(const DrawItem& d) {
  return d.mesh && d.indexCount > 0 && !d.animated && !d.material.transparent && !d.material.mirror;
}

bool Repeated(const SurfaceMaterial& m) {
  return m.tiling.x > 1.001f || m.tiling.y > 1.001f;
}

// Draws with the same key look alike but for their meshes, poses and how often their texture
// repeats (which the batch's texture coordinates take over): one material, one light set (so
// one lit program and the same shadow caster).
std::uint64_t BatchKey(const DrawItem& d, const LightList& list, int caster) {
  Fingerprint f;
  const SurfaceMaterial& m = d.material;
  f.Value(m.color);
  f.Value(m.emission);
  f.Value(m.emissionIntensity);
  f.Value(m.textureId);
  f.Value(Repeated(m));
  f.Value(m.smoothness);
  // The set of lights, whatever their order (the strongest at each draw first), and the one
  // that throws the shadow.
  // At most eight: sorted in place by insertion (GCC 12 warns, wrongly, that std::sort's
  // 16-element insertion sort reads past so short an array).
  std::array<std::uint16_t, kMaxLightsPerDraw> set = list.lights;
  const auto count = static_cast<std::size_t>(std::clamp(list.count, 0, kMaxLightsPerDraw));
  for (std::size_t a = 1; a < count; ++a) {
    for (std::size_t b = a; b > 0 && set[b - 1] > set[b]; --b) std::swap(set[b - 1], set[b]);
  }
  f.Value(list.count);
  f.Value(list.anySpot);
  f.Bytes(set.data(), sizeof(set[0]) * count);
  f.Value(caster);
  return f.h;
}

}  // namespace

// The frame's draws as the lit pass draws them. Static draws that share a material and a light
// set are merged: on a software rasteriser every draw call costs set-up and driver allocations
// whatever its size, and the restroom is mostly tiled boxes of a few materials. A batch's
// members are kept in the frame's order; one that moves makes its batch again.
void Renderer::Impl::BuildLitDraws(const RenderFrame& frame) {
  litDraws.clear();
  litLists.clear();
  litMembers.clear();
  batchKeys.clear();
  auto alone = [&](std::size_t i) {
    litDraws.push_back(frame.draws[i]);
    litLists.push_back(lightLists[i]);
    litMembers.push_back(1);
  };
  for (std::size_t i = 0; i < frame.draws.size(); ++i) {
    if (Batchable(frame.draws[i])) {
      const LightList& list = lightLists[i];
      const int caster = ShadowCaster(list);
      const int light = caster < 0 ? -1 : list.lights[static_cast<std::size_t>(caster)];
      batchKeys.emplace_back(BatchKey(frame.draws[i], list, light), i);
    } else {
      alone(i);
    }
  }
  std::sort(batchKeys.begin(), batchKeys.end());
  for (std::size_t a = 0; a < batchKeys.size();) {
    std::size_t b = a + 1;
    while (b < batchKeys.size() && batchKeys[b].first == batchKeys[a].first) ++b;
    if (b - a == 1) {
      alone(batchKeys[a].second);
      a = b;
      continue;
    }
    Fingerprint content;
    for (std::size_t k = a; k < b; ++k) {
      const DrawItem& d = frame.draws[batchKeys[k].second];
      content.Value(d.meshId);
      content.Value(d.revision);
      content.Value(d.indexStart);
      content.Value(d.indexCount);
      content.Bytes(d.model.Data(), 16 * sizeof(float));
      content.Value(d.material.tiling);
    }
    StaticBatch& batch = batches[batchKeys[a].first];
    batch.lastUsedFrame = frameNumber;
    if (batch.meshId == 0 || batch.content != content.h) {
      batch.content = content.h;
      RebuildBatch(batch, frame, a, b);
    }
    const DrawItem& first = frame.draws[batchKeys[a].second];
    DrawItem item;
    item.meshId = batch.meshId;
    item.revision = batch.revision;
    item.mesh = &batch.mesh;
    item.indexCount = batch.mesh.Indices().size();
    item.material = first.material;
    item.material.tiling = {1.0f, 1.0f};
    item.tiled = Repeated(first.material);
    litDraws.push_back(std::move(item));
    litLists.push_back(lightLists[batchKeys[a].second]);
    litMembers.push_back(b - a);
    a = b;
  }
}

// The members [first, end) of `batchKeys` into one mesh in world space: each member's range of
// its mesh, its vertices moved by its pose and its normals turned by its normal matrix, as the
// lit shader would, its texture coordinates times its tiling.
void Renderer::Impl::RebuildBatch(StaticBatch& batch, const RenderFrame& frame, std::size_t first,
                                  std::size_t end) {
  if (batch.meshId == 0) batch.meshId = nextBatchMeshId++;
  ++batch.revision;
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> uvs;
  std::vector<std::uint32_t> indices;
  for (std::size_t k = first; k < end; ++k) {
    const DrawItem& d = frame.draws[batchKeys[k].second];
    const Mesh& mesh = *d.mesh;
    const auto& p = mesh.Positions();
    const auto& n = mesh.Normals();
    const auto& uv = mesh.UVs();
    const auto& idx = mesh.Indices();
    float nm[9];
    NormalMatrix(d.model, nm);
    const auto base = static_cast<std::uint32_t>(positions.size());
    for (std::size_t v = 0; v < p.size(); ++v) {
      positions.push_back(d.model.MultiplyPoint(p[v]));
      const Vector3 normal = v < n.size() ? n[v] : Vector3::Up();
      normals.push_back({nm[0] * normal.x + nm[3] * normal.y + nm[6] * normal.z,
                         nm[1] * normal.x + nm[4] * normal.y + nm[7] * normal.z,
                         nm[2] * normal.x + nm[5] * normal.y + nm[8] * normal.z});
      const Vector2 t = v < uv.size() ? uv[v] : Vector2{};
      uvs.push_back({t.x * d.material.tiling.x, t.y * d.material.tiling.y});
    }
    const std::size_t start = std::min(d.indexStart, idx.size());
    const std::size_t count = std::min(d.indexCount, idx.size() - start);
    for (std::size_t i = start; i < start + count; ++i) indices.push_back(base + idx[i]);
  }
  batch.mesh = Mesh();
  batch.mesh.SetPositions(std::move(positions));
  batch.mesh.SetNormals(std::move(normals));
  batch.mesh.SetUVs(std::move(uvs));
  batch.mesh.SetIndices(std::move(indices));
  batch.mesh.RecalculateBounds();
}

}  // namespace engine::desktop

#include "scenes/kit/room.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace kit {

namespace {

// Where a span of `length` is cut into pieces no longer than `bay` (0: not cut): the cut points
// from 0 to `length`, each on a multiple of `tile`, so the tile pattern runs on across the joints.
std::vector<float> Cuts(float length, float bay, float tile) {
  std::vector<float> cuts{0.0f};
  const int pieces =
      bay > 0.0f ? std::max(1, static_cast<int>(std::ceil(length / bay - 1e-3f))) : 1;
  for (int i = 1; i < pieces; ++i) {
    const float at =
        std::round(length * static_cast<float>(i) / static_cast<float>(pieces) / tile) * tile;
    if (at > cuts.back() + 1e-3f && at < length - 1e-3f) cuts.push_back(at);
  }
  cuts.push_back(length);
  return cuts;
}

// A solid box of `size` centred on `position`, drawn in pieces cut at `xs` and `zs` (from the
// box's -x and -z faces): one object holds the whole collider, so physics sees one box, and the
// pieces are its children, each with the material made for its size.
engine::GameObject& PiecedBlock(engine::Scene& scene, std::string name, engine::Transform* parent,
                                Vector3 size, Vector3 position, const std::vector<float>& xs,
                                const std::vector<float>& zs,
                                const std::function<engine::MaterialPtr(Vector3)>& material) {
  if (xs.size() <= 2 && zs.size() <= 2) {
    return Block(scene, std::move(name), parent, size, material(size), position, Solid::kYes);
  }
  engine::GameObject& whole = Group(scene, name, parent, position);
  whole.AddComponent<engine::BoxCollider>().SetSize(size);
  int n = 0;
  for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
    for (std::size_t k = 0; k + 1 < zs.size(); ++k) {
      const Vector3 piece{xs[i + 1] - xs[i], size.y, zs[k + 1] - zs[k]};
      const Vector3 centre{(xs[i] + xs[i + 1] - size.x) * 0.5f, 0.0f,
                           (zs[k] + zs[k + 1] - size.z) * 0.5f};
      Block(scene, name + " " + std::to_string(++n), &whole.transform(), piece, material(piece),
            centre);
    }
  }
  return whole;
}

}  // namespace

engine::GameObject& Wall(engine::Scene& scene, std::string name, engine::Transform* parent,
                         Vector2 from, Vector2 to, float height, Vector2 inside,
                         const Surfaces& surfaces) {
  const bool alongX = std::fabs(to.y - from.y) < 1e-4f;
  const float length = alongX ? std::fabs(to.x - from.x) : std::fabs(to.y - from.y);
  const float cx = (from.x + to.x) * 0.5f;
  const float cz = (from.y + to.y) * 0.5f;
  // Push the box's centre half a thickness away from the inside, so its face is the line.
  float ox = 0.0f, oz = 0.0f;
  if (alongX) {
    oz = (inside.y > cz ? -1.0f : 1.0f) * kWallThickness * 0.5f;
  } else {
    ox = (inside.x > cx ? -1.0f : 1.0f) * kWallThickness * 0.5f;
  }
  const Vector3 size =
      alongX ? Vector3{length, height, kWallThickness} : Vector3{kWallThickness, height, length};
  const std::vector<float> along = Cuts(length, surfaces.bay, surfaces.wallTileSize);
  const std::vector<float> across{0.0f, kWallThickness};
  return PiecedBlock(scene, std::move(name), parent, size, {cx + ox, height * 0.5f, cz + oz},
                     alongX ? along : across, alongX ? across : along, [&](Vector3 piece) {
                       return Tiles(surfaces.wallTile, surfaces.wallGrout,
                                    {alongX ? piece.x : piece.z, height}, surfaces.wallTileSize);
                     });
}

void WallWithDoorway(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                     Vector2 from, Vector2 to, float height, Vector2 inside, float at, float width,
                     float doorHeight, const Surfaces& surfaces) {
  const Vector2 along = (to - from).Normalized();
  const float length = (to - from).Magnitude();
  const Vector2 doorStart = from + along * (at - width * 0.5f);
  const Vector2 doorEnd = from + along * (at + width * 0.5f);
  if (at - width * 0.5f > 1e-3f)
    Wall(scene, name + " Left", parent, from, doorStart, height, inside, surfaces);
  if (at + width * 0.5f < length - 1e-3f) {
    Wall(scene, name + " Right", parent, doorEnd, to, height, inside, surfaces);
  }
  engine::GameObject& lintel = Wall(scene, name + " Lintel", parent, doorStart, doorEnd,
                                    height - doorHeight, inside, surfaces);
  Vector3 p = lintel.transform().LocalPosition();
  p.y = doorHeight + (height - doorHeight) * 0.5f;
  lintel.transform().SetLocalPosition(p);
}

void FloorAndCeiling(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                     Vector2 min, Vector2 max, float height, const Surfaces& surfaces) {
  constexpr float kSlab = 0.2f;
  const Vector2 size = max - min;
  const Vector2 centre = (min + max) * 0.5f;
  const std::vector<float> xs = Cuts(size.x, surfaces.bay, surfaces.floorTileSize);
  const std::vector<float> zs = Cuts(size.y, surfaces.bay, surfaces.floorTileSize);
  PiecedBlock(scene, name + " Floor", parent, {size.x, kSlab, size.y},
              {centre.x, -kSlab * 0.5f, centre.y}, xs, zs, [&](Vector3 piece) {
                return Tiles(surfaces.floorTile, surfaces.floorGrout, {piece.x, piece.z},
                             surfaces.floorTileSize);
              });
  // One paint for the whole ceiling: its pieces only differ in the lamps that light them.
  const engine::MaterialPtr paint = Paint(surfaces.ceiling, 0.1f);
  PiecedBlock(scene, name + " Ceiling", parent, {size.x, kSlab, size.y},
              {centre.x, height + kSlab * 0.5f, centre.y}, xs, zs, [&](Vector3) { return paint; });
}

engine::RenderSettings& TiledRoomAmbient(engine::Scene& scene, engine::Transform* parent) {
  auto& ambient = Group(scene, "Environment", parent).AddComponent<engine::RenderSettings>();
  ambient.SetAmbientSkyColor({0.5f, 0.51f, 0.53f, 1});
  ambient.SetAmbientGroundColor({0.5f, 0.49f, 0.47f, 1});
  // Low enough that the light falls off towards the corners and under things.
  ambient.SetAmbientIntensity(0.6f);
  return ambient;
}

}  // namespace kit

#include "scenes/kit/room.h"

#include <cmath>

namespace kit {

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
  return Block(
      scene, std::move(name), parent, size,
      Tiles(surfaces.wallTile, surfaces.wallGrout, {length, height}, surfaces.wallTileSize),
      {cx + ox, height * 0.5f, cz + oz}, Solid::kYes);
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
  Block(scene, name + " Floor", parent, {size.x, kSlab, size.y},
        Tiles(surfaces.floorTile, surfaces.floorGrout, size, surfaces.floorTileSize),
        {centre.x, -kSlab * 0.5f, centre.y}, Solid::kYes);
  Block(scene, name + " Ceiling", parent, {size.x, kSlab, size.y}, Paint(surfaces.ceiling, 0.1f),
        {centre.x, height + kSlab * 0.5f, centre.y}, Solid::kYes);
}

}  // namespace kit

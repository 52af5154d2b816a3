#pragma once

#include <string>

#include "engine/media/render_settings.h"
#include "scenes/kit/shapes.h"

namespace kit {

// The look of a tiled space.
struct Surfaces {
  Color floorTile{0.62f, 0.66f, 0.68f, 1.0f};
  Color floorGrout{0.25f, 0.27f, 0.29f, 1.0f};
  Color wallTile{0.88f, 0.9f, 0.91f, 1.0f};
  Color wallGrout{0.55f, 0.58f, 0.6f, 1.0f};
  Color ceiling{0.8f, 0.8f, 0.78f, 1.0f};
  float floorTileSize = 0.4f;
  float wallTileSize = 0.2f;
  // The longest piece a floor, ceiling or wall is drawn in (0: one piece). The renderer lights
  // each piece with the few lamps nearest to it, so a room with many lamps is cut into bays, one
  // per lamp or so; the cuts fall on tile joints, and the collider stays one box.
  float bay = 0.0f;
};

constexpr float kWallThickness = 0.2f;

// A tiled solid wall whose inner face runs along the floor from `from` to `to` (x, z), both
// ends on one axis; the wall's thickness lies on the side away from `inside`.
engine::GameObject& Wall(engine::Scene& scene, std::string name, engine::Transform* parent,
                         Vector2 from, Vector2 to, float height, Vector2 inside,
                         const Surfaces& surfaces);
// The same wall with a doorway `width` wide and `height` high, centred `at` along the wall
// (from `from`): two wall pieces and the lintel above.
void WallWithDoorway(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                     Vector2 from, Vector2 to, float height, Vector2 inside, float at, float width,
                     float doorHeight, const Surfaces& surfaces);
// A tiled floor (its top at y = 0) and a ceiling at `height` over the rectangle.
void FloorAndCeiling(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                     Vector2 min, Vector2 max, float height, const Surfaces& surfaces);

// The ambient of a tiled room: light bounced between white tiles and a pale ceiling, so the floor
// sees the bright ceiling, the ceiling the grey floor, and no side of anything goes black
// between the lamps.
engine::RenderSettings& TiledRoomAmbient(engine::Scene& scene, engine::Transform* parent);

}  // namespace kit

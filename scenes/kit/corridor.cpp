#include "scenes/kit/corridor.h"

#include "scenes/kit/fixtures.h"

namespace kit {

SCorridor BuildSCorridor(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                         Vector3 origin, const SCorridorShape& shape, const Surfaces& surfaces) {
  SCorridor corridor;
  corridor.root = &Group(scene, name, parent, origin);
  engine::Transform* t = &corridor.root->transform();
  const float w = shape.width * 0.5f;
  const float a = shape.leg;
  const float b = shape.run;
  const float h = shape.height;
  // Each wall and its image under the half-turn (x, z) -> (b - x, 2a - z) are built alike, so
  // the two halves cannot drift apart.
  struct Segment {
    const char* name;
    Vector2 from, to, inside;
  };
  const Segment half[] = {
      {"Outer Wall", {-w, 0.0f}, {-w, a + w}, {0.0f, a}},
      {"Run Wall", {-w, a + w}, {b - w, a + w}, {b * 0.5f, a}},
      {"Inner Wall", {w, 0.0f}, {w, a - w}, {0.0f, a * 0.5f}},
  };
  auto image = [&](Vector2 p) { return Vector2{b - p.x, 2.0f * a - p.y}; };
  for (const Segment& s : half) {
    Wall(scene, name + " " + s.name, t, s.from, s.to, h, s.inside, surfaces);
    Wall(scene, name + " " + s.name + " Far", t, image(s.to), image(s.from), h, image(s.inside),
         surfaces);
  }
  // Floor and ceiling: the first leg with its corner, the run between the corners, the second
  // leg with its corner.
  FloorAndCeiling(scene, name + " Leg", t, {-w, 0.0f}, {w, a + w}, h, surfaces);
  FloorAndCeiling(scene, name + " Run", t, {w, a - w}, {b - w, a + w}, h, surfaces);
  FloorAndCeiling(scene, name + " Leg Far", t, {b - w, a - w}, {b + w, 2.0f * a}, h, surfaces);
  const Vector3 lamps[] = {{0.0f, h, a * 0.5f}, {b * 0.5f, h, a}, {b, h, a * 1.5f}};
  int index = 0;
  for (Vector3 p : lamps) {
    corridor.lamps.push_back(&BuildCeilingLamp(scene, name + " Lamp " + std::to_string(++index), t,
                                               p - Vector3{0.0f, 0.04f, 0.0f}, shape.lampIntensity,
                                               shape.lampRange));
  }
  return corridor;
}

}  // namespace kit

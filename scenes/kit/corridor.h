#pragma once

#include <string>
#include <vector>

#include "engine/media/light.h"
#include "scenes/kit/room.h"

namespace kit {

// An S-shaped corridor with two right-angle corners, point-symmetric about its middle: a leg
// along +z from the outer end, a middle run along +x, a second leg along +z to the inner end.
// Its frame's origin is the centre of the outer end on the floor. The half-turn about the middle
// maps the corridor onto itself, walls, floor, ceiling and lamps alike, and two corridors built
// with the same shape differ only by where they stand.
struct SCorridorShape {
  float width = 1.6f;
  // From an end to the centre line of the middle run.
  float leg = 4.0f;
  // Between the two legs' centre lines.
  float run = 5.0f;
  float height = 2.8f;
  float lampIntensity = 1.6f;
  float lampRange = 3.5f;

  // The middle point, in the corridor's frame.
  constexpr Vector3 Middle() const { return {run * 0.5f, 0.0f, leg}; }
  // The centre of the inner end, in the corridor's frame.
  constexpr Vector3 InnerEnd() const { return {run, 0.0f, 2.0f * leg}; }
  // The point on the middle run's centre line `x` along it, in the corridor's frame.
  constexpr Vector3 OnRun(float x) const { return {x, 0.0f, leg}; }
};

struct SCorridor {
  engine::GameObject* root = nullptr;
  std::vector<engine::Light*> lamps;
};

// Open at both ends; the caller closes an end that leads nowhere.
SCorridor BuildSCorridor(engine::Scene& scene, const std::string& name, engine::Transform* parent,
                         Vector3 origin, const SCorridorShape& shape, const Surfaces& surfaces);

}  // namespace kit

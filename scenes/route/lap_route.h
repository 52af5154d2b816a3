#pragma once

#include <vector>

#include "engine/math/vector3.h"

namespace scenes {

// How a player walks a lap of the "Game" scene: the points on the floor to head for, in order,
// from the entrance corridor's run, and the mouse motion that turns the body towards a point.
// The scene tests and the autoplay walk the same ways, so a route that breaks breaks both.
struct LapRoute {
  // Degrees of body yaw per pixel of mouse motion with the default sensitivity: the mouse axis
  // is 0.1 per pixel, times sensitivity 6.
  static constexpr float kDegreesPerPixel = 0.1f * 6.0f;
  // A hand on a mouse turns at most this far in one frame, so the body never overshoots.
  static constexpr float kMaxTurnPerFrame = 6.0f;
  // Near enough to a point to head for the next one.
  static constexpr float kReachRadius = 0.4f;

  // Along the entrance corridor, through the restroom, into the exit corridor past its volume.
  static std::vector<engine::Vector3> OnThroughTheRestroom();
  // Back out through the entrance corridor's volume.
  static std::vector<engine::Vector3> BackThroughTheEntrance();
  // From the exit corridor, once the end area is open, to its trigger.
  static std::vector<engine::Vector3> IntoTheEndArea();

  // `degrees` brought into -180..180.
  static float Wrap(float degrees);
  // The world heading (degrees) from `from` to `to` on the floor.
  static float HeadingTo(engine::Vector3 from, engine::Vector3 to);
  // The horizontal mouse motion, in pixels, that turns a body heading `heading` towards
  // `wanted` this frame (at most kMaxTurnPerFrame); 0 once it heads there.
  static float TurnPixels(float heading, float wanted);
};

}  // namespace scenes

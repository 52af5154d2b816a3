/*
 * Gives the waypoints of a lap in world space, built from the layout's own constants so that they
 * move with it, and the steering arithmetic to follow them. TurnPixels relies on Wrap to turn the
 * short way round.
 */
#include "scenes/route/lap_route.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "scenes/game/game_layout.h"

namespace scenes {

using engine::Vector3;
using L = GameLayout;

std::vector<Vector3> LapRoute::OnThroughTheRestroom() {
  // Along E's run to its second corner, down its last leg, through the restroom, into X.
  return {
      L::InEntrance({L::kCorridor.run, 0, L::kCorridor.leg}),
      {L::kEntranceDoorX, 0, L::kRoomMin.y + 0.5f},
      {0.0f, 0, 5.0f},
      {L::kExitDoorX, 0, L::kRoomMax.y + 0.5f},
      L::InExit({0, 0, L::kCorridor.leg}),
      L::InExit(L::kCorridor.OnRun(L::kNextTriggerX + 1.0f)),
  };
}

std::vector<Vector3> LapRoute::BackThroughTheEntrance() {
  // One unit beyond the trigger, so the walker passes through it and does not stop at its edge.
  return {L::InEntrance(L::kCorridor.OnRun(L::kPreviousTriggerX - 1.0f))};
}

std::vector<Vector3> LapRoute::IntoTheEndArea() {
  return {L::InExit({L::kCorridor.run, 0, L::kCorridor.leg}),
          L::EndAreaEntry() + L::kEndTriggerOffset};
}

float LapRoute::Wrap(float degrees) {
  // fmod keeps the sign, so both sides need a correction: 350 becomes -10 and -190 becomes 170.
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

float LapRoute::HeadingTo(Vector3 from, Vector3 to) {
  // With x first, 0 degrees points along +z and 90 along +x; height is ignored.
  return std::atan2(to.x - from.x, to.z - from.z) * engine::Mathf::Rad2Deg;
}

float LapRoute::TurnPixels(float heading, float wanted) {
  const float step = std::clamp(Wrap(wanted - heading), -kMaxTurnPerFrame, kMaxTurnPerFrame);
  // From 0 towards 90 the step is cut to 6 degrees, which is 10 pixels.
  return std::fabs(step) > 0.01f ? step / kDegreesPerPixel : 0.0f;
}

}  // namespace scenes

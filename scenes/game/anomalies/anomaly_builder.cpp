/*
 * Adds floor-to-ceiling trigger boxes to objects standing at any height.
 */
#include "scenes/game/anomalies/anomaly_builder.h"

#include "scenes/game/game_layout.h"
#include "scenes/kit/shapes.h"

engine::BoxCollider& RoomTrigger(engine::GameObject& object, engine::Vector2 size,
                                 engine::Vector3 offset, const char* tag) {
  using L = GameLayout;
  // Subtracting the object's own height puts the box's centre at half the ceiling height, with the
  // floor at 0.
  return kit::AddTrigger(
      object, {size.x, L::kCeiling, size.y},
      offset + engine::Vector3{0, L::kCeiling * 0.5f - object.transform().Position().y, 0}, tag);
}

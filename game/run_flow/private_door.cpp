#include "game/run_flow/private_door.h"

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

void PrivateDoor::Open() {
  if (_isOpen) return;
  _isOpen = true;
  engine::Tween::LocalRotate(transform(), {0.0f, 260.0f, 0.0f}, 1.0f)
      .SetEase(engine::Ease::kOutCirc);
  // Keyed on the door itself, not on its transform: Close kills the transform's swings, and a
  // room reset's Close must leave this own close standing.
  engine::Tween::DelayedCall(2.0f, [this] { Close(); }).SetId(this);
}

void PrivateDoor::Close() {
  _isOpen = false;
  engine::Tween::Kill(&transform());
  engine::Tween::LocalRotate(transform(), {0.0f, 180.0f, 0.0f}, 1.0f)
      .SetEase(engine::Ease::kOutCirc);
}

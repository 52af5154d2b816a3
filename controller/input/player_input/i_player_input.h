#pragma once

#include "engine/core/delegate.h"
#include "engine/math/vector2.h"

// The few values the controller takes from the player's input, whatever the device. The rest of
// the controller reads them only through the lockable proxy (ProxyPlayerInputHandler).
class IPlayerInput {
 public:
  virtual ~IPlayerInput() = default;

  // This frame's look amounts, already scaled by the look sensitivity.
  virtual float CalculatedHorizontalLookDirection() const = 0;
  virtual float CalculatedVerticalLookDirection() const = 0;
  // -1 (left), 0 or +1 (right).
  virtual float LeanDirection() const = 0;
  virtual bool IsSprint() const = 0;
  // x sideways, y forwards, each in -1..1.
  virtual engine::Vector2 MoveDirection() const = 0;
  // Subscribe and unsubscribe on the returned events.
  virtual engine::Event<>& OnJumpAction() = 0;
  virtual engine::Event<>& OnSitAction() = 0;
};

#pragma once

#include "controller/input/input_type.h"

// The input configuration asset: which input type the game starts with.
class InputConfig {
 public:
  // The type used when adaptation is off.
  InputType initialInputType = InputType::Mobile;
  // When on, the platform decides: touch on a mobile platform, keyboard and mouse elsewhere.
  bool adaptationInput = false;

  InputType GetCurrentInputType() const;
};

/*
 * Picks the starting input type: the configured one, or the platform's when adaptation is on.
 */
#include "controller/input/input_config.h"

#include "engine/core/platform.h"

InputType InputConfig::GetCurrentInputType() const {
  if (!adaptationInput) return initialInputType;
  if (engine::Application::IsMobilePlatform()) return InputType::Mobile;
  return InputType::KeyboardMouse;
}

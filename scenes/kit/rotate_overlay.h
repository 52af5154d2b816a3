#pragma once

#include "engine/core/scene.h"

namespace kit {

// The "turn your device" overlay over everything: a dark screen, a phone turning on its side and
// the request in words, shown by its RotateScreen while the screen stands in portrait.
void BuildRotateOverlay(engine::Scene& scene);

}  // namespace kit

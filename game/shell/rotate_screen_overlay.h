#pragma once

#include "engine/core/scene.h"
#include "game/shell/rotate_screen.h"

// The "turn your device" overlay, ready for any scene: its own canvas above every other, a dark
// veil over the whole screen and a phone outline that keeps turning from upright to sideways
// while the overlay is visible. Call while the scene is being built; it starts hidden.
RotateScreen& BuildRotateScreenOverlay(engine::Scene& scene);

#pragma once

#include "engine/core/scene.h"

// Builds the title scene: the title screen's interface with its Home behaviour (Enter presses
// Play too), a camera that clears the view behind it, the portrait overlay and a quiet room tone.
void BuildHomeScene(engine::Scene& scene);

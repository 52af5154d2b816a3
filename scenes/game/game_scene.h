#pragma once

#include "engine/core/scene.h"

// Builds the game scene: the restroom and its corridors, the player, the walking character, the
// anomalies, the screens and the settings panel, with every reference wired.
void BuildGameScene(engine::Scene& scene);

#pragma once

#include "game/anomalies_manager/anomalies_manager.h"
#include "scenes/game/cast.h"
#include "scenes/game/restroom.h"

// Builds what every anomaly shows (objects, props, trigger volumes, materials, sounds), placed
// where a careful player notices it, and sets every reference of the anomaly manager and the
// props. Objects that the start-up reset hides are built active, so that their props wake with
// the scene and record their rest poses; the manager's first frame switches them off before the
// first picture.
void BuildAnomalies(engine::Scene& scene, const Restroom& restroom, const Cast& cast,
                    AnomaliesManager& manager);

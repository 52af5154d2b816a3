#include "game/anomalies_manager/anomalies_manager.h"

// The two table entries of anomaly N, named exactly as TriggerAnomaly and ResetAnomaly build
// them: RESTROOM_SWITCH_PAIR(Arrows) lists AnomalyArrows and ResetAnomalyArrows.
#define RESTROOM_SWITCH_PAIR(N)                           \
  {"Anomaly" #N, &AnomaliesManager::Anomaly##N}, {        \
    "ResetAnomaly" #N, &AnomaliesManager::ResetAnomaly##N \
  }

// No anomaly has its switch operations yet: every name is reported by the dispatch as missing.
const engine::MessageTable<AnomaliesManager> AnomaliesManager::kSwitchOperations{};

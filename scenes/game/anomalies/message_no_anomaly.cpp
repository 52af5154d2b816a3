#include "scenes/game/anomalies/anomaly_builder.h"

// The big message over the mirror says there is nothing to see; its texts are the localization's.
void BuildMessageNoAnomaly(const AnomalyBuild& b) {
  b.manager._bigMessage = b.restroom.bigMessage;
}

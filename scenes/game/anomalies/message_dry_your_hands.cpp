#include "scenes/game/anomalies/anomaly_builder.h"

// The big message over the mirror mocks the player; its texts are the localization's.
void BuildMessageDryYourHands(const AnomalyBuild& b) {
  b.manager._bigMessage = b.restroom.bigMessage;
}

/*
 * Makes the log, its trigger volume and its theme in the music group, all from one root, and
 * leaves that root with the anomaly manager.
 */
#include "game/anomalies/tung_tung_tung_sahur.h"
#include "scenes/game/anomalies/anomaly_builder.h"
#include "scenes/kit/characters.h"
#include "scenes/kit/effects.h"

// The log with the bat, standing in the north-west corner.
void BuildTungTungTungSahur(const AnomalyBuild& b) {
  kit::LogWithBat log =
      kit::BuildLogWithBat(b.scene, "Tung Tung Tung Sahur", b.root, {-3.4f, 0, 9.3f}, {0, 150, 0});
  RoomTrigger(*log.root, {2.6f, 2.6f}, {0, 0, 1.0f}, "TungTungTungSahurTrigger");
  kit::AddNoticedSound(*log.root, b.sounds.tungTheme).SetGroup(engine::AudioGroup::kMusic);
  log.root->AddComponent<TungTungTungSahur>()._mouth = log.mouth;
  // The captions and the mix later reach the log through this reference.
  b.manager._tungTungTungSahur = log.root;
}

/*
 * Fills and shows a label when the ending event arrives, listening only while enabled.
 */
#include "game/run_flow/ending_line.h"

#include "engine/core/game_object.h"
#include "game/localization/localization.h"

void EndingLine::OnEnable() {
  RunEvents::Subscribe(this, &EndingLine::OnEnding);
}

void EndingLine::OnDisable() {
  RunEvents::UnsubscribeAll(this);
}

void EndingLine::OnEnding(const EndingReached& ending) {
  if (ending.marathonNext) return;
  // The text goes in before the label is made active.
  label->SetText(Localization::KeyValue("ending_made_it", "You made it out."));
  label->gameObject().SetActive(true);
}

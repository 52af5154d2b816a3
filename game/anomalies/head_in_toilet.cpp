/*
 * Switches the object set in _npcPee off and on.
 */
#include "game/anomalies/head_in_toilet.h"

void HeadInToilet::DisableNpcPee() {
  _npcPee->SetActive(false);
}

void HeadInToilet::EnableNpcPee() {
  _npcPee->SetActive(true);
}

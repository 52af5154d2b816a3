#pragma once

#include "engine/core/game_object.h"
#include "game/anomalies_manager/anomalies_manager.h"
#include "scenes/game/cast.h"

// The mix of the restroom: the player's steps duck under every sound a player has to notice (the
// sound-led anomalies, the props' shows, the characters' themes, the kazoo).
void BuildMix(engine::GameObject& player, const Cast& cast, AnomaliesManager& anomalies);

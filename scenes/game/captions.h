#pragma once

#include "engine/core/scene.h"
#include "game/anomalies_manager/anomalies_manager.h"
#include "game/captions/caption_line.h"
#include "scenes/game/cast.h"

// The caption line at the bottom of the game screen, and a SoundCaption beside each sound worth
// a caption: the walker's footsteps and kazoo, the poos' farts, the diarrhoea and its explosion,
// the big hand dryer (sound-only ones), the characters' themes, the PT door's slam and fart, the
// coin, the infinite pee, the sprinkler, the flamethrower, the middle finger's sting and the
// hidden creature's cry (shown with every sound captioned). Never the player's own steps. Built
// once the cast and the anomalies are.
CaptionLine& BuildCaptions(engine::Scene& scene, const Cast& cast, AnomaliesManager& anomalies);

#pragma once

#include "controller/input/player_input/mobile_player_input_handler.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

// The game scene's overlays: the tutorial board with its keyboard and touch panels, the pop-up
// message, the fail screen and the black screen (drawn last, over everything).
struct Screens {
  engine::CanvasGroup* tutorialScreen = nullptr;
  engine::TextLabel* tutorialText = nullptr;
  engine::GameObject* tutorialDesktop = nullptr;
  engine::GameObject* tutorialMobile = nullptr;
  engine::TextLabel* message = nullptr;
  // The line under the message that names a missed anomaly; inactive until one is.
  engine::TextLabel* missedAnomaly = nullptr;
  engine::CanvasGroup* failScreen = nullptr;
  engine::CanvasGroup* blackScreen = nullptr;
};

Screens BuildScreens(engine::Scene& scene);

// The on-screen controls for touch input: a stick on the left with a run field above it, a look
// area on the right and a jump button. Their canvas carries the handler, inactive until the
// input type is touch.
MobilePlayerInputHandler& BuildTouchControls(engine::Scene& scene);

#pragma once

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/shell/anomaly_log_view.h"
#include "game/shell/home.h"
#include "game/shell/marathon_switch.h"
#include "game/shell/run_results_view.h"

// What BuildHomeScreen made, for a scene to place more around it.
struct HomeScreen {
  engine::GameObject* canvas = nullptr;
  Home* home = nullptr;
  engine::TextLabel* title = nullptr;
  // The card that pops in, and its text.
  engine::GameObject* tutorial = nullptr;
  engine::TextLabel* tutorialText = nullptr;
  engine::TextLabel* headphones = nullptr;
  engine::Button* playButton = nullptr;
  engine::TextLabel* playText = nullptr;
  // The anomaly log: the counts under the card, the button beside Play and the card it opens.
  AnomalyLogView* anomalyLog = nullptr;
  engine::TextLabel* anomalyLogSummary = nullptr;
  engine::Button* anomalyLogButton = nullptr;
  engine::TextLabel* anomalyLogButtonText = nullptr;
  engine::GameObject* anomalyLogCard = nullptr;
  engine::TextLabel* anomalyLogText = nullptr;
  // The results card (in the tutorial card's place after an ending) and its Play again button.
  RunResultsView* resultsView = nullptr;
  engine::GameObject* resultsCard = nullptr;
  engine::TextLabel* resultsText = nullptr;
  engine::Button* playAgainButton = nullptr;
  engine::TextLabel* playAgainText = nullptr;
  // The marathon switch, left of Play.
  MarathonSwitch* marathonSwitch = nullptr;
  engine::Button* marathonButton = nullptr;
  engine::TextLabel* marathonText = nullptr;
  // The full-screen button (BtnFullScreen), gone after the first frame.
  engine::GameObject* fullScreen = nullptr;
  // Quit at the top right (DesktopOnly).
  engine::Button* quitButton = nullptr;
  engine::TextLabel* quitText = nullptr;
  // The card's practice picker: its row, the arrows, the picked name and "See it again".
  engine::GameObject* practiceRow = nullptr;
  engine::Button* practicePrevious = nullptr;
  engine::Button* practiceNext = nullptr;
  engine::TextLabel* practiceName = nullptr;
  engine::Button* practiceAgain = nullptr;
  engine::TextLabel* practiceButtonText = nullptr;
};

// The title screen's interface: an overlay canvas laid out for a 1920 x 1080 screen and scaled by
// its height, so that it fits 16:9 monitors, wider phones held in landscape and 4:3 tablets
// alike. From the top: the game's name, the tutorial card, the anomaly log's counts, the play
// button (the log button on its right) and the headphones advice. `Home` sits on the canvas with
// its references set; the play button calls OnClickPlay. The log button shows the anomaly log's
// card in the tutorial card's place, and the tutorial again. Quit, at the top right on desktops
// only, saves and ends the game. After a run's ending the results card takes the tutorial card's
// place.
// Call while the scene is being built: the texts are written when the scene wakes.
HomeScreen BuildHomeScreen(engine::Scene& scene);

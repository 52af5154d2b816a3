#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/ui/text.h"
#include "game/run_flow/run_results.h"

// The results card on the title screen, in the tutorial card's place, when the title screen comes
// after a run's ending (RunResults::TakeShowPending): the run's game time and its real time less
// the pauses, the toilets passed and the mistakes, the anomalies found and those walked past by
// their names in the player's language, then the records over every run (best time to the exit,
// longest streak, marathons completed, anomalies found of all). Written on the first frame, once
// Home has read the localization table. After a game over, or on a fresh start, the tutorial card
// stays as it was.
class RunResultsView : public engine::ScriptBehaviour {
 public:
  // Set with the scene.
  engine::Ref<engine::GameObject> card;
  engine::Ref<engine::TextLabel> text;
  engine::Ref<engine::GameObject> tutorialCard;
  // The card's button; its caption is written here too.
  engine::Ref<engine::TextLabel> playAgainText;

  void Start() override;

  // What the card says for these results (also for tests).
  static std::string Describe(const RunResults& results);
  // "4:07.5"; an hour or more "1:02:07.5".
  static std::string Duration(float seconds);
};

#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/ui/text.h"

// The anomaly log on the title screen: a line under the tutorial card with the counts ("Found
// 12 of 34 · Missed 3"), and a card in the tutorial card's place, opened by the log button,
// that names every anomaly ever found or missed in the player's language, each with how often
// it was found (✓) and missed (✗). Written on the first frame, once Home has read the
// localization table.
class AnomalyLogView : public engine::ScriptBehaviour {
 public:
  // Set with the scene.
  engine::Ref<engine::TextLabel> summary;
  engine::Ref<engine::TextLabel> list;
  engine::Ref<engine::GameObject> logCard;
  engine::Ref<engine::GameObject> tutorialCard;
  engine::Ref<engine::TextLabel> buttonText;
  // Optional: the results card, which the log takes the place of too while open.
  engine::Ref<engine::GameObject> resultsCard;

  void Start() override;

  // Bound to the log button: the log card in place of the tutorial, or back.
  void ToggleLog();
  bool LogShown() const;

 private:
  bool _resultsWereShown = false;
};

#pragma once

#include <optional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/ui/text.h"
#include "game/run_flow/anomaly_log.h"

// The anomaly log on the title screen: a line under the tutorial card with the counts ("Found
// 12 of 34 · Missed 3"), and a card in the tutorial card's place, opened by the log button,
// that names every anomaly ever found or missed in the player's language, each with how often
// it was found (✓) and missed (✗). Under the list, a picker of the anomalies found so far (‹ its
// name ›) and "See it again", which starts a practice lap with the one picked (PracticeLap); the
// picker shows only once something was found. Written on the first frame, once Home has read the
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
  // The practice picker: its row (hidden while nothing was found), the picked anomaly's name and
  // the label of its "See it again" button.
  engine::Ref<engine::GameObject> practiceRow;
  engine::Ref<engine::TextLabel> practiceName;
  engine::Ref<engine::TextLabel> practiceButtonText;

  void Start() override;

  // Bound to the log button: the log card in place of the tutorial, or back.
  void ToggleLog();
  bool LogShown() const;

  // Bound to the picker's arrows: the next or the previous anomaly found, round the list.
  void PickNext();
  void PickPrevious();
  // Bound to "See it again": a practice lap with the anomaly picked.
  void PracticePicked();
  // The anomalies found at least once, in catalogue order, and the one picked (none when the
  // list is empty).
  const std::vector<AnomalyLog::AnomalyType>& Found() const { return _found; }
  std::optional<AnomalyLog::AnomalyType> Picked() const;

 private:
  void ShowPicked();

  std::vector<AnomalyLog::AnomalyType> _found;
  std::size_t _picked = 0;
  bool _resultsWereShown = false;
};

// The tutorial board, the end sign and the pop-up messages.
#include "controller/settings/comfort_setup.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/localization/localization.h"
#include "game/localization/text_utils.h"
#include "game/run_flow/anomaly_log.h"
#include "game/run_flow/game_manager.h"

namespace {
constexpr float kBoardFadeSeconds = 2.0f;
constexpr float kMessageGrowSeconds = 2.0f;
constexpr float kMessageShrinkSeconds = 0.5f;
}  // namespace

// Rebuilds the board from the localized goal and two rules. A marathon takes precedence over
// moreLevel. The length is swapped by replacing the digit 8 in the goal, so with _endToiletId 16
// the 8 becomes 16; a translation that spells the number out would pass through unchanged.
void GameManager::WriteTutorial(bool moreLevel) {
  _textPanelTutorial->SetText("");
  const std::string goal = Localization::KeyValue("tutorial_2");
  const std::string firstRule = Localization::KeyValue("tutorial_3");
  const std::string secondRule = Localization::KeyValue("tutorial_4");

  std::string text;
  if (isMarathonRun) {
    text = "<b><color=red><size=10>" +
           Utf8ToUpper(Localization::KeyValue("marathon_mode", "MARATHON MODE")) +
           "</size></color></b>\n\n" + "<b>" + ReplaceAll(goal, "8", "64") + "</b>\n\n\t<b>●</b> " +
           firstRule + "\n\t<b>●</b> " + secondRule;
  } else if (moreLevel) {
    // The goal as the resource writes it, struck through, then with the run's real length.
    text = "<b><s><color=#AAAAAA>► " + goal + "</color></s>\n► " +
           ReplaceAll(goal, "8", std::to_string(_endToiletId)) + "</b>\n\n\t● " + firstRule +
           "\n\t● " + secondRule;
  } else {
    text = "<b>" + goal + "</b>\n\n\t<b>●</b> " + firstRule + "\n\t<b>●</b> " + secondRule;
  }
  _textPanelTutorial->SetText(text);
}

// Does nothing once the board is hidden. A call during the fade kills it and starts again from the
// current alpha, so a board at 0.5 takes another full 2 s to vanish.
void GameManager::HideTutorial() {
  engine::CanvasGroup* board = &*_tutorialScreen;
  if (!board->gameObject().ActiveInHierarchy()) return;
  engine::Tween::Kill(board);
  engine::Tween::To([board] { return board->Alpha(); }, [board](float a) { board->SetAlpha(a); },
                    0.0f, kBoardFadeSeconds)
      .SetEase(engine::Ease::kLinear)
      .SetUnscaled()
      .SetId(board)
      .OnComplete([this, board] {
        // Deactivated only at the end, because an inactive board could not show its fade; this is
        // also the state the check at the top looks for.
        board->gameObject().SetActive(false);
        _tutorialMobile->SetActive(false);
      });
}

// Starts from zero even when a message is already showing, so each new text visibly pops up.
// kOutBack overshoots full size slightly before settling. The tween gets no id: Kill finds it
// through the transform it scales.
void GameManager::ShowTutoMessage() {
  engine::Transform& message = _tutorialMessage->transform();
  engine::Tween::Kill(&message);
  message.SetLocalScale(engine::Vector3::Zero());
  engine::Tween::Scale(message, 1.0f, kMessageGrowSeconds).SetEase(engine::Ease::kOutBack);
}

// Scale zero is the hidden state, so a message that is already hidden starts no tween. Otherwise
// the kill stops a growth still under way, and the shrink goes on from the size reached.
void GameManager::HideTutoMessage() {
  engine::Transform& message = _tutorialMessage->transform();
  if (message.LocalScale() == engine::Vector3::Zero()) return;
  engine::Tween::Kill(&message);
  engine::Tween::Scale(message, 0.0f, kMessageShrinkSeconds).SetEase(engine::Ease::kInExpo);
}

// Text and colour are set before the growth starts, so the old wording never appears at the new
// message's size.
void GameManager::ShowMessage(const std::string& text, bool red) {
  _tutorialMessage->SetText(text);
  _tutorialMessage->SetColor(red ? engine::Color::Red() : engine::Color::White());
  // A new message drops the missed anomaly's line of an earlier one.
  if (engine::TextLabel* missed = _missedAnomalyText.Get()) missed->gameObject().SetActive(false);
  ShowTutoMessage();
}

// Must follow HelpAnomalyMissed: ShowMessage switches this line off, so the reverse order would
// hide it again. The comfort setting is read on each call, so a change applies from the next miss.
void GameManager::ShowMissedAnomaly(const std::string& anomalyName) {
  engine::TextLabel* line = _missedAnomalyText.Get();
  const auto type = AnomaliesManager::ParseAnomalyType(anomalyName);
  if (!line || !type || !ComfortSetup::Current().showMissedAnomaly) return;
  line->SetText(ReplaceAll(Localization::KeyValue("help_you_missed", "You missed: {0}"), "{0}",
                           AnomalyLog::DisplayName(*type)));
  line->gameObject().SetActive(true);
}

// The arrow carries its own colour tag, which overrides the label's white.
void GameManager::TutorialNoAnomaly() {
  ShowMessage(Localization::KeyValue("message_2", "No anomaly detected. Please proceed.") +
                  "\n<size=100><color=#E8D13F>↑</color></size>",
              false);
}

// Reached by the props through the AnomalyTutorial interface. The arrow has no colour tag here, so
// it takes the label's red.
void GameManager::TutoAnomalyDetected() {
  engine::Debug::Log("TutoAnomalyDetected");
  ShowMessage(Localization::KeyValue("tuto_anomaly_detected", "Anomaly detected! Go back!") +
                  "\n<size=100>↓</size>",
              true);
}

void GameManager::HelpNoAnomaly() {
  ShowMessage(Localization::KeyValue("help_no_anomaly", "There was no anomaly previously."), false);
}

void GameManager::HelpAnomalyMissed() {
  ShowMessage(Localization::KeyValue("help_anomaly_missed", "You missed an anomaly previously."),
              false);
}

#include "game/shell/anomaly_log_view.h"

#include <string>

#include "game/localization/localization.h"
#include "game/localization/text_utils.h"
#include "game/run_flow/anomaly_log.h"

namespace {

using AnomalyType = AnomalyLog::AnomalyType;

// The names of the anomalies whose count is above 0, in catalogue order, or "none yet".
std::string Names(const AnomalyLog& log, int AnomalyLog::Entry::*count) {
  std::string names;
  for (int i = 0; i < AnomaliesManager::kAnomalyTypeCount; ++i) {
    const auto type = static_cast<AnomalyType>(i);
    if (log.Get(type).*count <= 0) continue;
    if (!names.empty()) names += ", ";
    names += AnomalyLog::DisplayName(type);
  }
  return names.empty() ? Localization::KeyValue("anomaly_log_none", "none yet") : names;
}

}  // namespace

void AnomalyLogView::Start() {
  const AnomalyLog log = AnomalyLog::Load();
  std::string counts =
      Localization::KeyValue("anomaly_log_summary", "Found {0} of {1} \u00B7 Missed {2}");
  counts = ReplaceAll(counts, "{0}", std::to_string(log.FoundCount()));
  counts = ReplaceAll(counts, "{1}", std::to_string(AnomalyLog::PooledCount()));
  counts = ReplaceAll(counts, "{2}", std::to_string(log.MissedCount()));
  const std::string title = Localization::KeyValue("btn_anomaly_log", "Anomaly log");
  summary->SetText(counts);
  buttonText->SetText(title);
  list->SetText("<b>" + title + "</b>\n" + counts + "\n\n<b><color=#2E7D32>" +
                Localization::KeyValue("anomaly_log_found", "Found") +
                "</color></b>: " + Names(log, &AnomalyLog::Entry::found) +
                "\n\n<b><color=#C62828>" + Localization::KeyValue("anomaly_log_missed", "Missed") +
                "</color></b>: " + Names(log, &AnomalyLog::Entry::missed));
}

void AnomalyLogView::ToggleLog() {
  const bool show = !LogShown();
  logCard->SetActive(show);
  tutorialCard->SetActive(!show);
}

bool AnomalyLogView::LogShown() const {
  return logCard->ActiveSelf();
}

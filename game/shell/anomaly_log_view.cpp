#include "game/shell/anomaly_log_view.h"

#include <string>

#include "game/localization/localization.h"
#include "game/localization/text_utils.h"
#include "game/run_flow/anomaly_log.h"
#include "game/run_flow/practice_lap.h"

namespace {

using AnomalyType = AnomalyLog::AnomalyType;

constexpr const char* kFoundMark = "<color=#2E7D32>\u2713";
constexpr const char* kMissedMark = "<color=#C62828>\u2717";
// Up to this many entries the list is set larger; all of the catalogue fits at the smaller size.
constexpr int kRoomyEntries = 20;
constexpr float kRoomySize = 26.0f;
constexpr float kFullSize = 24.0f;

std::string Mark(const char* mark, int count) {
  return std::string(mark) + std::to_string(count) + "</color>";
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

  // One entry per anomaly ever judged, in catalogue order: its name, then how often it was found
  // and how often missed, so a long record stays a short paragraph.
  std::string entries;
  int entryCount = 0;
  for (int i = 0; i < AnomaliesManager::kAnomalyTypeCount; ++i) {
    const auto type = static_cast<AnomalyType>(i);
    const AnomalyLog::Entry& entry = log.Get(type);
    if (entry.found > 0) _found.push_back(type);
    if (entry.found <= 0 && entry.missed <= 0) continue;
    if (!entries.empty()) entries += "  \u00B7  ";
    entries += AnomalyLog::DisplayName(type);
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about " " + a temporary here.
    if (entry.found > 0) {
      entries += ' ';
      entries += Mark(kFoundMark, entry.found);
    }
    if (entry.missed > 0) {
      entries += ' ';
      entries += Mark(kMissedMark, entry.missed);
    }
    ++entryCount;
  }
  if (entries.empty()) entries = Localization::KeyValue("anomaly_log_none", "none yet");
  list->SetFontSize(entryCount <= kRoomyEntries ? kRoomySize : kFullSize);
  list->SetText("<b><size=34>" + title + "</size></b>\n" + counts + "\n" + kFoundMark +
                "</color> " + Localization::KeyValue("anomaly_log_found", "Found") + "    " +
                kMissedMark + "</color> " + Localization::KeyValue("anomaly_log_missed", "Missed") +
                "\n\n" + entries);

  if (engine::TextLabel* again = practiceButtonText.Get()) {
    again->SetText(Localization::KeyValue("anomaly_log_practice", "See it again"));
  }
  if (engine::GameObject* row = practiceRow.Get()) row->SetActive(!_found.empty());
  ShowPicked();
}

void AnomalyLogView::ToggleLog() {
  const bool show = !LogShown();
  engine::GameObject* results = resultsCard.Get();
  if (show) _resultsWereShown = results && results->ActiveSelf();
  logCard->SetActive(show);
  // Closed, the log gives its place back to the card it covered.
  if (results) results->SetActive(!show && _resultsWereShown);
  tutorialCard->SetActive(!show && !_resultsWereShown);
  // The open log reaches down over the counts' line, and shows the counts itself.
  summary->gameObject().SetActive(!show);
}

bool AnomalyLogView::LogShown() const {
  return logCard->ActiveSelf();
}

std::optional<AnomalyLog::AnomalyType> AnomalyLogView::Picked() const {
  if (_found.empty()) return std::nullopt;
  return _found[_picked];
}

void AnomalyLogView::PickNext() {
  if (_found.empty()) return;
  _picked = (_picked + 1) % _found.size();
  ShowPicked();
}

void AnomalyLogView::PickPrevious() {
  if (_found.empty()) return;
  _picked = (_picked + _found.size() - 1) % _found.size();
  ShowPicked();
}

void AnomalyLogView::PracticePicked() {
  if (const auto type = Picked()) {
    PracticeLap::Start(std::string(AnomaliesManager::AnomalyTypeName(*type)));
  }
}

void AnomalyLogView::ShowPicked() {
  engine::TextLabel* name = practiceName.Get();
  if (!name) return;
  const auto type = Picked();
  name->SetText(type ? AnomalyLog::DisplayName(*type) : std::string());
}

/*
 * Writes the results card's text and swaps that card in for the tutorial card. Start does the
 * whole job once: it captions the button, takes the pending flag, loads the stored results and
 * hands them to Describe. Describe builds one rich-text string line by line, each line a localized
 * template whose numbered slots are filled by position with values that Duration, Names or
 * std::to_string have already turned into text.
 */
#include "game/shell/run_results_view.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "game/localization/localization.h"
#include "game/localization/text_utils.h"
#include "game/run_flow/anomaly_log.h"

namespace {

// Slots are matched by number, not by place, so a translation may put {1} before {0}. The values
// go in one after another over the same text, so a value holding "{1}" would itself be filled by
// the next pass.
std::string Filled(std::string text, const std::vector<std::string>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    text = ReplaceAll(text, "{" + std::to_string(i) + "}", values[i]);
  }
  return text;
}

std::string Line(const char* key, const char* english, const std::vector<std::string>& values) {
  return Filled(Localization::KeyValue(key, english), values);
}

// The anomalies by their names in the player's language, or "none".
std::string Names(const std::vector<std::string>& members) {
  std::string names;
  for (const std::string& member : members) {
    // A name that does not parse is dropped, so a list of nothing but such names ends up as
    // "none", the same as an empty one.
    const std::optional<AnomalyLog::AnomalyType> type = AnomaliesManager::ParseAnomalyType(member);
    if (!type) continue;
    if (!names.empty()) names += ", ";
    names += AnomalyLog::DisplayName(*type);
  }
  return names.empty() ? Localization::KeyValue("results_none", "none") : names;
}

}  // namespace

std::string RunResultsView::Duration(float seconds) {
  // Rounding to whole tenths comes before the split into units, so a carry reaches the minutes:
  // 59.96 s becomes 600 tenths and prints as "1:00.0", not "0:60.0". Negative times count as zero.
  const double tenths = std::round(std::max(0.0f, seconds) * 10.0);
  const long long total = static_cast<long long>(tenths);
  // In tenths an hour is 36000 and a minute 600. For 3727.5 s, total is 37275: 1 hour, 62 % 60 = 2
  // minutes, and a rest of 75, which prints as "07.5".
  const long long hours = total / 36000, minutes = total / 600 % 60, rest = total % 600;
  char buffer[48];
  if (hours > 0) {
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld.%lld", hours, minutes, rest / 10,
                  rest % 10);
  } else {
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld.%lld", minutes, rest / 10, rest % 10);
  }
  return buffer;
}

std::string RunResultsView::Describe(const RunResults& results) {
  const RunResults::Run& run = results.last;
  std::string card = "<b><size=44>";
  card += run.marathon ? Localization::KeyValue("results_title_marathon", "Marathon completed")
                       : Localization::KeyValue("results_title", "Your run");
  card += "</size></b>\n";
  card += Line("results_time", "Game time {0} \u00B7 real time without pauses {1}",
               {Duration(run.gameSeconds), Duration(run.wallSeconds)}) +
          "\n";
  card += Line("results_toilets", "Toilets passed {0} \u00B7 mistakes {1}",
               {std::to_string(run.toiletsPassed), std::to_string(run.mistakes)}) +
          "\n";
  card += Line("results_found", "Found: {0}", {Names(run.found)}) + "\n";
  card += Line("results_walked_past", "Walked past: {0}", {Names(run.walkedPast)}) + "\n\n";
  card += "<b>" + Localization::KeyValue("results_records", "Records") + "</b>\n";
  // A best time below zero means there is no record yet and prints as a dash.
  card += Line("results_best_time", "Best time to the exit {0} \u00B7 longest streak {1}",
               {results.bestSeconds >= 0 ? Duration(results.bestSeconds) : "\u2013",
                std::to_string(results.longestStreak)}) +
          "\n";
  // The found count comes from the saved anomaly log, not from `results`, so the same results can
  // give a different card once the log has changed.
  const AnomalyLog log = AnomalyLog::Load();
  card += Line("results_totals", "Marathons completed {0} \u00B7 anomalies found {1} of {2}",
               {std::to_string(results.marathonsCompleted), std::to_string(log.FoundCount()),
                std::to_string(AnomalyLog::PooledCount())});
  return card;
}

void RunResultsView::Start() {
  playAgainText->SetText(Localization::KeyValue("btn_play_again", "Play again"));
  // Both early returns leave the two cards as the scene set them; only the button's caption above
  // is written every time.
  if (!RunResults::TakeShowPending()) return;
  const RunResults results = RunResults::Load();
  if (!results.hasRun) return;
  text->SetText(Describe(results));
  card->SetActive(true);
  tutorialCard->SetActive(false);
}

/*
 * Stores the results of finished runs and gathers those of the run in progress. The recorder
 * resets its tally and notes both clocks in Start, adds each judged lap outside practice, and at
 * the ending hands the tally to RecordEnding. That merges it into the saved records, writes them
 * back and raises the pending flag, which TakeShowPending reads and lowers. Load begins with the
 * defaults and lets a saved value replace one once it has passed its check.
 */
#include "game/run_flow/run_results.h"

#include <algorithm>
#include <cmath>

#include "controller/utils/save_load/prefs_saver.h"
#include "engine/core/debug.h"
#include "engine/core/time.h"
#include "engine/storage/number_text.h"
#include "game/anomalies_manager/anomalies_manager.h"
#include "game/run_flow/game_manager.h"

namespace {

constexpr const char* kLastGameSeconds = "lastGameSeconds";
constexpr const char* kLastWallSeconds = "lastWallSeconds";
constexpr const char* kLastToilets = "lastToilets";
constexpr const char* kLastMistakes = "lastMistakes";
constexpr const char* kLastStreak = "lastStreak";
constexpr const char* kLastMarathon = "lastMarathon";
constexpr const char* kLastFound = "lastFound";
constexpr const char* kLastWalkedPast = "lastWalkedPast";
constexpr const char* kBestSeconds = "bestSeconds";
constexpr const char* kLongestStreak = "longestStreak";
constexpr const char* kMarathonsCompleted = "marathonsCompleted";

// Held in memory and not saved, so an ending recorded before the game was closed is not announced
// at the next launch.
bool pending = false;

void Damaged(const char* localKey, const std::string& what) {
  engine::Debug::LogWarning(std::string("Saved \"") + localKey + RunResults::kGlobalSaveKey +
                            "\" " + what + "; it is left out.");
}

// A saved time or count in its range, or nothing with one warning.
void LoadSeconds(PrefsSaver& saver, const char* key, float& value) {
  saver.Load<float>(key, [&](float v) {
    // A refused value leaves the caller's variable untouched, so whatever it held before the call
    // acts as the default.
    if (std::isfinite(v) && v >= 0 && v <= RunResults::kMaxSeconds) {
      value = v;
    } else {
      Damaged(key, "is " + engine::FloatToText(v) + ", not a time");
    }
  });
}

void LoadCount(PrefsSaver& saver, const char* key, int& value, int most = RunResults::kMaxCount) {
  saver.Load<int>(key, [&](int v) {
    if (v >= 0 && v <= most) {
      value = v;
    } else {
      Damaged(key, "is " + std::to_string(v) + ", outside 0.." + std::to_string(most));
    }
  });
}

// "Arrows,SkibidiToilet": anomaly member names, each once.
void LoadNames(PrefsSaver& saver, const char* key, std::vector<std::string>& names) {
  saver.Load<std::string>(key, [&](const std::string& text) {
    // Names are gathered here first and handed over at the end: one unknown or repeated name drops
    // the whole list, not just that entry.
    std::vector<std::string> read;
    std::string_view rest = text;
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      // For "Arrows,SkibidiToilet" the comma is at 6, so the name is "Arrows" and the rest
      // "SkibidiToilet". The second pass finds no comma, takes all that is left and empties the
      // rest, which ends the loop.
      const std::string_view name = rest.substr(0, comma);
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
      if (!AnomaliesManager::ParseAnomalyType(name) ||
          std::find(read.begin(), read.end(), name) != read.end()) {
        Damaged(key, "names \"" + std::string(name) + "\", not an anomaly once");
        return;
      }
      read.emplace_back(name);
    }
    names = std::move(read);
  });
}

std::string Joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) {
    if (!text.empty()) text += ',';
    text += name;
  }
  return text;
}

void AddOnce(std::vector<std::string>& names, const std::string& name) {
  if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
    names.push_back(name);
  }
}

}  // namespace

RunResults RunResults::Load() {
  RunResults results;
  PrefsSaver saver(kGlobalSaveKey);
  // LoadSeconds accepts nothing below 0, so a value still negative afterwards means no usable time
  // was saved. The last run then counts as absent and its other fields are not read.
  float lastSeconds = -1;
  LoadSeconds(saver, kLastGameSeconds, lastSeconds);
  results.hasRun = lastSeconds >= 0;
  if (results.hasRun) {
    Run& run = results.last;
    run.gameSeconds = lastSeconds;
    LoadSeconds(saver, kLastWallSeconds, run.wallSeconds);
    LoadCount(saver, kLastToilets, run.toiletsPassed);
    LoadCount(saver, kLastMistakes, run.mistakes);
    LoadCount(saver, kLastStreak, run.longestStreak);
    int marathon = 0;
    // The flag is saved as a count limited to 0..1; anything else is reported and the run stays a
    // normal one.
    LoadCount(saver, kLastMarathon, marathon, 1);
    run.marathon = marathon == 1;
    LoadNames(saver, kLastFound, run.found);
    LoadNames(saver, kLastWalkedPast, run.walkedPast);
  }
  LoadSeconds(saver, kBestSeconds, results.bestSeconds);
  LoadCount(saver, kLongestStreak, results.longestStreak);
  LoadCount(saver, kMarathonsCompleted, results.marathonsCompleted);
  return results;
}

void RunResults::Save() const {
  PrefsSaver saver(kGlobalSaveKey);
  if (hasRun) {
    saver.Save(kLastGameSeconds, last.gameSeconds)
        .Save(kLastWallSeconds, last.wallSeconds)
        .Save(kLastToilets, last.toiletsPassed)
        .Save(kLastMistakes, last.mistakes)
        .Save(kLastStreak, last.longestStreak)
        .Save(kLastMarathon, last.marathon ? 1 : 0)
        .Save(kLastFound, Joined(last.found))
        .Save(kLastWalkedPast, Joined(last.walkedPast));
  }
  // The -1 that stands for no best time is not written, since LoadSeconds would report it as
  // damaged on the next load.
  if (bestSeconds >= 0) saver.Save(kBestSeconds, bestSeconds);
  saver.Save(kLongestStreak, longestStreak).Save(kMarathonsCompleted, marathonsCompleted);
}

void RunResults::RecordEnding(const Run& run) {
  // The saved records are read back first because Save writes them all again; starting from an
  // empty object would reset the streak and the marathon count.
  RunResults results = Load();
  results.hasRun = true;
  results.last = run;
  // A negative best means none yet, so the first ending sets it. After that a lower time wins:
  // with a best of 300 s, a run of 280 s replaces it and one of 320 s does not.
  if (results.bestSeconds < 0 || run.gameSeconds < results.bestSeconds) {
    results.bestSeconds = run.gameSeconds;
  }
  results.longestStreak = std::max(results.longestStreak, run.longestStreak);
  // Stops at kMaxCount because LoadCount refuses anything larger, which would lose the whole
  // count.
  if (run.marathon && results.marathonsCompleted < kMaxCount) ++results.marathonsCompleted;
  results.Save();
  pending = true;
}

bool RunResults::TakeShowPending() {
  const bool was = pending;
  pending = false;
  return was;
}

void RunResults::ResetPending() {
  pending = false;
}

void RunResultsRecorder::OnEnable() {
  RunEvents::Subscribe(this, &RunResultsRecorder::OnLapJudged);
  RunEvents::Subscribe(this, &RunResultsRecorder::OnEnding);
}

void RunResultsRecorder::OnDisable() {
  RunEvents::UnsubscribeAll(this);
}

void RunResultsRecorder::Start() {
  _run = RunResults::Run{};
  _run.marathon = GameManager::isMarathonRun;
  _streak = 0;
  _gameStart = engine::Time::Now();
  _wallStart = engine::Time::UnscaledNow();
}

void RunResultsRecorder::TakeClocks() {
  // The subtraction is done in double and narrowed afterwards, so a short run keeps its precision
  // even when the clock has been running for long.
  _run.gameSeconds = static_cast<float>(engine::Time::Now() - _gameStart);
  _run.wallSeconds = static_cast<float>(engine::Time::UnscaledNow() - _wallStart);
}

void RunResultsRecorder::OnLapJudged(const LapJudged& lap) {
  if (lap.practice) return;
  ++_run.toiletsPassed;
  if (lap.Right()) {
    // The streak grows before it is compared, so this lap counts. Right, right, wrong, right takes
    // it through 1, 2, 0, 1 and leaves the longest at 2.
    _run.longestStreak = std::max(_run.longestStreak, ++_streak);
  } else {
    ++_run.mistakes;
    _streak = 0;
  }
  // Sorted by what the player did on this lap, so an anomaly met twice can stand in both lists if
  // it was found once and walked past once.
  if (lap.hadAnomaly) AddOnce(lap.turnedBack ? _run.found : _run.walkedPast, lap.anomaly);
  TakeClocks();
}

void RunResultsRecorder::OnEnding(const EndingReached& ending) {
  TakeClocks();
  // A normal run with marathon mode on goes straight on into the marathon: the results wait
  // for the marathon's own ending.
  if (ending.marathonNext) return;
  RunResults::RecordEnding(_run);
}

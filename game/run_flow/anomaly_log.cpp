/*
 * Turns judged laps into two saved lists of counts and reads them back. While enabled, the
 * recorder receives each judged lap and passes a counted one to Record, which loads the whole log,
 * raises one count and saves both lists. No log is kept between laps, so an AnomalyLog held
 * elsewhere is a snapshot. Parse and Encode are the two halves of one text format and have to
 * change together. The member pointer they take picks the found or the missed counts, so one body
 * serves both lists.
 */
#include "game/run_flow/anomaly_log.h"

#include <charconv>
#include <optional>

#include "controller/utils/save_load/prefs_saver.h"
#include "engine/core/debug.h"
#include "engine/core/log_text.h"
#include "engine/storage/player_prefs.h"
#include "game/localization/localization.h"

namespace {

using AnomalyType = AnomaliesManager::AnomalyType;

// The local part comes first: "found" gives "foundAnomalyLog".
std::string StoredKey(const char* localKey) {
  return std::string(localKey) + AnomalyLog::kGlobalSaveKey;
}

AnomalyType TypeAt(std::size_t index) {
  return static_cast<AnomalyType>(index);
}

}  // namespace

AnomalyLog AnomalyLog::Load() {
  AnomalyLog log;
  std::string reason;
  bool damaged = false;
  PrefsSaver saver(kGlobalSaveKey);
  for (const auto& [localKey, count] :
       {std::pair{kFoundKey, &Entry::found}, std::pair{kMissedKey, &Entry::missed}}) {
    const std::string key = StoredKey(localKey);
    // After the first damage the other list is not read, so the warning names the first reason. A
    // key that is absent leaves its counts at 0.
    if (damaged || !engine::PlayerPrefs::HasKey(key)) continue;
    // Checked here rather than left to the saver, so a damaged log costs one warning in all.
    if (!engine::PlayerPrefs::Store().Find<std::string>(key)) {
      damaged = true;
      reason = "\"" + key + "\" is not a text";
      continue;
    }
    // `count` is captured by name: clang 14 cannot capture a structured binding implicitly.
    saver.Load<std::string>(localKey, [&, count = count](const std::string& text) {
      if (!log.Parse(text, count, reason)) damaged = true;
    });
  }
  if (damaged) {
    engine::Debug::LogWarning("The saved anomaly log is damaged (" + reason +
                              "); it starts again empty.");
    // Parse fills entries as it goes, so a failure can leave half a list behind. Both lists are
    // dropped, even one that read well, and saving at once keeps the next Load from warning again.
    log = AnomalyLog{};
    log.Save();
  }
  return log;
}

void AnomalyLog::RecordFound(std::string_view anomalyName) {
  Record(anomalyName, &Entry::found);
}

void AnomalyLog::RecordMissed(std::string_view anomalyName) {
  Record(anomalyName, &Entry::missed);
}

void AnomalyLog::Record(std::string_view anomalyName, int Entry::*count) {
  const std::optional<AnomalyType> type = AnomaliesManager::ParseAnomalyType(anomalyName);
  if (!type) return;
  AnomalyLog log = Load();
  int& value = log._entries[static_cast<std::size_t>(*type)].*count;
  // Stopping at the limit also keeps the log readable: Parse takes a larger count as damage, and
  // the whole log would be reset.
  if (value < kMaxCount) ++value;
  log.Save();
}

void AnomalyLogRecorder::Record(const LapJudged& lap) {
  // An anomaly toilet whose bag was used up passes this test with an empty name; the name lookup
  // in AnomalyLog::Record then drops it.
  if (lap.practice || !lap.hadAnomaly) return;
  if (lap.turnedBack) {
    AnomalyLog::RecordFound(lap.anomaly);
  } else {
    AnomalyLog::RecordMissed(lap.anomaly);
  }
}

void AnomalyLogRecorder::OnEnable() {
  RunEvents::Subscribe(this, &AnomalyLogRecorder::OnLapJudged);
}

void AnomalyLogRecorder::OnDisable() {
  RunEvents::UnsubscribeAll(this);
}

int AnomalyLog::PooledCount() {
  int count = 0;
  for (int i = 0; i < AnomaliesManager::kAnomalyTypeCount; ++i) {
    count += AnomaliesManager::IsPooled(static_cast<AnomalyType>(i)) ? 1 : 0;
  }
  return count;
}

std::string AnomalyLog::DisplayName(AnomalyType type) {
  const std::string_view name = AnomaliesManager::AnomalyTypeName(type);
  return Localization::KeyValue("anomaly_" + std::string(name), name);
}

// Each entry adds at most 1, however often it was found, and the pool test keeps the result from
// exceeding PooledCount().
int AnomalyLog::FoundCount() const {
  int count = 0;
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    count += AnomaliesManager::IsPooled(TypeAt(i)) && _entries[i].found > 0;
  }
  return count;
}

// No pool test here, unlike FoundCount: a miss of an anomaly kept out of the lottery counts too.
int AnomalyLog::MissedCount() const {
  int count = 0;
  for (const Entry& entry : _entries) count += entry.missed > 0 ? 1 : 0;
  return count;
}

bool AnomalyLog::Empty() const {
  for (const Entry& entry : _entries) {
    if (entry.found > 0 || entry.missed > 0) return false;
  }
  return true;
}

void AnomalyLog::Save() const {
  PrefsSaver(kGlobalSaveKey)
      .Save(kFoundKey, Encode(&Entry::found))
      .Save(kMissedKey, Encode(&Entry::missed));
}

bool AnomalyLog::Parse(std::string_view text, int Entry::*count, std::string& reason) {
  std::array<bool, AnomaliesManager::kAnomalyTypeCount> seen{};
  // An empty text is the empty list; otherwise every piece between commas is a pair.
  bool more = !text.empty();
  while (more) {
    const std::size_t comma = text.find(',');
    const std::string_view pair = text.substr(0, comma);
    // In "Arrows:2," the comma leaves an empty last piece; it has no colon, so a trailing comma
    // makes the list damaged.
    more = comma != std::string_view::npos;
    if (more) text.remove_prefix(comma + 1);
    const std::size_t colon = pair.find(':');
    const std::optional<AnomalyType> type =
        colon == std::string_view::npos ? std::nullopt
                                        : AnomaliesManager::ParseAnomalyType(pair.substr(0, colon));
    if (!type) {
      reason = "no anomaly in \"" + engine::EscapeForLog(pair) + "\"";
      return false;
    }
    const std::string_view digits = pair.substr(colon + 1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The conversion stops at the first character that is not a digit, so "2x" is caught by the
    // end test; an empty or overflowing number sets the error.
    if (error != std::errc{} || end != digits.data() + digits.size() || value < 1 ||
        value > kMaxCount) {
      reason = "bad count in \"" + engine::EscapeForLog(pair) + "\"";
      return false;
    }
    const auto index = static_cast<std::size_t>(*type);
    if (seen[index]) {
      reason = std::string(AnomaliesManager::AnomalyTypeName(*type)) + " twice";
      return false;
    }
    seen[index] = true;
    _entries[index].*count = value;
  }
  return true;
}

std::string AnomalyLog::Encode(int Entry::*count) const {
  std::string text;
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    const int value = _entries[i].*count;
    // A zero has to be left out, since Parse accepts counts from 1 up.
    if (value <= 0) continue;
    if (!text.empty()) text += ',';
    text += std::string(AnomaliesManager::AnomalyTypeName(TypeAt(i))) + ":" + std::to_string(value);
  }
  return text;
}

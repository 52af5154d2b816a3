#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/script_behaviour.h"
#include "game/anomalies_manager/anomalies_manager.h"
#include "game/run_events/run_events.h"

// The player's record of anomalies over every run: how often each one was found (the player
// turned back while it was on) and how often it was missed (the player walked on through the far
// exit while it was on). Kept in its own saved section "AnomalyLog", apart from the settings:
// the string "foundAnomalyLog" and the string "missedAnomalyLog", each a list of
// "Member:count" pairs joined by commas in catalogue order ("Arrows:2,SkibidiToilet:1"), only
// anomalies with a count above 0.
//
// A saved log that does not read back (an unknown name, a bad count, a name twice, another type
// under the key) is reset to empty with one warning; nothing else in the store is touched.
class AnomalyLog {
 public:
  using AnomalyType = AnomaliesManager::AnomalyType;

  static constexpr const char* kGlobalSaveKey = "AnomalyLog";
  static constexpr const char* kFoundKey = "found";
  static constexpr const char* kMissedKey = "missed";
  // A count stops here, so an edited file cannot overflow it.
  static constexpr int kMaxCount = 1000000;

  struct Entry {
    int found = 0;
    int missed = 0;
  };

  // The saved log (the empty log when nothing is saved or the saved one is damaged).
  static AnomalyLog Load();
  // Adds one find or one miss of the named anomaly to the saved log and saves it. A name
  // outside the catalogue (no anomaly was on) records nothing.
  static void RecordFound(std::string_view anomalyName);
  static void RecordMissed(std::string_view anomalyName);

  // The anomalies a run can show: the catalogue less those kept out of the lottery.
  static int PooledCount();
  // The anomaly's name in the player's language ("anomaly_" + member name in the localization
  // table), its member name when the table lacks it.
  static std::string DisplayName(AnomalyType type);

  const Entry& Get(AnomalyType type) const { return _entries[static_cast<std::size_t>(type)]; }
  // How many different pooled anomalies were found at least once, and how many different ones
  // were ever missed.
  int FoundCount() const;
  int MissedCount() const;
  bool Empty() const;

  void Save() const;

 private:
  // Parses one saved list into the entries; false when it is damaged, with the reason.
  bool Parse(std::string_view text, int Entry::*count, std::string& reason);
  std::string Encode(int Entry::*count) const;
  static void Record(std::string_view anomalyName, int Entry::*count);

  std::array<Entry, AnomaliesManager::kAnomalyTypeCount> _entries{};
};

// Keeps the player's AnomalyLog while enabled: every lap judged with an anomaly on is a find
// (turned back) or a miss (walked on); practice laps and normal rooms record nothing. The game
// scene carries one beside its run controller.
class AnomalyLogRecorder : public engine::ScriptBehaviour {
 public:
  static void Record(const LapJudged& lap);

  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnLapJudged(const LapJudged& lap) { Record(lap); }
};

#pragma once

#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/anomaly_watch.h"
#include "engine/core/debug.h"
#include "game/run_events/run_events.h"

namespace app {

// Follows a run of the game through its events (RunEvents) and writes one line per judged lap and
// a summary; it reads the log only to fingerprint it and to echo problems. It only reads, so a
// replay writes what the run it replays wrote.
//
// A lap is judged when the player walks into the exit corridor's volume ("on") or back into the
// entrance corridor's ("back"); the choice is right when it turns back exactly in a room with an
// anomaly. Falling into the hole ends a lap as a game over.
class LapJournal final : public engine::LogSink {
 public:
  explicit LapJournal(std::FILE* out);
  ~LapJournal() override;
  LapJournal(const LapJournal&) = delete;
  LapJournal& operator=(const LapJournal&) = delete;

  void Write(engine::LogType type, std::string_view message) override;
  // After each frame, with the frame's length.
  void FrameDone(float seconds);

  int Laps() const { return _laps; }
  int Right() const { return _right; }
  int Wrong() const { return _wrong; }
  int AnomaliesSeen() const { return _anomaliesSeen; }
  int Endings() const { return _endings; }
  int GameOvers() const { return _gameOvers; }
  int BestToilet() const { return _bestToilet; }
  const std::set<std::string>& Kinds() const { return _kinds; }
  // Changes whenever a lap ends, the run ends or the game is lost.
  int Events() const { return _laps + _endings + _gameOvers; }
  // A fingerprint of every log line in order, so two runs with the same log agree on it.
  std::uint64_t LogHash() const { return _logHash; }
  std::uint64_t LogLines() const { return _logLines; }
  double GameSeconds() const { return _gameSeconds; }

  std::string Summary(double wallSeconds) const;
  // Which pooled anomalies were shown through (drawn, switched on, their show run while the
  // player was in the restroom, switched off again), each with the first lap that did it and
  // how it showed, and which never were, with what went wrong when one was drawn.
  std::string Coverage() const;
  // The pooled anomalies shown through so far, by name, with the lap.
  const std::map<std::string, int>& ShownThrough() const { return _firstLap; }
  // Why an anomaly that was drawn was not shown through, by name (the last time it failed).
  const std::map<std::string, std::string>& Failures() const { return _failures; }
  const AnomalyWatch& Watch() const { return _watch; }
  // The anomalies the lottery draws from, by name, in catalogue order.
  static std::vector<std::string> PooledAnomalies();

 private:
  void OnLapJudged(const LapJudged& lap);
  void OnAnomalySwitched(const AnomalySwitched& change);
  void OnGameOver(const GameOverReached& lost);
  void OnEnding(const EndingReached& won);
  void Line(const std::string& text);

  std::FILE* _out;
  int _laps = 0;
  int _right = 0;
  int _wrong = 0;
  int _anomaliesSeen = 0;
  int _endings = 0;
  int _gameOvers = 0;
  int _bestToilet = 0;
  std::set<std::string> _kinds;
  std::map<std::string, int> _firstLap;
  std::map<std::string, std::string> _how;
  std::map<std::string, std::string> _failures;
  std::string _lastAnomaly;
  AnomalyWatch _watch;
  std::uint64_t _logHash = 14695981039346656037ull;
  std::uint64_t _logLines = 0;
  double _gameSeconds = 0.0;
  double _lapStart = 0.0;
};

}  // namespace app

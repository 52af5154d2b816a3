/*
 * Keeps the score of a run from the events it subscribes to and writes a line for each lap, ending
 * and game over. The handlers count and name what happened, while FrameDone supplies the clock
 * that times laps and collects finished sightings from the AnomalyWatch. The clock adds up frame
 * lengths, so a replay with the same frames times its laps alike. Write folds the log into a hash,
 * and Summary and Coverage turn the totals into text.
 */
#include "app/autoplay/lap_journal.h"

#include <cmath>

#include "game/anomalies_manager/anomalies_manager.h"

namespace app {
namespace {

std::string Seconds(double seconds) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f s", seconds);
  return buffer;
}

}  // namespace

LapJournal::LapJournal(std::FILE* out) : _out(out) {
  RunEvents::Subscribe(this, &LapJournal::OnLapJudged);
  RunEvents::Subscribe(this, &LapJournal::OnAnomalySwitched);
  RunEvents::Subscribe(this, &LapJournal::OnGameOver);
  RunEvents::Subscribe(this, &LapJournal::OnEnding);
}

// The subscriptions were made with `this`, so they must go before the object does.
LapJournal::~LapJournal() {
  RunEvents::UnsubscribeAll(this);
}

// FNV-1a over the bytes, with the type mixed in last, which also marks where a message ends: "ab",
// "c" and "a", "bc" go through different steps. unsigned char keeps bytes above 127 from being
// sign-extended.
void LapJournal::Write(engine::LogType type, std::string_view message) {
  for (unsigned char c : message) {
    _logHash = (_logHash ^ c) * 1099511628211ull;
  }
  _logHash = (_logHash ^ static_cast<unsigned>(type)) * 1099511628211ull;
  ++_logLines;
}

void LapJournal::OnAnomalySwitched(const AnomalySwitched& change) {
  // Switching off is ignored, so _lastAnomaly still names the latest one when the lap is judged.
  if (!change.on) return;
  _lastAnomaly = change.name;
  _watch.SwitchingOn(_lastAnomaly, change.drawn);
}

void LapJournal::OnGameOver(const GameOverReached& lost) {
  ++_gameOvers;
  Line("game over: fell into the hole at toilet " + std::to_string(lost.toilet) + ", " +
       Seconds(_gameSeconds - _lapStart));
  _lapStart = _gameSeconds;
}

void LapJournal::OnEnding(const EndingReached& won) {
  ++_endings;
  Line("ending: End reached for goal: " + std::to_string(won.goal) + ", " +
       Seconds(_gameSeconds - _lapStart));
  _lapStart = _gameSeconds;
}

void LapJournal::OnLapJudged(const LapJudged& lap) {
  // Told before the run controller acts on the choice, so this is the toilet and the room the
  // player judged.
  const bool anomaly = lap.hadAnomaly;
  const int toilet = lap.toilet;
  const bool back = lap.turnedBack;
  const bool right = lap.Right();
  _watch.LapJudged();
  ++_laps;
  ++(right ? _right : _wrong);
  if (anomaly) {
    ++_anomaliesSeen;
    _kinds.insert(_lastAnomaly);
  }
  if (toilet > _bestToilet) _bestToilet = toilet;
  // For instance "lap 3: toilet 2, no anomaly, on, right, 18.4 s"; the time runs from the last
  // lap, ending or game over.
  Line("lap " + std::to_string(_laps) + ": toilet " + std::to_string(toilet) + ", " +
       (anomaly ? "anomaly " + _lastAnomaly : std::string("no anomaly")) + ", " +
       (back ? "back" : "on") + ", " + (right ? "right" : "wrong") + ", " +
       Seconds(_gameSeconds - _lapStart));
  _lapStart = _gameSeconds;
}

void LapJournal::FrameDone(float seconds) {
  _gameSeconds += seconds;
  _watch.FrameDone();
  for (AnomalyWatch::Sighting& s : _watch.TakeFinished()) {
    // A name that has been shown through keeps its first lap, and later failures of it are not
    // noted.
    if (_firstLap.count(s.name)) continue;
    if (s.Complete()) {
      _firstLap.emplace(s.name, _laps);
      _how[s.name] = s.how;
      _failures.erase(s.name);
    } else if (s.drawn) {
      // _laps counts judged laps, so after 4 of them this says "before lap 5". A later failure
      // replaces the text.
      _failures[s.name] = "drawn before lap " + std::to_string(_laps + 1) + ": " + s.how;
    }
  }
}

void LapJournal::Line(const std::string& text) {
  if (_out) {
    std::fprintf(_out, "%s\n", text.c_str());
    std::fflush(_out);
  }
}

std::string LapJournal::Summary(double wallSeconds) const {
  char rate[64] = "";
  if (wallSeconds > 0.0) {
    // 90 laps in 30 s give 90 * 60 / 30 = 180 a minute; with no wall time the part is left out
    // rather than divided by zero.
    std::snprintf(rate, sizeof rate, ", %.0f laps a minute", _laps * 60.0 / wallSeconds);
  }
  char wall[32];
  std::snprintf(wall, sizeof wall, "%.2f s", wallSeconds);
  return "summary: " + std::to_string(_laps) + " toilets judged (best toilet " +
         std::to_string(_bestToilet) + "), " + std::to_string(_right) + " right, " +
         std::to_string(_wrong) + " wrong, " + std::to_string(_anomaliesSeen) +
         " anomalies seen (" + std::to_string(_kinds.size()) + " kinds), " +
         std::to_string(_endings) + " endings, " + std::to_string(_gameOvers) + " game overs, " +
         Seconds(_gameSeconds) + " game time, " + wall + " wall time" + rate;
}

std::vector<std::string> LapJournal::PooledAnomalies() {
  std::vector<std::string> names;
  for (int i = 0; i < AnomaliesManager::kAnomalyTypeCount; ++i) {
    const auto type = static_cast<AnomaliesManager::AnomalyType>(i);
    if (AnomaliesManager::IsPooled(type)) {
      names.emplace_back(AnomaliesManager::AnomalyTypeName(type));
    }
  }
  return names;
}

std::string LapJournal::Coverage() const {
  const std::vector<std::string> pooled = PooledAnomalies();
  std::string shown;
  std::string never;
  int count = 0;
  for (const std::string& name : pooled) {
    const auto found = _firstLap.find(name);
    if (found == _firstLap.end()) {
      const auto failure = _failures.find(name);
      never += (never.empty() ? "" : ", ") + name +
               (failure == _failures.end() ? "" : " (" + failure->second + ")");
    } else {
      ++count;
      // FrameDone fills _how together with _firstLap, so at() finds the name.
      shown += (shown.empty() ? "" : ", ") + name + " (lap " + std::to_string(found->second) +
               ": " + _how.at(name) + ")";
    }
  }
  return "coverage: " + std::to_string(count) + " of " + std::to_string(pooled.size()) +
         " pooled anomalies shown" + (shown.empty() ? "" : ": " + shown) +
         "\nnever shown: " + (never.empty() ? "none" : never);
}

}  // namespace app

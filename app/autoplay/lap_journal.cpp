#include "app/autoplay/lap_journal.h"

#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/anomalies_manager/anomalies_manager.h"
#include "game/run_flow/game_manager.h"

namespace app {
namespace {

constexpr std::string_view kTriggering = "Triggering anomaly: ";
constexpr std::string_view kLottery = "[Difficulty System]";

GameManager* ActiveGame() {
  return engine::SceneManager::GetActiveScene().FindFirstObjectByType<GameManager>();
}

std::string Seconds(double seconds) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f s", seconds);
  return buffer;
}

}  // namespace

void LapJournal::Write(engine::LogType type, std::string_view message) {
  for (unsigned char c : message) {
    _logHash = (_logHash ^ c) * 1099511628211ull;
  }
  _logHash = (_logHash ^ static_cast<unsigned>(type)) * 1099511628211ull;
  ++_logLines;

  if (const auto at = message.find(kTriggering); at != std::string_view::npos) {
    std::string_view name = message.substr(at + kTriggering.size());
    if (const auto tag = name.find('<'); tag != std::string_view::npos) name = name.substr(0, tag);
    _lastAnomaly = std::string(name);
    _watch.SwitchingOn(_lastAnomaly, _lotteryDrew);
    _lotteryDrew = false;
  } else if (message.find(kLottery) != std::string_view::npos) {
    _lotteryDrew = true;
  } else if (message == "Player collided with NextTrigger") {
    Judge(false);
  } else if (message == "Player collided with PreviousTrigger") {
    Judge(true);
  } else if (message == "Player collided with HoleInToiletTrigger") {
    GameManager* game = ActiveGame();
    ++_gameOvers;
    Line("game over: fell into the hole at toilet " + std::to_string(game ? game->ToiletId() : 0) +
         ", " + Seconds(_gameSeconds - _lapStart));
    _lapStart = _gameSeconds;
  } else if (message.starts_with("End reached for goal: ")) {
    ++_endings;
    Line("ending: " + std::string(message) + ", " + Seconds(_gameSeconds - _lapStart));
    _lapStart = _gameSeconds;
  }
}

void LapJournal::Judge(bool back) {
  GameManager* game = ActiveGame();
  if (!game) return;
  // The log line comes before the run controller acts on the volume, so this is the toilet and
  // the room the player judged.
  const bool anomaly = game->hasAnomaly;
  const int toilet = game->ToiletId();
  const bool right = back == anomaly;
  _watch.LapJudged();
  ++_laps;
  ++(right ? _right : _wrong);
  if (anomaly) {
    ++_anomaliesSeen;
    _kinds.insert(_lastAnomaly);
  }
  if (toilet > _bestToilet) _bestToilet = toilet;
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
    if (_firstLap.count(s.name)) continue;
    if (s.Complete()) {
      _firstLap.emplace(s.name, _laps);
      _how[s.name] = s.how;
      _failures.erase(s.name);
    } else if (s.drawn) {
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
      shown += (shown.empty() ? "" : ", ") + name + " (lap " + std::to_string(found->second) +
               ": " + _how.at(name) + ")";
    }
  }
  return "coverage: " + std::to_string(count) + " of " + std::to_string(pooled.size()) +
         " pooled anomalies shown" + (shown.empty() ? "" : ": " + shown) +
         "\nnever shown: " + (never.empty() ? "none" : never);
}

}  // namespace app

#pragma once

#include <string>
#include <vector>

#include "engine/core/script_behaviour.h"
#include "game/run_events/run_events.h"

// What the title screen tells after a run reached its ending: that run (how long it took in game
// time and in real time less the pauses, the toilets passed, the mistakes, the anomalies found
// and those walked past) and the records kept over every run (the best time to the exit, the
// longest streak of right judgements, the marathons completed).
//
// Saved in its own section "RunResults", apart from the settings and the anomaly log: the last
// run as "lastGameSecondsRunResults" and so on, the records as "bestSecondsRunResults",
// "longestStreakRunResults" and "marathonsCompletedRunResults". A saved value that does not
// read back (another type under its key, a negative, huge or non-finite number, an unknown
// anomaly in a list) costs one warning and is left out; every other value is kept.
struct RunResults {
  static constexpr const char* kGlobalSaveKey = "RunResults";
  // Counts stop here and times at about four months, so an edited file cannot overflow them.
  static constexpr int kMaxCount = 1000000;
  static constexpr float kMaxSeconds = 1.0e7f;

  struct Run {
    float gameSeconds = 0;
    // Real seconds, the pauses left out.
    float wallSeconds = 0;
    int toiletsPassed = 0;
    int mistakes = 0;
    int longestStreak = 0;
    bool marathon = false;
    // Anomaly member names in the order met, each once.
    std::vector<std::string> found;
    std::vector<std::string> walkedPast;
  };

  // Whether a run has ever reached its ending (the last run and the best time mean something).
  bool hasRun = false;
  Run last;
  // Negative while no run has ended.
  float bestSeconds = -1;
  int longestStreak = 0;
  int marathonsCompleted = 0;

  static RunResults Load();
  void Save() const;

  // A run reached its ending: it becomes the last run, the records take it in, all is saved,
  // and the title screen shows it when it comes next (TakeShowPending).
  static void RecordEnding(const Run& run);
  // Whether an ending was recorded since the title screen last asked; asking clears it.
  static bool TakeShowPending();
  // Clears the pending card without asking (tests, a fresh process).
  static void ResetPending();
};

// Follows a run of the game scene through RunEvents while enabled and records it with
// RunResults when it reaches its ending; a game over (the scene reloads) starts it afresh. It
// sits beside the run controller; the run's clocks start on its first frame.
class RunResultsRecorder : public engine::ScriptBehaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // The run so far (its clocks as of the last lap or the ending).
  const RunResults::Run& Current() const { return _run; }

 private:
  void OnLapJudged(const LapJudged& lap);
  void OnEnding(const EndingReached& ending);
  void TakeClocks();

  RunResults::Run _run;
  int _streak = 0;
  double _gameStart = 0;
  double _wallStart = 0;
};

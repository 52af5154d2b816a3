#pragma once

#include <string>

#include "engine/core/delegate.h"

// What happens in a run, told as it happens by the run controller (GameManager) and the anomaly
// manager. The anomaly log, the captions and the autoplay's journal follow a run through these
// and never through the log's text, so a reworded log line changes nothing for them.
//
// The events live for the process, like the runs' marathon flag: a subscriber that follows
// several game scenes (the autoplay) subscribes once. A behaviour subscribes when it is enabled
// and undoes it when it is disabled, a plain object in its constructor and its destructor:
//
//   RunEvents::lapJudged.Subscribe(engine::Delegate<void(const LapJudged&)>::Bind(this,
//   &X::OnLap)); RunEvents::UnsubscribeAll(this);
//
// Callbacks run synchronously, on the main thread, in subscription order.

// The player left the room through one of its exits and the run controller judges the choice.
// Raised before the room is reset, so the anomaly is still on and the counter still names the
// toilet that was judged.
struct LapJudged {
  int toilet = 0;
  // The anomaly on in the room, empty when none was (a normal room, or an anomaly toilet whose
  // bag was used up).
  std::string anomaly;
  // The toilet counted as one with an anomaly.
  bool hadAnomaly = false;
  // Left through the entrance ("back"), not the far exit ("on").
  bool turnedBack = false;
  // A practice lap: it counts toward no log, record or streak.
  bool practice = false;

  bool Right() const { return turnedBack == hadAnomaly; }
};

// An anomaly is switched on or off by name. A switch-on is raised just before the switch runs,
// so a subscriber still sees the room as it was; a switch-off right after it ran.
struct AnomalySwitched {
  std::string name;
  bool on = false;
  // Switched on by the lottery, not forced by name.
  bool drawn = false;
};

// The player fell into the trap: the run is lost at `toilet`.
struct GameOverReached {
  int toilet = 0;
};

// The end area was entered after `goal` right choices in a row.
struct EndingReached {
  int goal = 0;
  // A marathon run follows at once (a normal run ended with marathon mode on).
  bool marathonNext = false;
};

class RunEvents {
 public:
  static inline engine::Event<const LapJudged&> lapJudged;
  static inline engine::Event<const AnomalySwitched&> anomalySwitched;
  static inline engine::Event<const GameOverReached&> gameOver;
  static inline engine::Event<const EndingReached&> ending;

  // Subscribes `subscriber`'s method to the event its argument names.
  template <class T>
  static void Subscribe(T* subscriber, void (T::*method)(const LapJudged&)) {
    lapJudged.Subscribe(engine::Delegate<void(const LapJudged&)>::Bind(subscriber, method));
  }
  template <class T>
  static void Subscribe(T* subscriber, void (T::*method)(const AnomalySwitched&)) {
    anomalySwitched.Subscribe(
        engine::Delegate<void(const AnomalySwitched&)>::Bind(subscriber, method));
  }
  template <class T>
  static void Subscribe(T* subscriber, void (T::*method)(const GameOverReached&)) {
    gameOver.Subscribe(engine::Delegate<void(const GameOverReached&)>::Bind(subscriber, method));
  }
  template <class T>
  static void Subscribe(T* subscriber, void (T::*method)(const EndingReached&)) {
    ending.Subscribe(engine::Delegate<void(const EndingReached&)>::Bind(subscriber, method));
  }

  // Drops every callback bound to `subscriber` from all four events.
  static void UnsubscribeAll(const void* subscriber) {
    lapJudged.UnsubscribeAll(subscriber);
    anomalySwitched.UnsubscribeAll(subscriber);
    gameOver.UnsubscribeAll(subscriber);
    ending.UnsubscribeAll(subscriber);
  }
};

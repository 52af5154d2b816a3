#pragma once

#include <optional>
#include <string>
#include <string_view>

// A practice lap instead of a run: the restroom with one chosen anomaly switched on, as the
// forcing option does (or the normal room), and the player at the room's entrance looking in.
// It counts toward no log, record or streak: the counter stays at 0, no help is shown, the end
// never opens, and each exit gives the same lap again. The command line asks for one
// (--anomaly NAME), the title screen's anomaly log starts one, and the title screen ends it.
class PracticeLap {
 public:
  // The name that asks for the normal room.
  static constexpr std::string_view kNone = "none";

  // The anomaly a practice lap is asked for by: a member's name (case as written), or "none"
  // for the normal room, given back as the empty name; nullopt for anything else.
  static std::optional<std::string> Parse(std::string_view name);
  // Every name Parse takes, "none" first, then the members in catalogue order, with ", ".
  static std::string Names();

  // The practice lap the game scene plays, by its anomaly ("" for the normal room); none during
  // a run.
  static const std::optional<std::string>& Current() { return _current; }

  // Asks for a practice lap that the next title screen goes straight into.
  static void Request(std::string anomaly) { _requested = std::move(anomaly); }
  // Starts one now: the game scene replaces the one shown at the end of this frame.
  static void Start(std::string anomaly);
  // The title screen's part: a lap asked for is started (true), otherwise practice is over.
  static bool OnTitleScreen();
  // Back to runs, and nothing asked for.
  static void Clear() {
    _current.reset();
    _requested.reset();
  }

 private:
  static inline std::optional<std::string> _current;
  static inline std::optional<std::string> _requested;
};

#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay/autopilot.h"
#include "app/autoplay/input_recording.h"
#include "app/autoplay/lap_journal.h"
#include "app/cli/command_line.h"
#include "engine/input/input_system.h"

namespace app {

// What a run does besides playing: the autoplay that drives it, the recording written of it, the
// recording it replays. The game's main loop asks it for each frame's length and whether to go
// on, and hands it the window's device; everything else stays as in an ordinary run.
class PlaySession final : public engine::InputDevice {
 public:
  struct Settings {
    bool autoplay = false;
    double mistakes = 0.0;
    int laps = 16;
    std::optional<std::string> record;
    std::uint64_t seed = 0;
    std::FILE* out = stdout;
  };

  // An autoplay or a recorded run, with the given seed.
  explicit PlaySession(Settings settings);
  // A replay of `recording`; its seed is the one to start the run with.
  PlaySession(InputRecording recording, std::FILE* out);
  ~PlaySession() override;
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  // Reads a recording for --replay; null with a message naming the line when it cannot.
  static std::unique_ptr<PlaySession> Replay(const std::string& path, std::FILE* out,
                                             std::string& error);

  std::uint64_t Seed() const { return _seed; }
  bool Replaying() const { return _replay.has_value(); }
  // Starts watching and feeding: this is the one device of `input`. `window` (the desktop
  // backend, or null) is still pumped every frame; its input reaches the game only in a plain
  // recorded run, never under autoplay or replay.
  void Attach(engine::InputSystem& input, engine::InputDevice* window);
  void Detach();

  // The length of the next frame: `proposed` (the loop's own), or the recorded one.
  float NextFrame(float proposed);
  // After the frame ran.
  void FrameDone();
  // True once the laps are judged (and, when the last of them opened the end area, the ending it
  // earned has come), the recording is played out, or the run is stuck.
  bool Done() const;

  // Prints the summary and the final state, writes the recording, checks the replay. The exit
  // code: 0, or 1 when a replay parted from its recording, the run got stuck or the recording
  // could not be written.
  int Finish();

  void Poll(engine::InputFeed& feed) override;

  // The final-state fingerprint: the active scene as engine::StateHash sees it, the log and the
  // laps.
  std::uint64_t StateHash() const;
  LapJournal& Journal() { return _journal; }

 private:
  Settings _settings;
  std::uint64_t _seed;
  LapJournal _journal;
  std::unique_ptr<Autopilot> _autopilot;
  std::optional<InputRecording> _recording;  // being written
  std::optional<InputRecording> _replay;     // being played
  std::size_t _frame = 0;                    // frames begun
  float _frameSeconds = 0.0f;
  engine::InputSystem* _input = nullptr;
  engine::InputDevice* _window = nullptr;
  std::chrono::steady_clock::time_point _started;
  int _lastEvents = 0;
  double _lastEventAt = 0.0;
  bool _stuck = false;
  // The laps are counted, but the last one opened the end area: the run goes on to the ending.
  bool _endingOwed = false;
  bool _lapsCounted = false;
  int _endingsAtLaps = 0;
};

// The session the command line asks for (--autoplay, --record, --replay), or none. These runs
// keep their settings in memory, so a recording replays whatever is saved on the machine. The
// exit code: 0, or 2 with a message on standard error when the recording cannot be read.
int OpenPlaySession(const Options& options, std::uint64_t seed,
                    std::unique_ptr<PlaySession>& session);

}  // namespace app

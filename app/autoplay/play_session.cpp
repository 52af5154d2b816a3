/*
 * Runs a game whose input is played by an autopilot, recorded, or replayed from a file, and judges
 * the result. The session registers itself as an input device, so its input reaches the game
 * through Poll. The calls go Attach, then NextFrame, Poll and FrameDone in each frame until Done,
 * then Finish for the report and exit code. _frame counts the frames begun and links NextFrame,
 * which picks the length, to Poll, which feeds a replayed frame's events. The state hash taken in
 * Finish is stored with a recording and compared after a replay.
 */
#include "app/autoplay/play_session.h"

#include <fstream>

#include "controller/input/pause_state.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/storage/player_prefs.h"
#include "engine/systems/state_hash.h"
#include "game/run_flow/game_manager.h"

namespace app {
namespace {

// Game seconds without a lap judged, an ending or a game over before the autoplay gives up: a
// lap takes about twenty.
constexpr double kStuckSeconds = 120.0;

}  // namespace

PlaySession::PlaySession(Settings settings)
    : _settings(std::move(settings)), _seed(_settings.seed), _journal(_settings.out) {
  if (_settings.autoplay) {
    _autopilot = std::make_unique<Autopilot>(_journal, _seed, _settings.mistakes);
  }
  if (_settings.record) {
    _recording.emplace();
    _recording->seed = _seed;
  }
  engine::Debug::AddSink(_journal);
}

PlaySession::PlaySession(InputRecording recording, std::FILE* out)
    : _seed(recording.seed), _journal(out), _replay(std::move(recording)) {
  _settings.out = out;
  engine::Debug::AddSink(_journal);
}

// The sink goes before the members are destroyed, as the log would otherwise write to a dead
// journal.
PlaySession::~PlaySession() {
  Detach();
  engine::Debug::RemoveSink(_journal);
}

std::unique_ptr<PlaySession> PlaySession::Replay(const std::string& path, std::FILE* out,
                                                 std::string& error) {
  std::optional<InputRecording> recording = InputRecording::Load(path, error);
  if (!recording) return nullptr;
  return std::make_unique<PlaySession>(std::move(*recording), out);
}

void PlaySession::Attach(engine::InputSystem& input, engine::InputDevice* window) {
  // Attaching again must not leave the session registered with the earlier input system.
  Detach();
  _input = &input;
  _window = window;
  input.AddDevice(*this);
  // The autoplay, a recording and a replay never pause for the window's focus: the recording
  // keeps the devices' events, not the window's, so such a pause would part a replay from it.
  // The pause key is a key like any other and replays.
  PauseState::SetFocusPauseAllowed(false);
  _started = std::chrono::steady_clock::now();
}

void PlaySession::Detach() {
  if (_input) {
    _input->RemoveDevice(*this);
    PauseState::SetFocusPauseAllowed(true);
  }
  _input = nullptr;
}

float PlaySession::NextFrame(float proposed) {
  // A replay ignores the proposed length, since other lengths would part it from the recording.
  // The index is not checked, so Done must be false before the call.
  _frameSeconds = _replay ? _replay->frames[_frame].seconds : proposed;
  // Opened before Poll, which notes the frame's events into it.
  if (_recording) _recording->frames.push_back({_frameSeconds, {}});
  ++_frame;
  return _frameSeconds;
}

void PlaySession::Poll(engine::InputFeed& feed) {
  // Polled once in each frame, after NextFrame.
  // The window's own events still get pumped (so closing it works) while only the autoplay or
  // the recording drives the game.
  engine::NullInputFeed nothing;
  if (_replay) {
    if (_window) _window->Poll(nothing);
    // NextFrame has already advanced _frame: in the first frame it is 1 and frames[0] is fed.
    // Before the first NextFrame there is nothing to feed.
    if (_frame == 0 || _frame > _replay->frames.size()) return;
    for (const InputRecording::Event& event : _replay->frames[_frame - 1].events) {
      InputRecording::Feed(event, feed);
    }
    return;
  }
  // Made anew for each poll because it refers to frames.back(), which may move when NextFrame adds
  // a frame.
  std::optional<RecordingFeed> recorder;
  if (_recording && !_recording->frames.empty()) recorder.emplace(feed, _recording->frames.back());
  engine::InputFeed& target = recorder ? static_cast<engine::InputFeed&>(*recorder) : feed;
  if (_window) {
    if (_autopilot) {
      _window->Poll(nothing);
    } else {
      _window->Poll(target);
    }
  }
  // Goes through the same target as the window would, so an autoplay can be recorded too.
  if (_autopilot) _autopilot->Poll(target);
}

void PlaySession::FrameDone() {
  _journal.FrameDone(_frameSeconds);
  // Happens once, when the wanted laps are reached. If the end collider is disabled at that
  // moment, the run goes on until one more ending: with 2 endings counted then, the third clears
  // _endingOwed.
  if (_autopilot && !_lapsCounted && _journal.Laps() >= _settings.laps) {
    _lapsCounted = true;
    _endingsAtLaps = _journal.Endings();
    const GameManager* game =
        engine::SceneManager::GetActiveScene().FindFirstObjectByType<GameManager>();
    const engine::Collider* barrier = game ? game->_endCollider.Get() : nullptr;
    _endingOwed = barrier && !barrier->Enabled();
  }
  if (_endingOwed && _journal.Endings() > _endingsAtLaps) _endingOwed = false;
  // A change in the event total restarts the wait; the autopilot is stuck when more than 120 game
  // seconds pass without one.
  if (_journal.Events() != _lastEvents) {
    _lastEvents = _journal.Events();
    _lastEventAt = _journal.GameSeconds();
  } else if (_autopilot && _journal.GameSeconds() - _lastEventAt > kStuckSeconds) {
    _stuck = true;
  }
}

// A recording played by hand gives false here, so its end has to come from the caller. A stuck
// autoplay stops even with an ending owed.
bool PlaySession::Done() const {
  if (_replay) return _frame >= _replay->frames.size();
  if (_stuck) return true;
  return _autopilot && _lapsCounted && !_endingOwed;
}

// Adding or dropping a value here changes the hash, so recordings made before would fail the
// comparison in Finish.
std::uint64_t PlaySession::StateHash() const {
  engine::StateHash hash;
  hash.Add(engine::SceneManager::GetActiveScene());
  hash.Add(_journal.LogHash()).Add(_journal.LogLines());
  hash.Add(static_cast<std::uint64_t>(_journal.Laps()))
      .Add(static_cast<std::uint64_t>(_journal.Right()))
      .Add(static_cast<std::uint64_t>(_journal.Endings()))
      .Add(static_cast<std::uint64_t>(_journal.GameOvers()));
  return hash.Value();
}

int PlaySession::Finish() {
  const double wall =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - _started).count();
  const std::uint64_t hash = StateHash();
  std::FILE* out = _settings.out;
  int code = 0;
  if (_stuck) {
    std::fprintf(stderr,
                 "restroom-loop: the autoplay got stuck: nothing judged for %.0f game seconds\n",
                 kStuckSeconds);
    code = 1;
  }
  if (out) {
    if (_autopilot || _replay) {
      std::fprintf(out, "%s\n%s\n", _journal.Summary(wall).c_str(), _journal.Coverage().c_str());
    }
    std::fprintf(out, "frames: %zu, final state %016llx\n", _frame,
                 static_cast<unsigned long long>(hash));
  }
  if (_recording) {
    // Set before Save, which writes it in the end line.
    _recording->finalHash = hash;
    std::string error;
    if (!_recording->Save(*_settings.record, error)) {
      std::fprintf(stderr, "restroom-loop: %s\n", error.c_str());
      code = 1;
    } else if (out) {
      std::fprintf(out, "recorded %zu frames to %s\n", _recording->frames.size(),
                   _settings.record->c_str());
    }
  }
  if (_replay) {
    // The frame count is tested too, so a replay stopped early does not count as a match.
    if (hash != _replay->finalHash || _frame != _replay->frames.size()) {
      std::fprintf(stderr,
                   "restroom-loop: the replay parted from its recording: final state %016llx, "
                   "recorded %016llx\n",
                   static_cast<unsigned long long>(hash),
                   static_cast<unsigned long long>(_replay->finalHash));
      code = 1;
    } else if (out) {
      std::fprintf(out, "replay matches the recording\n");
    }
  }
  return code;
}

// Returns 0 with an empty session for an ordinary run, 0 with a session when one is wanted, and 2
// on failure. A replay takes precedence over autoplay and record.
int OpenPlaySession(const Options& options, std::uint64_t seed,
                    std::unique_ptr<PlaySession>& session) {
  session.reset();
  if (options.replay) {
    std::string error;
    session = PlaySession::Replay(*options.replay, stdout, error);
    if (!session) {
      std::fprintf(stderr, "restroom-loop: %s\n", error.c_str());
      return 2;
    }
  } else if (options.autoplay || options.record) {
    // Found out before the run rather than after it: the file can be written.
    if (options.record && !std::ofstream(*options.record, std::ios::binary | std::ios::trunc)) {
      std::fprintf(stderr, "restroom-loop: cannot write the recording %s\n",
                   options.record->c_str());
      return 2;
    }
    PlaySession::Settings settings;
    settings.autoplay = options.autoplay;
    settings.mistakes = options.mistakes.value_or(0.0);
    settings.laps = options.laps.value_or(settings.laps);
    settings.record = options.record;
    settings.seed = seed;
    session = std::make_unique<PlaySession>(std::move(settings));
  } else {
    return 0;
  }
  // The lap lines are what these runs show beside the terminal's warnings and errors; the log
  // file keeps the rest, as in any run.
  engine::PlayerPrefs::UseMemory();
  return 0;
}

}  // namespace app

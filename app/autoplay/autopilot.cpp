#include "app/autoplay/autopilot.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/autoplay/lap_journal.h"
#include "controller/move/core/player.h"
#include "controller/move/orvik_camera_rotation.h"
#include "controller/move/orvik_player_rotation.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "game/run_flow/game_manager.h"
#include "scenes/game/game_layout.h"
#include "scenes/route/lap_route.h"

namespace app {
namespace {

using engine::KeyCode;
using engine::Vector3;
using scenes::LapRoute;
using L = GameLayout;

// Frames the title screen shows before Enter is pressed, as a player takes a moment; pressed
// again after as many if the game did not start.
constexpr int kTitleFrames = 20;
// Frames a freshly loaded game scene runs before the first choice: its run controller draws the
// first toilet when it starts.
constexpr int kSettleFrames = 2;
// Inside the south door, where a player coming in stops to take the room in.
constexpr Vector3 kLookOut{-0.3f, 0.0f, 2.5f};
// The camera tilts at most this far in a frame; nearer than this a look is there.
constexpr float kMaxPitchPerFrame = 4.0f;
constexpr float kAimed = 1.0f;
// A walk along the route may take this long a metre (plus a few seconds) before the pilot gives
// up on the point and heads for the next: something in the way, a prop that pushed it.
constexpr float kSecondsPerMetre = 1.5f;
constexpr float kSpareSeconds = 3.0f;
// Watching what the anomaly does: at least this long, and on until its show ran, at most the
// step's seconds.
constexpr float kLeastWatch = 1.0f;
constexpr float kLongestWatch = 7.0f;

Autopilot::Step WalkTo(Vector3 point, float seconds = 0.0f) {
  Autopilot::Step step;
  step.point = point;
  step.seconds = seconds;
  return step;
}

}  // namespace

Autopilot::Autopilot(const LapJournal& journal, std::uint64_t seed, double mistakes)
    : _journal(journal), _random(seed ^ 0x6175746f706c6179ull), _mistakes(mistakes) {}

double Autopilot::Uniform(double a, double b) {
  // The generator's raw output is fixed by the standard; the library's distributions are not.
  return a + (b - a) * static_cast<double>(_random() >> 11) * 0x1p-53;
}

void Autopilot::Poll(engine::InputFeed& feed) {
  _pendingYaw = _sentYaw;
  _pendingPitch = _sentPitch;
  _sentYaw = _sentPitch = 0.0f;
  GameManager* game = _objects.Game();
  if (!game) {
    _game = nullptr;
    Hold(feed, false);
    OnTitle(feed);
    return;
  }
  _titleFrames = 0;
  if (game != _game) {
    _game = game;
    _gameFrames = 0;
    _plannedAt = -1;
  }
  if (++_gameFrames <= kSettleFrames) return;
  if (_plannedAt != _journal.Events()) Plan(*game);
  if (!_toTheEnd) {
    // The last toilet judged rightly opens the end area: walk on into it.
    engine::GameObject* barrier = _objects.EndCollider();
    auto* collider = barrier ? barrier->GetComponent<engine::Collider>() : nullptr;
    if (collider && !collider->Enabled() && _journal.Laps() > 0) {
      _toTheEnd = true;
      _steps.clear();
      for (Vector3 p : LapRoute::IntoTheEndArea()) _steps.push_back(WalkTo(p));
      _next = 0;
      _stepSeconds = 0.0f;
    }
  }
  Walk(feed, *game);
}

void Autopilot::OnTitle(engine::InputFeed& feed) {
  ++_titleFrames;
  if (_titleFrames == kTitleFrames) feed.PressKey(KeyCode::kReturn);
  if (_titleFrames == kTitleFrames + 1) feed.ReleaseKey(KeyCode::kReturn);
  if (_titleFrames >= 2 * kTitleFrames) _titleFrames = 0;
}

void Autopilot::Plan(GameManager& game) {
  _plannedAt = _journal.Events();
  _toTheEnd = false;
  const bool mistake = _mistakes > 0.0 && Uniform(0.0, 1.0) < _mistakes;
  const bool back = game.hasAnomaly != mistake;
  const std::vector<Vector3> through = LapRoute::OnThroughTheRestroom();
  const Vector3 corner = through[0];
  const Vector3 door = through[1];

  // In through the south door, and a look round the room.
  _steps = {WalkTo(corner), WalkTo(door, 8.0f), WalkTo(kLookOut, 8.0f)};
  LookAround(_steps);
  if (!back) {
    for (std::size_t i = 2; i < through.size(); ++i) {
      _steps.push_back(WalkTo(through[i], i + 1 < through.size() ? 10.0f : 0.0f));
    }
  } else {
    if (const std::optional<Vector3> focus = _journal.Watch().Focus(); focus && game.hasAnomaly) {
      // Up the middle of the room to the anomaly's level, into its volume, and a good look.
      const Vector3 aisle{std::clamp(focus->x, -1.0f, 1.0f), 0.0f,
                          std::clamp(focus->z, 1.0f, 9.0f)};
      _steps.push_back(WalkTo(aisle, 10.0f));
      if (_journal.Watch().HasVolume()) {
        Step in = WalkTo({focus->x, 0.0f, focus->z}, 8.0f);
        in.intoVolume = true;
        _steps.push_back(in);
      }
      Step watch;
      watch.kind = Step::Kind::kWatch;
      watch.point = *focus;
      watch.seconds = kLongestWatch;
      _steps.push_back(watch);
      _steps.push_back(WalkTo(aisle, 10.0f));
    }
    for (const Vector3 p : {kLookOut, door, corner}) _steps.push_back(WalkTo(p, 10.0f));
    _steps.push_back(WalkTo(LapRoute::BackThroughTheEntrance().back()));
  }
  _next = 0;
  _stepSeconds = 0.0f;
}

void Autopilot::LookAround(std::vector<Step>& steps) {
  // Two or three glances, to one side and then the other, a little up or down, each held a
  // moment; then straight ahead again.
  const int glances = Uniform(0.0, 1.0) < 0.5 ? 2 : 3;
  float side = Uniform(0.0, 1.0) < 0.5 ? -1.0f : 1.0f;
  for (int i = 0; i < glances; ++i) {
    Step look;
    look.kind = Step::Kind::kLook;
    look.yaw = side * static_cast<float>(Uniform(35.0, 100.0));
    look.pitch = static_cast<float>(Uniform(-12.0, 18.0));
    look.seconds = static_cast<float>(Uniform(0.25, 0.6));
    steps.push_back(look);
    side = -side;
  }
  Step ahead;
  ahead.kind = Step::Kind::kLook;
  ahead.seconds = 0.1f;
  steps.push_back(ahead);
}

void Autopilot::NextStep() {
  ++_next;
  _stepSeconds = 0.0f;
  _heldSeconds = 0.0f;
}

void Autopilot::Walk(engine::InputFeed& feed, GameManager& game) {
  engine::GameObject* body = _objects.Player();
  Player* player = body ? body->GetComponent<Player>() : nullptr;
  if (!player || !player->playerRotation || _steps.empty()) {
    Hold(feed, false);
    return;
  }
  const OrvikCameraRotation* camera = game._cameraRotation.Get();
  const float dt = engine::Time::UnscaledDeltaTime();
  const Vector3 p = body->transform().Position();
  auto distance = [&](Vector3 q) { return Vector3{q.x - p.x, 0, q.z - p.z}.Magnitude(); };
  const float heading = player->playerRotation->GetRotation();

  // Done with the steps that are over; a look or a watch takes its time.
  while (_next + 1 < _steps.size()) {
    const Step& step = _steps[_next];
    bool done = false;
    if (step.kind == Step::Kind::kWalk) {
      done = distance(step.point) < LapRoute::kReachRadius ||
             (step.intoVolume && _journal.Watch().Entered()) ||
             (step.seconds > 0.0f && _stepSeconds > step.seconds);
    } else if (step.kind == Step::Kind::kLook) {
      done = _heldSeconds >= step.seconds;
    } else {
      done = _stepSeconds >= step.seconds ||
             (_stepSeconds >= kLeastWatch && _journal.Watch().ShowRan());
    }
    if (!done) break;
    const bool looking = step.kind == Step::Kind::kLook;
    NextStep();
    if (!looking && _steps[_next].kind == Step::Kind::kLook) _lookBase = heading;
  }
  _stepSeconds += dt;
  const Step& step = _steps[_next];
  if (step.kind == Step::Kind::kLook) {
    Hold(feed, false);
    if (Aim(feed, *player, camera, _lookBase + step.yaw, step.pitch)) _heldSeconds += dt;
    return;
  }
  if (step.kind == Step::Kind::kWatch) {
    Hold(feed, false);
    const float across = std::max(distance(step.point), 0.1f);
    const float down = std::atan2(L::kEyeHeight - step.point.y, across) * engine::Mathf::Rad2Deg;
    Aim(feed, *player, camera, LapRoute::HeadingTo(p, step.point), down);
    return;
  }
  // Walking looks ahead, level.
  Aim(feed, *player, camera, LapRoute::HeadingTo(p, step.point), 0.0f);
  // At the last point the volume is behind it: stand and wait for the game to act.
  Hold(feed, _next + 1 < _steps.size() || distance(step.point) >= LapRoute::kReachRadius);
}

bool Autopilot::Aim(engine::InputFeed& feed, Player& player, const OrvikCameraRotation* camera,
                    float yaw, float pitch) {
  // The motion fed last frame is taken in only at the start of this one, after this poll: aim
  // from where it will leave the body and the camera.
  const float heading = player.playerRotation->GetRotation() + _pendingYaw;
  const float turn = LapRoute::TurnPixels(heading, yaw);
  float tilt = 0.0f;
  float step = 0.0f;
  bool level = true;
  if (camera) {
    const float now = camera->GetRotation() + _pendingPitch;
    step = std::clamp(pitch - now, -kMaxPitchPerFrame, kMaxPitchPerFrame);
    if (std::fabs(step) < 0.01f) step = 0.0f;
    // Moving the pointer up looks up: the pitch falls.
    tilt = -step / LapRoute::kDegreesPerPixel;
    level = std::fabs(pitch - now) < kAimed;
  }
  if (turn != 0.0f || tilt != 0.0f) feed.MoveMouseBy({turn, tilt});
  _sentYaw = turn * LapRoute::kDegreesPerPixel;
  _sentPitch = step;
  return std::fabs(LapRoute::Wrap(yaw - heading)) < kAimed && level;
}

void Autopilot::Hold(engine::InputFeed& feed, bool walk) {
  if (walk == _walking) return;
  _walking = walk;
  if (walk) {
    feed.PressKey(KeyCode::kW);
  } else {
    feed.ReleaseKey(KeyCode::kW);
  }
}

}  // namespace app

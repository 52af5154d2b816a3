#include "app/autoplay/autopilot.h"

#include "app/autoplay/lap_journal.h"
#include "controller/move/core/player.h"
#include "controller/move/orvik_player_rotation.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/collider.h"
#include "game/run_flow/game_manager.h"
#include "scenes/route/lap_route.h"

namespace app {
namespace {

using engine::KeyCode;
using scenes::LapRoute;

// Frames the title screen shows before Enter is pressed, as a player takes a moment; pressed
// again after as many if the game did not start.
constexpr int kTitleFrames = 20;
// Frames a freshly loaded game scene runs before the first choice: its run controller draws the
// first toilet when it starts.
constexpr int kSettleFrames = 2;

}  // namespace

Autopilot::Autopilot(const LapJournal& journal, std::uint64_t seed, double mistakes)
    : _journal(journal), _random(seed ^ 0x6175746f706c6179ull), _mistakes(mistakes) {}

void Autopilot::Poll(engine::InputFeed& feed) {
  engine::Scene& scene = engine::SceneManager::GetActiveScene();
  GameManager* game = scene.FindFirstObjectByType<GameManager>();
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
    engine::GameObject* barrier = scene.Find("End Collider");
    auto* collider = barrier ? barrier->GetComponent<engine::Collider>() : nullptr;
    if (collider && !collider->Enabled() && _journal.Laps() > 0) {
      _toTheEnd = true;
      _route = LapRoute::IntoTheEndArea();
      _next = 0;
    }
  }
  Walk(feed);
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
  const bool mistake = _mistakes > 0.0 && _chance(_random) < _mistakes;
  const bool back = game.hasAnomaly != mistake;
  _route = back ? LapRoute::BackThroughTheEntrance() : LapRoute::OnThroughTheRestroom();
  _next = 0;
}

void Autopilot::Walk(engine::InputFeed& feed) {
  engine::GameObject* body = engine::SceneManager::GetActiveScene().Find("Player");
  Player* player = body ? body->GetComponent<Player>() : nullptr;
  if (!player || !player->playerRotation || _route.empty()) {
    Hold(feed, false);
    return;
  }
  const engine::Vector3 p = body->transform().Position();
  auto distance = [&](engine::Vector3 q) {
    return engine::Vector3{q.x - p.x, 0, q.z - p.z}.Magnitude();
  };
  while (_next + 1 < _route.size() && distance(_route[_next]) < LapRoute::kReachRadius) ++_next;
  const engine::Vector3 target = _route[_next];
  const float pixels =
      LapRoute::TurnPixels(player->playerRotation->GetRotation(), LapRoute::HeadingTo(p, target));
  if (pixels != 0.0f) feed.MoveMouseBy({pixels, 0.0f});
  // At the last point the volume is behind it: stand and wait for the game to act.
  Hold(feed, _next + 1 < _route.size() || distance(target) >= LapRoute::kReachRadius);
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

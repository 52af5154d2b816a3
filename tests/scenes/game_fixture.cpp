#include "tests/scenes/game_fixture.h"

#include <algorithm>
#include <cmath>

#include "controller/move/orvik_player_rotation.h"
#include "engine/core/platform.h"
#include "engine/ui/text.h"
#include "scenes/build_list/build_list.h"
#include "scenes/game/game_scene.h"
#include "scenes/home/home_scene.h"

namespace scenes_testing {
namespace {

using engine::KeyCode;
using engine::Vector3;
using L = GameLayout;

// Degrees of body yaw per pixel of mouse motion, with the default sensitivity: the mouse axis
// is 0.1 per pixel, times sensitivity 6.
constexpr float kDegreesPerPixel = 0.1f * 6.0f;
constexpr float kMaxTurnPerFrame = 6.0f;

float Wrap(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

}  // namespace

GameTest::GameTest() {
  engine::Screen::SetSize(1280, 720);
  // The marathon flag lives for the process; every test starts a fresh process's run.
  GameManager::isMarathonRun = false;
  scenes::RegisterBuildList();
}

GameTest::~GameTest() {
  Release(KeyCode::kW);
  GameManager::isMarathonRun = false;
}

void GameTest::ConfigureGame(std::function<void(GameManager&)> configure) {
  engine::SceneManager::ClearBuild();
  engine::SceneManager::AddToBuild(scenes::kHomeScene, BuildHomeScene);
  engine::SceneManager::AddToBuild(scenes::kGameScene, [configure](engine::Scene& scene) {
    BuildGameScene(scene);
    for (GameManager* game : scene.FindObjectsByType<GameManager>()) configure(*game);
  });
}

void GameTest::Load(int index) {
  engine::SceneManager::LoadSceneNow(index);
  Tick();
}

GameManager& GameTest::Game() const {
  GameManager* game = engine::SceneManager::GetActiveScene().FindFirstObjectByType<GameManager>();
  if (!game) throw std::logic_error("no GameManager in the active scene");
  return *game;
}

AnomaliesManager& GameTest::Anomalies() const {
  auto* manager = engine::SceneManager::GetActiveScene().FindFirstObjectByType<AnomaliesManager>();
  if (!manager) throw std::logic_error("no AnomaliesManager in the active scene");
  return *manager;
}

engine::GameObject& GameTest::PlayerObject() const {
  engine::GameObject* player = engine::SceneManager::GetActiveScene().Find("Player");
  if (!player) throw std::logic_error("no Player in the active scene");
  return *player;
}

Vector3 GameTest::PlayerPosition() const {
  return PlayerObject().transform().Position();
}

float GameTest::PlayerYaw() const {
  return PlayerObject().transform().EulerAngles().y;
}

int GameTest::LogCount(const std::string& message) const {
  int count = 0;
  for (const auto& entry : log.Entries()) count += entry.message == message ? 1 : 0;
  return count;
}

std::string GameTest::CounterText() const {
  engine::GameObject* label =
      engine::SceneManager::GetActiveScene().Find("Toilet Counter Text Label");
  return label ? label->GetComponent<engine::TextLabel>()->Text() : std::string{};
}

bool GameTest::WalkTo(Vector3 target, float radius, float seconds) {
  return WalkTo(target, radius, seconds, [] { return false; });
}

bool GameTest::WalkTo(Vector3 target, float radius, float seconds,
                      const std::function<bool()>& stop) {
  Player* player = PlayerObject().GetComponent<Player>();
  Hold(KeyCode::kW);
  const int frames = static_cast<int>(seconds / kFrame);
  bool reached = false;
  for (int i = 0; i < frames; ++i) {
    const Vector3 p = PlayerPosition();
    const Vector3 to{target.x - p.x, 0, target.z - p.z};
    if (to.Magnitude() < radius || stop()) {
      reached = true;
      break;
    }
    const float wanted = std::atan2(to.x, to.z) * engine::Mathf::Rad2Deg;
    const float error = Wrap(wanted - player->playerRotation->GetRotation());
    const float step = std::clamp(error, -kMaxTurnPerFrame, kMaxTurnPerFrame);
    if (std::fabs(step) > 0.01f) systems.Input().MoveMouseBy({step / kDegreesPerPixel, 0});
    Tick();
  }
  Release(KeyCode::kW);
  Tick();
  return reached;
}

bool GameTest::CrossToTheFarExit() {
  const int before = ToiletId();
  const bool anomaly = Game().hasAnomaly;
  // Along E's run to its second corner, down its last leg, through the restroom, into X.
  const Vector3 corner = L::InEntrance({L::kCorridor.run, 0, L::kCorridor.leg});
  const Vector3 door = {L::kEntranceDoorX, 0, L::kRoomMin.y + 0.5f};
  const Vector3 middle = {0.0f, 0, 5.0f};
  const Vector3 exitDoor = {L::kExitDoorX, 0, L::kRoomMax.y + 0.5f};
  const Vector3 exitCorner = L::InExit({0, 0, L::kCorridor.leg});
  const Vector3 beyond = L::InExit(L::kCorridor.OnRun(L::kNextTriggerX + 1.0f));
  auto judged = [&] { return ToiletId() != before || (anomaly && !Game().hasAnomaly); };
  for (Vector3 point : {corner, door, middle, exitDoor, exitCorner, beyond}) {
    if (!WalkTo(point, 0.4f, 20.0f, judged)) return false;
    if (judged()) return true;
  }
  return judged();
}

bool GameTest::TurnBackThroughTheEntrance() {
  const int before = LogCount("Player collided with PreviousTrigger");
  auto turned = [&] { return LogCount("Player collided with PreviousTrigger") > before; };
  const Vector3 previous = L::InEntrance(L::kCorridor.OnRun(L::kPreviousTriggerX - 1.0f));
  WalkTo(previous, 0.3f, 10.0f, turned);
  return turned();
}

}  // namespace scenes_testing

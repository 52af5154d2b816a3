/*
 * Plays the game from key and mouse input and reads back what the run did. WalkTo is the core: it
 * holds W, corrects the heading by mouse motion before each tick and lets go at the end, and the
 * crossing, turning back and end area moves add a stop condition read from the run's state or the
 * log. Lookups ask the active scene at every call, so they follow a reload. ConfigureGame only
 * replaces the build list, so it has to come before the Load that should use it.
 */
#include "tests/scenes/game_fixture.h"

#include "controller/move/orvik_player_rotation.h"
#include "engine/core/platform.h"
#include "engine/ui/text.h"
#include "scenes/build_list/build_list.h"
#include "scenes/game/game_scene.h"
#include "scenes/home/home_scene.h"
#include "scenes/route/lap_route.h"

namespace scenes_testing {
namespace {

using engine::KeyCode;
using engine::Vector3;

using scenes::LapRoute;

}  // namespace

GameTest::GameTest() {
  engine::Screen::SetSize(1280, 720);
  // The marathon flag lives for the process; every test starts a fresh process's run.
  GameManager::isMarathonRun = false;
  scenes::RegisterBuildList();
}

GameTest::~GameTest() {
  // A lookup that throws inside WalkTo skips the release there, so W is let go here as well.
  Release(KeyCode::kW);
  GameManager::isMarathonRun = false;
}

void GameTest::ConfigureGame(std::function<void(GameManager&)> configure) {
  // Home has to be added first: LoadGame loads index 1 and expects the game scene there.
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

bool GameTest::WalkIntoTheEndArea() {
  const Vector3 corner =
      GameLayout::InExit({GameLayout::kCorridor.run, 0, GameLayout::kCorridor.leg});
  // WalkTo steers in a straight line, so the bend of the corridor needs its own leg; if the corner
  // is not reached, the second leg is not tried.
  const Vector3 end = GameLayout::EndAreaEntry() + GameLayout::kEndTriggerOffset;
  const auto entered = [&] {
    return Logged(engine::LogType::kLog, "Player collided with EndTrigger");
  };
  return WalkTo(corner, 0.4f) && WalkTo(end, 0.4f, 20.0f, entered);
}

std::string GameTest::CounterText() const {
  engine::GameObject* label =
      engine::SceneManager::GetActiveScene().Find("Toilet Counter Text Label");
  return label ? label->GetComponent<engine::TextLabel>()->Text() : std::string{};
}

std::string GameTest::RoomCounterText() const {
  engine::GameObject* label =
      engine::SceneManager::GetActiveScene().Find("Room Counter Text Label");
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
    // Height is left out, so the distance is measured on the floor: 3 along x and 4 along z make
    // 5, whatever the player's y.
    const Vector3 to{target.x - p.x, 0, target.z - p.z};
    if (to.Magnitude() < radius || stop()) {
      reached = true;
      break;
    }
    const float pixels =
        LapRoute::TurnPixels(player->playerRotation->GetRotation(), LapRoute::HeadingTo(p, target));
    if (pixels != 0.0f) systems.Input().MoveMouseBy({pixels, 0});
    Tick();
  }
  Release(KeyCode::kW);
  Tick();
  return reached;
}

bool GameTest::CrossToTheFarExit() {
  const int before = ToiletId();
  // The counter alone can miss a restart: if it reads 0 before and after, only the cleared anomaly
  // flag shows that the room was judged.
  const bool anomaly = Game().hasAnomaly;
  auto judged = [&] { return ToiletId() != before || (anomaly && !Game().hasAnomaly); };
  for (Vector3 point : LapRoute::OnThroughTheRestroom()) {
    if (!WalkTo(point, LapRoute::kReachRadius, 20.0f, judged)) return false;
    // WalkTo answers true both for arriving and for stopping early; this tells the two apart
    // before the next point is tried.
    if (judged()) return true;
  }
  return judged();
}

bool GameTest::TurnBackThroughTheEntrance() {
  // Earlier laps may have logged the same line, so the count has to grow: with 2 before, only a
  // third one means this turn.
  const int before = LogCount("Player collided with PreviousTrigger");
  auto turned = [&] { return LogCount("Player collided with PreviousTrigger") > before; };
  WalkTo(LapRoute::BackThroughTheEntrance().back(), 0.3f, 10.0f, turned);
  return turned();
}

}  // namespace scenes_testing

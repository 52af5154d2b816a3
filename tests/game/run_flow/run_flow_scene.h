#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/script_behaviour.h"
#include "engine/math/vector3.h"
#include "engine/media/audio_clip.h"
#include "game/anomalies_manager/anomalies_manager.h"

namespace engine {
class Animator;
class AudioSource;
class BoxCollider;
class CanvasGroup;
class CharacterController;
class GameObject;
class TextLabel;
}  // namespace engine
class FootstepSounds;
class GameManager;
class NPC;
class OrvikCameraAnimation;
class Player;
class PlayerGameplay;
class PrivateDoor;

namespace run_flow_testing {

// The anomaly manager with a stand-in for its switch table: answers every switch operation, runs
// none, and keeps the names in call order, so a test sees which anomaly each toilet switched on.
class SwitchRecorder : public AnomaliesManager {
 public:
  // The anomalies switched on, in order.
  std::vector<std::string> SwitchedOn() const {
    std::vector<std::string> on;
    for (const std::string& call : calls) {
      if (call.starts_with("Anomaly")) on.push_back(call.substr(7));
    }
    return on;
  }
  std::vector<std::string> calls;

 protected:
  bool Switch(std::string_view name, bool on) override {
    calls.push_back((on ? "Anomaly" : "ResetAnomaly") + std::string(name));
    return true;
  }
};

// The run-flow scene as a floor plan, along +Z (metres):
//
//   entrance corridor   z  0..10   reference point _previousFloor (0, 0, 5), mirror point of
//                                  Rotate at its middle (0, 0, 5); "PreviousTrigger" at z 1..2
//   room                z 10..20   character's volume "NPCWalkerTrigger" at z 12..13; the hole
//                                  "HoleInToiletTrigger" at x 2..3, z 15..16 (a side cubicle)
//   far-exit corridor   z 20..30   reference point _nextFloor (0, 0, 25), mirror point of Rotate2
//                                  (0, 0, 25); "NextTrigger" at z 23..24
//   end area            z 30..34   the end wall (_endCollider) at z 30, "EndTrigger" at z 32..33
//
// Both corridors are point-symmetric about their middles, so each shift and half-turn puts the
// player where the same view is. The player starts at (0, 0, 6) facing +Z. The walking character
// starts in the cubicle at (-1.5, 0, 17) facing -Z and walks down the left side past the private
// door (its second waypoint is tagged "PrivateDoorTrigger").
struct Layout {
  static constexpr float kPreviousFloorZ = 5.0f;
  static constexpr float kNextFloorZ = 25.0f;
  static constexpr float kPreviousTriggerZ = 1.5f;
  static constexpr float kNpcTriggerZ = 12.5f;
  static constexpr float kNextTriggerZ = 23.5f;
  static constexpr float kEndWallZ = 30.0f;
  static constexpr float kEndTriggerZ = 32.5f;
  static constexpr float kStartZ = 6.0f;
  static constexpr float kNpcWalkSpeed = 1.5f;
  static constexpr float kWalkSpeed = 3.0f;
  static constexpr float kRunSpeed = 6.0f;
};

// Everything a test reaches in the scene most recently built (a reload builds a new one).
struct RunFlowScene {
  engine::Scene* scene = nullptr;
  GameManager* gameManager = nullptr;
  AnomaliesManager* anomaliesManager = nullptr;
  SwitchRecorder* switches = nullptr;
  engine::GameObject* player = nullptr;
  Player* playerController = nullptr;
  PlayerGameplay* playerGameplay = nullptr;
  engine::CharacterController* capsule = nullptr;
  engine::AudioSource* playerAudio = nullptr;
  FootstepSounds* footstepSounds = nullptr;
  OrvikCameraAnimation* cameraAnimation = nullptr;
  engine::GameObject* camera = nullptr;

  NPC* npc = nullptr;
  engine::Animator* npcAnimator = nullptr;
  std::vector<engine::GameObject*> waypoints;
  engine::AudioSource* kazoo = nullptr;
  PrivateDoor* privateDoor = nullptr;
  engine::GameObject* toiletDoor = nullptr;
  engine::AudioSource* toiletFlush = nullptr;
  engine::AudioSource* normalPee = nullptr;
  engine::GameObject* infinitePee = nullptr;

  engine::BoxCollider* npcTrigger = nullptr;
  engine::BoxCollider* previousTrigger = nullptr;
  engine::BoxCollider* nextTrigger = nullptr;
  engine::BoxCollider* endCollider = nullptr;
  engine::BoxCollider* endTrigger = nullptr;
  engine::BoxCollider* holeTrigger = nullptr;

  engine::TextLabel* textPanel = nullptr;
  engine::TextLabel* textPanelRoom = nullptr;  // the room's lap board, beside the counter
  engine::TextLabel* textPanelTutorial = nullptr;
  engine::TextLabel* textPanelEnd = nullptr;
  engine::TextLabel* tutorialMessage = nullptr;
  engine::TextLabel* missedAnomaly = nullptr;  // under the message, inactive until shown
  engine::CanvasGroup* tutorialScreen = nullptr;
  engine::GameObject* tutorialDesktop = nullptr;
  engine::GameObject* tutorialMobile = nullptr;
  engine::CanvasGroup* blackScreen = nullptr;
  engine::CanvasGroup* failScreen = nullptr;

  engine::AudioClipPtr endSound;
  engine::AudioClipPtr failSound;
  engine::AudioClipPtr footStep01;
  engine::AudioClipPtr footStep02;
};

// The scene's settings, applied by every build of it (reloads included).
struct RunFlowOptions {
  int endToiletId = 16;
  bool enableMarathonMode = false;
  bool forceMarathonMode = false;
  bool forceTriggerAnomaly = false;
  bool forceAnomalyForThirdToilet = false;
  bool anomalyRecorder = true;
};

// Builds the scene into `scene` and records it as Current().
void BuildRunFlowScene(engine::Scene& scene, const RunFlowOptions& options);
RunFlowScene& Current();

// A silent clip of that length, for the sounds whose playing time matters.
engine::AudioClipPtr SilentClip(const std::string& name, float seconds);

}  // namespace run_flow_testing

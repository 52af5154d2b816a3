#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/script_behaviour.h"
#include "engine/math/vector3.h"
#include "engine/media/audio_clip.h"
#include "game/anomalies/anomaly_tutorial.h"
#include "game/anomalies_manager/anomalies_manager.h"

namespace engine {
class AudioSource;
class CanvasGroup;
class Collider;
class GameObject;
class TextLabel;
}  // namespace engine
class InfinitePee;
class NPC;
class OrvikCameraRotation;
class Player;
class PlayerGameplay;
class PrivateDoor;

// The run controller of the game scene: the toilet counter, the anomaly-or-not decision for each
// new toilet, the reaction to the player's choice at the two exits, the messages in front of the
// player, the walking character's opening sequence, and the ending and game over. It tells what
// happens (laps judged, game over, the ending) through RunEvents, which the anomaly log, the
// captions and the autoplay follow. Other
// behaviours find it as the first GameManager of the scene (the props as their AnomalyTutorial).
class GameManager : public engine::ScriptBehaviour, public AnomalyTutorial {
 public:
  using AnomalyType = AnomaliesManager::AnomalyType;

  // A marathon run (64 toilets) is under way. Lives for the process and is never cleared, so
  // every later game scene is a marathon run too.
  static inline bool isMarathonRun = false;

  // Run progression.
  void ResetToilet();
  void NextToiletReached();
  void PreviousToiletReached();
  void SetToiletId(int id);

  // Messages.
  void HideTutorial();
  void TutorialNoAnomaly();
  void TutoAnomalyDetected() override;
  void HelpNoAnomaly();
  void HelpAnomalyMissed();

  // Ending, game over and the black fades.
  void End();
  void GameOver();
  void TransitionIn(std::function<void()> onComplete = {});
  void TransitionOut(std::function<void()> onComplete = {});

  // The walking character's opening sequence.
  void StartNPC();

  void Awake() override;
  void Start() override;

  // What the run shows from outside (the counter display is the way the player sees it).
  int ToiletId() const { return _toiletId; }
  const std::vector<float>& FakeRandomList() const { return _fakeRandomList; }
  int NextFakeRandomIndex() const { return _num; }
  bool MarathonModeEnabled() const { return _enableMarathonMode; }

  // Set by the scene.
  bool _enableMarathonMode = false;
  int _endToiletId = 16;
  engine::Ref<engine::TextLabel> _tutorialMessage;
  engine::Ref<engine::CanvasGroup> _tutorialScreen;
  engine::Ref<engine::GameObject> _tutorialDesktop;
  engine::Ref<engine::GameObject> _tutorialMobile;
  engine::Ref<NPC> npc;
  engine::Ref<engine::AudioSource> _toiletFlush;
  engine::Ref<engine::AudioSource> _normalPee;
  engine::Ref<InfinitePee> _infinitePee;
  engine::Ref<Player> _player;
  engine::Ref<PlayerGameplay> _playerGameplay;
  engine::Ref<engine::GameObject> _toiletDoor;
  engine::Ref<engine::Collider> _npcTrigger;
  // The lap's boards: the counter in the entrance corridor and the smaller one in the room; both
  // show the same "Toilet N", written together.
  engine::Ref<engine::TextLabel> _textPanel;
  engine::Ref<engine::TextLabel> _textPanelRoom;
  engine::Ref<engine::TextLabel> _textPanelTutorial;
  engine::Ref<engine::TextLabel> _textPanelEnd;
  engine::Ref<AnomaliesManager> _anomaliesManager;
  engine::Ref<engine::CanvasGroup> _blackScreen;
  engine::Ref<engine::CanvasGroup> _failScreen;
  engine::Ref<PrivateDoor> _privateDoor;
  engine::AudioClipPtr _failSound;
  engine::Ref<engine::AudioSource> _audioSource;
  engine::Ref<OrvikCameraRotation> _cameraRotation;
  engine::Ref<engine::GameObject> _endToilet;
  engine::Ref<engine::Collider> _endCollider;
  // The line under the help message that names a missed anomaly; optional (a scene without it
  // shows the help message alone).
  engine::Ref<engine::TextLabel> _missedAnomalyText;

  bool hasAnomaly = false;
  // Test settings: every draw forces selectedAnomalyToForce; or no anomaly at toilet 1 and the
  // forced one at toilet 2.
  bool forceTriggerAnomaly = false;
  AnomalyType selectedAnomalyToForce = AnomalyType::SkibidiToilet;
  bool forceAnomalyForThirdToilet = false;
  // The scene starts directly as a marathon run.
  bool _forceMarathonMode = false;
  // Where a practice lap (PracticeLap) puts the player: at the room's entrance, heading in.
  engine::Vector3 _practiceSpot;
  float _practiceYaw = 0.0f;

  // The scene plays a practice lap, not a run.
  bool Practising() const;

 private:
  void GenerateRandomFakeArray();
  void TryTriggerAnomaly();
  void GoToTheNextToilet();
  void GotToTheNextToiletByRotation();
  void RestartFromBegining();
  void RestartFromBeginingEntrence();
  void EndReached();
  // With "Skip anomalies I have found" on: the anomalies the player's log has found go out of the
  // bag just filled, unless that leaves it empty.
  void LeaveFoundAnomaliesOut();
  // A practice lap: the player to its spot, its anomaly on; and after each exit the same again.
  void BeginPractice();
  void ArmPractice();
  // Tells the lap's judgement to the run's followers (RunEvents::lapJudged) before the room is
  // reset; returns the anomaly that was on.
  std::string Judged(bool turnedBack);
  std::string ForcedAnomalyName() const;
  std::string ToiletText() const;
  // Writes ToiletText on every lap board; one that is not set is a logged error, and the others
  // still show the lap.
  void ShowToiletText();

  void WriteTutorial(bool moreLevel);
  void ShowTutoMessage();
  void HideTutoMessage();
  void ShowMessage(const std::string& text, bool red);
  // After the help for a missed anomaly: "You missed: " and its name, unless the player turned
  // the line off. An empty name (no anomaly was on) shows nothing.
  void ShowMissedAnomaly(const std::string& anomalyName);

  void DisableControls();
  static void ReloadActiveScene();

  int _toiletId = 0;
  std::vector<float> _fakeRandomList;
  int _num = 0;
};

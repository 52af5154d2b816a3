// Run progression: the decision list, the draw for each new toilet, the room reset and the two
// decision tables of the exits.
#include <algorithm>
#include <cmath>
#include <utility>

#include "controller/move/orvik_camera_rotation.h"
#include "controller/settings/comfort_setup.h"
#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/media/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/context/game_context.h"
#include "game/run_events/run_events.h"
#include "game/run_flow/anomaly_log.h"
#include "game/run_flow/game_manager.h"
#include "game/run_flow/npc.h"
#include "game/run_flow/player_gameplay.h"
#include "game/run_flow/practice_lap.h"
#include "game/run_flow/private_door.h"

namespace {

constexpr const char* kFirstAnomalyKey = "Zindel_FirstAnomaly";
constexpr int kFakeRandomCount = 30;
// The streak rule and the draw share this bound: a value below it puts an anomaly in the toilet,
// and 0.5 itself counts as the normal side.
constexpr float kAnomalyThreshold = 0.5f;
constexpr int kMarathonToilets = 64;
// The largest value below the threshold: a redraw onto the anomaly side must land strictly below
// 0.5, and Random::Range(float, float) includes its top end.
const float kBelowThreshold = std::nextafter(kAnomalyThreshold, 0.0f);

std::string ToiletLabel(int id) {
  return "Toilet " + std::to_string(id);
}

// isMarathonRun stays a static member, where the game names it; the game context keeps its
// start-up value and puts it back.
void RestoreMarathonFlag(bool& startUp) {
  GameManager::isMarathonRun = startUp;
}

// The bool exists so that its initialiser runs at start-up. isMarathonRun is constant-initialised,
// so it already holds false when it is read here.
[[maybe_unused]] const bool marathonFlagHeld = [] {
  GameContext::Process().Hold<bool>(&RestoreMarathonFlag) = GameManager::isMarathonRun;
  return true;
}();

}  // namespace

void GameManager::Awake() {
  engine::Application::SetVSyncCount(0);
  engine::Application::SetTargetFrameRate(60);
  if (engine::Application::Platform() == engine::RuntimePlatform::kWebPlayer) {
    engine::Debug::Log("Mobile browser detected");
    _cameraRotation->rangeCameraRotation = engine::Vector2{-20.0f, 20.0f};
  }
  engine::Tween::Init();
  WriteTutorial(false);
  _tutorialMessage->SetText("");
  engine::Debug::Log("Zindel_FirstAnomaly: " +
                     std::to_string(engine::PlayerPrefs::GetInt(kFirstAnomalyKey, 1)));
  // Both flags go on together: End starts a marathon while isMarathonRun is still false, so a
  // forced marathon ends at the title instead of leading into a second 64-toilet run.
  if (_forceMarathonMode) {
    _enableMarathonMode = true;
    isMarathonRun = true;
  }
}

// The goal is settled before its board is written, and the bag is filled before the found
// anomalies leave it. Nothing is drawn from the decision list here, so toilet 0 of a run gets no
// anomaly unless forceTriggerAnomaly is set.
void GameManager::Start() {
  GenerateRandomFakeArray();
  if (isMarathonRun) {
    _toiletId = 0;
    _endToiletId = kMarathonToilets;
  }
  _textPanelEnd->SetText(ToiletLabel(_endToiletId));
  _anomaliesManager->InitializeAnomalies();
  if (ComfortSetup::Current().skipFoundAnomalies) LeaveFoundAnomaliesOut();
  SetToiletId(_toiletId);
  if (Practising()) {
    BeginPractice();
  } else if (forceTriggerAnomaly) {
    _anomaliesManager->TriggerAnomaly(ForcedAnomalyName());
    hasAnomaly = true;
  }
  _failScreen->gameObject().SetActive(false);
  _blackScreen->gameObject().SetActive(false);
  _blackScreen->SetAlpha(1.0f);
  _tutorialDesktop->SetActive(true);
  _tutorialMobile->SetActive(false);
}

// Within one list, neither side of the threshold comes up more than three times in a row: after
// 0.2, 0.4, 0.1 a fresh 0.3 is redrawn from 0.5 to 1.0. The check reads the stored values, so
// redrawn ones count too. A new list starts the streak count afresh.
void GameManager::GenerateRandomFakeArray() {
  _num = 0;
  _fakeRandomList.clear();
  for (int i = 0; i < kFakeRandomCount; ++i) {
    float r = engine::Random::Value();
    if (_fakeRandomList.size() >= 3) {
      const auto last = _fakeRandomList.end();
      const bool threeBelow = std::all_of(last - 3, last, [](float v) { return v < 0.5f; });
      const bool threeAbove = std::all_of(last - 3, last, [](float v) { return v >= 0.5f; });
      if (threeBelow && r < kAnomalyThreshold) {
        r = engine::Random::Range(kAnomalyThreshold, 1.0f);
      } else if (threeAbove && r >= kAnomalyThreshold) {
        r = std::min(engine::Random::Range(0.0f, kAnomalyThreshold), kBelowThreshold);
      }
    }
    _fakeRandomList.push_back(r);
  }
}

// Expects _toiletId to be the new toilet already and the room to be reset. The forced cases come
// first and return without using up a value of the list. With forceAnomalyForThirdToilet, toilet 1
// stays normal, toilet 2 gets the chosen anomaly, and from toilet 3 on the list decides again.
void GameManager::TryTriggerAnomaly() {
  engine::Debug::Log("TryTriggerAnomaly " +
                     std::to_string(engine::PlayerPrefs::GetInt(kFirstAnomalyKey, 1)));
  if (forceTriggerAnomaly) {
    engine::Debug::Log("<color=yellow>[DEBUG] Forcing anomaly '" + ForcedAnomalyName() +
                       "' (forceTriggerAnomaly enabled)</color>");
    _anomaliesManager->TriggerAnomaly(ForcedAnomalyName());
    hasAnomaly = true;
    return;
  }
  if (forceAnomalyForThirdToilet) {
    if (_toiletId < 2) {
      engine::Debug::Log("<color=yellow>[DEBUG] Skipping anomaly for toilet " +
                         std::to_string(_toiletId) +
                         " (forceAnomalyForThirdToilet enabled)</color>");
      hasAnomaly = false;
      return;
    }
    if (_toiletId == 2) {
      engine::Debug::Log("<color=yellow>[DEBUG] Forcing anomaly '" + ForcedAnomalyName() +
                         "' on third toilet (toiletId=2)</color>");
      _anomaliesManager->TriggerAnomaly(ForcedAnomalyName());
      hasAnomaly = true;
      return;
    }
  }

  // Copied before the refill below clears the list. Reading index 29 of 30 makes _num 30, which
  // builds a new list and puts _num back to 0, so the index is valid at the next call.
  const float v = _fakeRandomList[static_cast<std::size_t>(_num)];
  ++_num;
  if (_num >= static_cast<int>(_fakeRandomList.size())) GenerateRandomFakeArray();

  if (v < kAnomalyThreshold) {
    engine::Debug::Log("Anomalie déclenchée !");
    // A toilet that counts as an anomaly toilet must show one: once a long run has used the bag
    // up, it is refilled here rather than leaving a normal-looking room that only a turn-back
    // passes.
    if (_anomaliesManager->_currentPool.empty()) {
      engine::Debug::Log("The anomaly bag is used up: refilling it");
      _anomaliesManager->ResetPool();
    }
    _anomaliesManager->TriggerRandomAnomaly();
    hasAnomaly = true;
  } else {
    engine::Debug::Log("Pas d'anomalie cette fois !");
    hasAnomaly = false;
  }
}

void GameManager::SetToiletId(int id) {
  engine::Debug::Log("SetToiletId: " + std::to_string(id));
  _toiletId = std::max(id, 0);
  ShowToiletText();
}

// Runs at both exits and again at the end of TeleportTo, so it has to bear being repeated, and an
// anomaly triggered before a teleport would be switched off. It leaves hasAnomaly alone, because
// the exits still decide by it after their reset.
void GameManager::ResetToilet() {
  _npcTrigger->SetEnabled(true);
  npc->Reset();
  // The closed angle; StartNPC swings the door from here to 0 degrees.
  _toiletDoor->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  _normalPee->Stop();
  _privateDoor->Close();
  _anomaliesManager->ResetCurrentAnomaly();
  ShowToiletText();
  WriteTutorial(_toiletId > 6);
  HideTutoMessage();
}

// Walking on claims that the room was normal. With an anomaly on, the run restarts; otherwise the
// counter advances. With a goal of 16, toilet 15 is the last: 15 + 1 equals 16, so the end is
// reached and the counter stays at 15.
void GameManager::NextToiletReached() {
  // Named before the reset switches it off.
  const std::string shown = Judged(false);
  ResetToilet();
  if (Practising()) {
    _playerGameplay->TeleportToEntrance();
    ArmPractice();
  } else if (hasAnomaly) {
    // The name is shown after the restart, whose teleport runs ResetToilet and with it
    // HideTutoMessage.
    RestartFromBegining();
    ShowMissedAnomaly(shown);
  } else if (_toiletId + 1 == _endToiletId) {
    EndReached();
  } else {
    GoToTheNextToilet();
  }
}

// Turning back claims that there was an anomaly, so the outcomes are the reverse of
// NextToiletReached. The name returned by Judged is dropped, since an anomaly the player turned
// back from was not missed.
void GameManager::PreviousToiletReached() {
  Judged(true);
  ResetToilet();
  if (Practising()) {
    _playerGameplay->Rotate();
    ArmPractice();
  } else if (hasAnomaly) {
    if (_toiletId + 1 == _endToiletId) {
      engine::Debug::Log("PreviousToiletReached: End");
      _playerGameplay->TeleportToEnd();
      _playerGameplay->Rotate2();
      EndReached();
    } else {
      GotToTheNextToiletByRotation();
    }
  } else if (_toiletId != 0) {
    RestartFromBeginingEntrence();
  } else {
    // Turning back at toilet 0 costs nothing and shows no message.
    _playerGameplay->Rotate();
  }
}

// Runs before the counter moves, so lap.toilet is the toilet just left.
std::string GameManager::Judged(bool turnedBack) {
  LapJudged lap;
  lap.toilet = _toiletId;
  lap.hadAnomaly = hasAnomaly;
  if (hasAnomaly) lap.anomaly = _anomaliesManager->AnomalyOn();
  lap.turnedBack = turnedBack;
  lap.practice = Practising();
  RunEvents::lapJudged.Invoke(lap);
  return lap.anomaly;
}

void GameManager::LeaveFoundAnomaliesOut() {
  const AnomalyLog log = AnomalyLog::Load();
  // Collected first and handed over after the loop, so the bag does not change while it is being
  // walked.
  std::vector<AnomalyType> found;
  // The bag holds the whole pool at the start of a run.
  for (AnomalyType type : _anomaliesManager->_currentPool) {
    if (log.Get(type).found > 0) found.push_back(type);
  }
  _anomaliesManager->LeaveOut(std::move(found));
}

bool GameManager::Practising() const {
  return PracticeLap::Current().has_value();
}

// Call it only while Practising() holds: the optional is dereferenced unchecked, here and in
// ArmPractice. An empty name is a practice lap without an anomaly.
void GameManager::BeginPractice() {
  const std::string& anomaly = *PracticeLap::Current();
  engine::Debug::Log("Practice lap: " +
                     (anomaly.empty() ? std::string(PracticeLap::kNone) : anomaly));
  _playerGameplay->StandAt(_practiceSpot, _practiceYaw);
  // The rules board would stand between the player and the room.
  _tutorialScreen->gameObject().SetActive(false);
  ArmPractice();
}

// At the exits this follows the teleport or half-turn, whose room reset would otherwise switch the
// anomaly off again.
void GameManager::ArmPractice() {
  const std::string& anomaly = *PracticeLap::Current();
  hasAnomaly = !anomaly.empty();
  if (hasAnomaly) _anomaliesManager->TriggerAnomaly(anomaly);
}

void GameManager::GoToTheNextToilet() {
  engine::Debug::Log("GoToTheNextToilet");
  // The counter moves before the teleport, because the reset inside it writes the boards and picks
  // the tutorial text from _toiletId.
  ++_toiletId;
  SetToiletId(_toiletId);
  _anomaliesManager->ResetCurrentAnomaly();
  // The teleport ends in a room reset, so the new toilet's anomaly is drawn after it.
  _playerGameplay->TeleportToEntrance();
  TryTriggerAnomaly();
}

void GameManager::GotToTheNextToiletByRotation() {
  engine::Debug::Log("GotToTheNextToiletByRotation");
  ++_toiletId;
  SetToiletId(_toiletId);
  _anomaliesManager->ResetCurrentAnomaly();
  // The half-turn ends in a room reset as well, so the draw has to follow it.
  _playerGameplay->Rotate();
  TryTriggerAnomaly();
}

// No value is drawn for the new toilet 0, so it is normal unless an anomaly is forced. The help
// message and the forced anomaly both come after the teleport, whose reset would undo them.
void GameManager::RestartFromBegining() {
  engine::Debug::Log("RestartFromBegining");
  SetToiletId(0);
  hasAnomaly = false;
  _playerGameplay->TeleportToEntrance();
  HelpAnomalyMissed();
  if (forceTriggerAnomaly) {
    engine::Debug::Log("<color=yellow>[DEBUG] Forcing anomaly '" + ForcedAnomalyName() +
                       "' again after restart (forceTriggerAnomaly enabled)</color>");
    _anomaliesManager->TriggerAnomaly(ForcedAnomalyName());
    hasAnomaly = true;
  }
}

void GameManager::RestartFromBeginingEntrence() {
  engine::Debug::Log("RestartFromBegining");
  SetToiletId(0);
  hasAnomaly = false;
  // Turns the player round where the other restart teleports to the entrance; the help again waits
  // until the reset is over.
  _playerGameplay->Rotate();
  HelpNoAnomaly();
}

// The run is not finished here: End does that once the player enters the volume tagged EndTrigger.
void GameManager::EndReached() {
  _endCollider->SetEnabled(false);
}

std::string GameManager::ForcedAnomalyName() const {
  return std::string(AnomaliesManager::AnomalyTypeName(selectedAnomalyToForce));
}

std::string GameManager::ToiletText() const {
  return ToiletLabel(_toiletId);
}

void GameManager::ShowToiletText() {
  const std::string text = ToiletText();
  // Pointers to the fields, so the Refs are not copied; the name beside each is there for the
  // error message.
  const std::pair<const engine::Ref<engine::TextLabel>*, const char*> boards[] = {
      {&_textPanel, "_textPanel"}, {&_textPanelRoom, "_textPanelRoom"}};
  for (const auto& [board, field] : boards) {
    if (engine::TextLabel* label = board->Get()) {
      label->SetText(text);
    } else {
      engine::Debug::LogError("GameManager: " + std::string(field) + " is not set");
    }
  }
}

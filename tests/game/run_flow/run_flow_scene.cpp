/*
 * Builds, in code alone, the corridor that the run flow tests play in. BuildRunFlowScene creates
 * the objects through a few small helpers, sets their references by hand and collects pointers to
 * them in a RunFlowScene, which it publishes at the very end for Current(). A component's
 * references are filled in after it has been added, so all the wiring has to be in place before
 * the scene's first frame, when the game code starts to use it. The sounds are silent clips that
 * still have a length.
 */
#include "tests/game/run_flow/run_flow_scene.h"

#include <memory>

#include "controller/camera/camera_animator_controller.h"
#include "controller/input/player_input/mobile_player_input_handler.h"
#include "controller/input/player_input/player_input_tuner.h"
#include "controller/move/core/player.h"
#include "controller/move/orvik_camera_rotation.h"
#include "controller/move/player_data.h"
#include "controller/orvik_camera_animation.h"
#include "engine/core/game_object.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/media/camera.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/anomalies/infinite_pee.h"
#include "game/anomalies_manager/anomalies_manager.h"
#include "game/run_flow/anomaly_log.h"
#include "game/run_flow/footstep_sounds.h"
#include "game/run_flow/game_manager.h"
#include "game/run_flow/npc.h"
#include "game/run_flow/npc_trigger.h"
#include "game/run_flow/player_gameplay.h"
#include "game/run_flow/private_door.h"

namespace run_flow_testing {

namespace {

// Pointers from the latest build. The objects belong to their scene, so these are of use only
// while that scene is loaded; the next build replaces the whole struct.
RunFlowScene g_current;

// What the controller bootstrap does at creation, in its order: the input tuner on keyboard and
// mouse, then the player.
class ControllerWiring : public engine::ScriptBehaviour {
 public:
  // Player::Initialize takes the tuner, so the tuner has to be initialised first. Neither
  // reference is checked: the builder assigns both after AddComponent, so Awake must not run
  // before those assignments.
  void Awake() override {
    tuner->Initialize(_inputType);
    player->Initialize(*tuner);
  }
  engine::Ref<PlayerInputTuner> tuner;
  engine::Ref<Player> player;

 private:
  // A member rather than a local in Awake, so it lives on with the component after Initialize
  // returns.
  ReactiveProperty<InputType> _inputType{InputType::KeyboardMouse};
};

// The position is in world space and is set after parenting, so callers give the place in the room
// whatever the parent's own position is. The camera needs an offset from the player instead and is
// therefore created without this helper.
engine::GameObject& Make(engine::Scene& scene, std::string name, engine::Vector3 position,
                         engine::Transform* parent = nullptr) {
  engine::GameObject& object = scene.CreateGameObject(std::move(name), parent);
  object.transform().SetPosition(position);
  return object;
}

// A volume across the corridor (x -2..2), 1 m deep, 3 m high.
engine::BoxCollider& Volume(engine::Scene& scene, const std::string& tag, engine::Vector3 centre,
                            engine::Vector3 size = {4.0f, 3.0f, 1.0f}) {
  // One string serves as both name and tag, so renaming a volume also changes the tag that it
  // carries.
  engine::GameObject& object = Make(scene, tag, centre);
  object.SetTag(tag);
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.SetSize(size);
  // A trigger reports an overlap instead of blocking. Without this the volume would stop the
  // player like a box from Solid.
  box.SetIsTrigger(true);
  return box;
}

engine::BoxCollider& Solid(engine::Scene& scene, const std::string& name, engine::Vector3 centre,
                           engine::Vector3 size) {
  auto& box = Make(scene, name, centre).AddComponent<engine::BoxCollider>();
  box.SetSize(size);
  return box;
}

// Play-on-awake is switched off so that a source stays quiet until game code starts it. The clip
// may be null: the player's source and the run controller's source both begin without one.
engine::AudioSource& Sound(engine::GameObject& object, engine::AudioClipPtr clip,
                           bool loop = false) {
  auto& source = object.AddComponent<engine::AudioSource>();
  source.SetPlayOnAwake(false);
  source.SetClip(std::move(clip));
  source.SetLoop(loop);
  return source;
}

// The walking character's clip: it carries the character forward at walking pace.
std::shared_ptr<const engine::AnimatorController> WalkController() {
  auto controller = std::make_shared<engine::AnimatorController>("NPC");
  engine::AnimatorState walk;
  walk.name = "Walk";
  walk.clip.name = "Walk";
  walk.clip.length = 1.0f;
  walk.clip.loop = true;
  // The velocity is along the character's own forward axis, so its rotation decides the direction.
  // The NPC is turned 180 degrees about y and therefore walks towards smaller z, past waypoints at
  // z 15, 11 and 7.
  walk.clip.rootVelocity = {0.0f, 0.0f, Layout::kNpcWalkSpeed};
  controller->AddState(std::move(walk));
  return controller;
}

}  // namespace

engine::AudioClipPtr SilentClip(const std::string& name, float seconds) {
  // A low rate keeps the buffers small. The sample count is seconds times rate, cut to a whole
  // number: 0.3 s gives 300 samples and 3 s gives 3000. Seconds must not be negative, because the
  // count is unsigned.
  const int rate = 1000;
  return std::make_shared<engine::AudioClip>(
      name, rate, std::vector<float>(static_cast<std::size_t>(seconds * rate), 0.0f));
}

RunFlowScene& Current() {
  return g_current;
}

// Objects are made before the ones that refer to them, which is why the run controller comes last.
// The options change only the kind of anomaly manager and five settings of the run controller; the
// layout is the same for every test.
void BuildRunFlowScene(engine::Scene& scene, const RunFlowOptions& options) {
  RunFlowScene s;
  s.scene = &scene;
  s.endSound = SilentClip("End", 3.0f);
  s.failSound = SilentClip("Fail", 1.0f);
  s.footStep01 = SilentClip("Step01", 0.3f);
  s.footStep02 = SilentClip("Step02", 0.3f);

  // Floor and the end wall.
  Solid(scene, "Floor", {0.0f, -0.5f, 17.0f}, {8.0f, 1.0f, 40.0f});
  // Solid while the run goes on. A right choice at the last toilet disables this collider, and the
  // decision table tests read that as the end being opened.
  s.endCollider = &Solid(scene, "EndWall", {0.0f, 1.5f, Layout::kEndWallZ}, {4.0f, 3.0f, 0.2f});
  engine::GameObject& endToilet = Make(scene, "EndToilet", {0.0f, 0.0f, 33.5f});

  // Reference and mirror points.
  engine::GameObject& previousFloor = Make(scene, "PreviousFloor", {0, 0, Layout::kPreviousFloorZ});
  engine::GameObject& nextFloor = Make(scene, "NextFloor", {0, 0, Layout::kNextFloorZ});
  engine::GameObject& middle = Make(scene, "MiddleOfTheCorridor", {0, 0, Layout::kPreviousFloorZ});
  engine::GameObject& middle2 = Make(scene, "MiddleOfTheCorridor2", {0, 0, Layout::kNextFloorZ});

  // The volumes.
  s.previousTrigger = &Volume(scene, "PreviousTrigger", {0, 1.5f, Layout::kPreviousTriggerZ});
  s.nextTrigger = &Volume(scene, "NextTrigger", {0, 1.5f, Layout::kNextTriggerZ});
  s.endTrigger = &Volume(scene, "EndTrigger", {0, 1.5f, Layout::kEndTriggerZ});
  s.npcTrigger = &Volume(scene, "NPCWalkerTrigger", {0, 1.5f, Layout::kNpcTriggerZ});
  // Covers x 2 to 3, so it begins where the corridor-wide volumes end and lies beside the walkway,
  // not across it.
  s.holeTrigger = &Volume(scene, "HoleInToiletTrigger", {2.5f, 1.5f, 15.5f}, {1.0f, 3.0f, 1.0f});

  // The walking character, its path and the doors.
  engine::GameObject& npcObject = Make(scene, "NPC", {-1.5f, 0.0f, 17.0f});
  npcObject.transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
  s.npcAnimator = &npcObject.AddComponent<engine::Animator>();
  s.npcAnimator->SetController(WalkController());
  // The walk clip moves the character only through its root velocity, so without root motion the
  // NPC would play the clip on the spot.
  s.npcAnimator->SetApplyRootMotion(true);
  s.npc = &npcObject.AddComponent<NPC>();
  const engine::Vector3 path[] = {{-1.5f, 0.0f, 15.0f}, {-1.5f, 0.0f, 11.0f}, {-0.5f, 0.0f, 7.0f}};
  for (std::size_t i = 0; i < std::size(path); ++i) {
    engine::GameObject& waypoint = Make(scene, "Waypoint" + std::to_string(i), path[i]);
    // Only the middle waypoint, at z 11, carries the door's tag; the private door stands half a
    // metre further along the path, at z 10.5.
    if (i == 1) waypoint.SetTag("PrivateDoorTrigger");
    s.waypoints.push_back(&waypoint);
    s.npc->_waypoints.push_back(&waypoint.transform());
  }
  engine::GameObject& privateDoorObject = Make(scene, "PrivateDoor", {-1.5f, 0.0f, 10.5f});
  privateDoorObject.transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  s.privateDoor = &privateDoorObject.AddComponent<PrivateDoor>();
  s.npc->_privateDoor = s.privateDoor;
  engine::GameObject& kazooObject = Make(scene, "SquidGameKazoo", {-1.5f, 1.0f, 17.0f});
  s.kazoo = &Sound(kazooObject, SilentClip("Kazoo", 2.0f), true);
  kazooObject.SetActive(false);
  s.npc->_squidGameKazoo = s.kazoo;
  s.npcTrigger->gameObject().AddComponent<NPCTrigger>().npc = s.npc;

  s.toiletDoor = &Make(scene, "ToiletDoor", {-1.5f, 0.0f, 16.0f});
  s.toiletDoor->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
  engine::GameObject& sounds = Make(scene, "RoomSounds", {0.0f, 1.0f, 15.0f});
  s.toiletFlush = &Sound(sounds, SilentClip("Flush", 3.0f));
  s.normalPee = &Sound(sounds, SilentClip("Pee", 5.0f));
  s.infinitePee = &Make(scene, "InfinitePee", {1.5f, 0.0f, 18.0f});
  auto& infinitePee = s.infinitePee->AddComponent<InfinitePee>();
  // The component is added first and the object switched off afterwards, so the run controller can
  // hold a reference to it while it starts inactive.
  s.infinitePee->SetActive(false);

  // Labels and screens.
  s.textPanel = &Make(scene, "TextPanel", {0, 2.5f, 19.9f}).AddComponent<engine::TextLabel>();
  s.textPanelRoom =
      &Make(scene, "TextPanelRoom", {1.0f, 2.5f, 19.9f}).AddComponent<engine::TextLabel>();
  s.textPanelEnd = &Make(scene, "TextPanelEnd", {0, 2.5f, 33.9f}).AddComponent<engine::TextLabel>();
  engine::GameObject& canvas = Make(scene, "Canvas", {});
  engine::GameObject& board = Make(scene, "TutorialScreen", {}, &canvas.transform());
  s.tutorialScreen = &board.AddComponent<engine::CanvasGroup>();
  s.textPanelTutorial =
      &Make(scene, "TutorialText", {}, &board.transform()).AddComponent<engine::TextLabel>();
  s.tutorialDesktop = &Make(scene, "TutorialDesktop", {}, &board.transform());
  s.tutorialMobile = &Make(scene, "TutorialMobile", {}, &board.transform());
  s.tutorialMessage =
      &Make(scene, "TutorialMessage", {}, &canvas.transform()).AddComponent<engine::TextLabel>();
  // A child of the message label, so it can be visible only while that label's object is active
  // too.
  s.missedAnomaly = &Make(scene, "MissedAnomaly", {}, &s.tutorialMessage->transform())
                         .AddComponent<engine::TextLabel>();
  s.missedAnomaly->gameObject().SetActive(false);
  s.failScreen =
      &Make(scene, "FailScreen", {}, &canvas.transform()).AddComponent<engine::CanvasGroup>();
  s.blackScreen =
      &Make(scene, "BlackScreen", {}, &canvas.transform()).AddComponent<engine::CanvasGroup>();

  // The player, with the camera as its child, wired as the controller bootstrap does.
  s.player = &Make(scene, "Player", {0.0f, 1.0f, Layout::kStartZ});
  s.player->SetTag("Player");
  s.capsule = &s.player->AddComponent<engine::CharacterController>();
  // With no centre offset set, the capsule reaches from y 0.1 to 1.9 around the player's origin at
  // y 1, just clear of the floor, whose top is at y 0.
  s.capsule->SetHeight(1.8f);
  s.capsule->SetRadius(0.3f);
  s.playerAudio = &Sound(*s.player, nullptr);
  auto& tuner = s.player->AddComponent<PlayerInputTuner>();
  // The touch handler's object; the keyboard-and-mouse input keeps it inactive.
  engine::GameObject& mobileInput = Make(scene, "MobileInput", {});
  tuner._mobilePlayerInputHandler = mobileInput.AddComponent<MobilePlayerInputHandler>();
  mobileInput.SetActive(false);
  s.playerController = &s.player->AddComponent<Player>();
  auto data = std::make_shared<PlayerData>();
  data->SetAvailablePlayerStates(PlayerStates::Move | PlayerStates::Run | PlayerStates::Jump);
  data->SetWalkSpeed(Layout::kWalkSpeed);
  data->SetRunSpeed(Layout::kRunSpeed);
  data->SetGravity(9.81f);
  data->SetJumpForce(4.0f);
  data->SetUnderRayDistance(0.2f);
  s.playerController->playerData = data;
  s.playerGameplay = &s.player->AddComponent<PlayerGameplay>();
  s.playerGameplay->_previousFloor = previousFloor;
  s.playerGameplay->_nextFloor = nextFloor;
  s.playerGameplay->_middleOfThecorridor = middle;
  s.playerGameplay->_middleOfThecorridor2 = middle2;
  s.playerGameplay->_footStepSound01 = s.footStep01;
  s.playerGameplay->_footStepSound02 = s.footStep02;
  s.playerGameplay->_endSound = s.endSound;

  // The camera's resting place and its animator controller take this same value, so the two agree.
  // With the player at y 1 the eye starts at y 1.7.
  const engine::Vector3 eye{0.0f, 0.7f, 0.0f};
  s.camera = &scene.CreateGameObject("Camera", &s.player->transform());
  s.camera->transform().SetLocalPosition(eye);
  s.camera->SetTag(engine::Camera::kMainCameraTag);
  s.camera->AddComponent<engine::Camera>();
  s.camera->AddComponent<engine::Animator>().SetController(CreateCameraAnimatorController(eye));
  auto& cameraAnimation = s.camera->AddComponent<OrvikCameraAnimation>();
  cameraAnimation.player = s.playerController;
  auto& cameraRotation = s.camera->AddComponent<OrvikCameraRotation>();
  cameraRotation.inputTuner = tuner;
  s.footstepSounds = &s.camera->AddComponent<FootstepSounds>();
  s.footstepSounds->_playerGameplay = s.playerGameplay;
  // The head bob's step event is the scene's once-per-step call of the step sound.
  cameraAnimation.OnStep.Subscribe(
      engine::Delegate<void()>::Bind(s.footstepSounds, &FootstepSounds::PlayFootstepSound));
  s.cameraAnimation = &cameraAnimation;

  auto& wiring = Make(scene, "ControllerWiring", {}).AddComponent<ControllerWiring>();
  wiring.tuner = tuner;
  wiring.player = s.playerController;

  // The anomaly manager, with a recorder in place of the switch table.
  engine::GameObject& managerObject = Make(scene, "AnomaliesManager", {});
  // Both branches set s.anomaliesManager, so the wiring below is the same for either kind. Only
  // the recorder branch sets s.switches, so a test that reads the recorded calls needs this option
  // on.
  if (options.anomalyRecorder) {
    s.switches = &managerObject.AddComponent<SwitchRecorder>();
    s.anomaliesManager = s.switches;
  } else {
    s.anomaliesManager = &managerObject.AddComponent<AnomaliesManager>();
  }

  // The run controller.
  engine::GameObject& gameManagerObject = Make(scene, "GameManager", {});
  auto& gm = gameManagerObject.AddComponent<GameManager>();
  gameManagerObject.AddComponent<AnomalyLogRecorder>();
  s.gameManager = &gm;
  // These settings must be in place before the first frame, which already builds the decision list
  // and applies a forced anomaly. With the default options the end label reads "Toilet 16", and a
  // right choice at toilet 15 opens the end instead of raising the counter.
  gm._endToiletId = options.endToiletId;
  gm._enableMarathonMode = options.enableMarathonMode;
  gm._forceMarathonMode = options.forceMarathonMode;
  gm.forceTriggerAnomaly = options.forceTriggerAnomaly;
  gm.forceAnomalyForThirdToilet = options.forceAnomalyForThirdToilet;
  gm._tutorialMessage = s.tutorialMessage;
  gm._missedAnomalyText = s.missedAnomaly;
  gm._tutorialScreen = s.tutorialScreen;
  gm._tutorialDesktop = s.tutorialDesktop;
  gm._tutorialMobile = s.tutorialMobile;
  gm.npc = s.npc;
  gm._toiletFlush = s.toiletFlush;
  gm._normalPee = s.normalPee;
  gm._infinitePee = infinitePee;
  gm._player = s.playerController;
  gm._playerGameplay = s.playerGameplay;
  gm._toiletDoor = s.toiletDoor;
  gm._npcTrigger = s.npcTrigger;
  // The counter is written to this board and to the room's board together. If either is unset,
  // each lap logs an error for it while the other still shows the lap.
  gm._textPanel = s.textPanel;
  gm._textPanelRoom = s.textPanelRoom;
  gm._textPanelTutorial = s.textPanelTutorial;
  gm._textPanelEnd = s.textPanelEnd;
  gm._anomaliesManager = s.anomaliesManager;
  gm._blackScreen = s.blackScreen;
  gm._failScreen = s.failScreen;
  gm._privateDoor = s.privateDoor;
  gm._failSound = s.failSound;
  gm._audioSource = &Sound(gameManagerObject, nullptr);
  gm._cameraRotation = cameraRotation;
  gm._endToilet = endToilet;
  gm._endCollider = s.endCollider;

  // Published only once everything is wired; until this line Current() still returns the previous
  // build.
  g_current = s;
}

}  // namespace run_flow_testing

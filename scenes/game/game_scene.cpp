/*
 * Puts the game scene together in one pass, from the room, the walker and the anomalies through
 * the screens and the player to the game manager, which is handed references to much of what came
 * before. The order is that of need, as later builders read what earlier ones left in local
 * structs. The scene holds the objects themselves, so those structs can go when the function ends.
 * At play time the camera animation's step event drives the player's footsteps.
 */
#include "scenes/game/game_scene.h"

#include <memory>

#include "controller/camera/camera_animator_controller.h"
#include "controller/input/player_input/player_input_tuner.h"
#include "controller/input/settings_input/settings_input_tuner.h"
#include "controller/move/core/player.h"
#include "controller/move/orvik_camera_rotation.h"
#include "controller/orvik_bootstrap.h"
#include "controller/orvik_camera_animation.h"
#include "controller/orvik_push_object.h"
#include "controller/settings/settings.h"
#include "controller/settings/settings_panel_builder.h"
#include "controller/settings/settings_texts.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/media/camera.h"
#include "engine/physics/character_controller.h"
#include "game/anomalies/infinite_pee.h"
#include "game/localization/localization.h"
#include "game/run_flow/anomaly_log.h"
#include "game/run_flow/footstep_sounds.h"
#include "game/run_flow/game_manager.h"
#include "game/run_flow/npc_trigger.h"
#include "game/run_flow/player_gameplay.h"
#include "game/run_flow/private_door.h"
#include "game/run_flow/run_results.h"
#include "game/shell/language_setup.h"
#include "game/shell/marathon_switch.h"
#include "game/shell/post_process_manager.h"
#include "game/shell/white_light.h"
#include "game/tools/script_jelly_sausage.h"
#include "scenes/game/anomaly_set.h"
#include "scenes/game/captions.h"
#include "scenes/game/cast.h"
#include "scenes/game/game_layout.h"
#include "scenes/game/mix.h"
#include "scenes/game/pause_screen.h"
#include "scenes/game/restroom.h"
#include "scenes/game/screens.h"
#include "scenes/kit/effects.h"
#include "scenes/kit/rotate_overlay.h"
#include "scenes/kit/sounds.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using L = GameLayout;

// The game's tuning: a comfortable walk, a brisk run, a small hop.
std::shared_ptr<PlayerData> TuningData() {
  // A new set on each call, shared with the controller through the pointer. The states are flags
  // joined into one value, so a further kind of move has to be added there as well as tuned.
  auto data = std::make_shared<PlayerData>();
  data->SetAvailablePlayerStates(PlayerStates::Move | PlayerStates::Run | PlayerStates::Jump);
  data->SetWalkSpeed(2.5f);
  data->SetRunSpeed(4.2f);
  data->SetGravity(15.0f);
  data->SetAirControl(false);
  data->SetJumpForce(4.5f);
  data->SetJumpSFX(kit::Sounds().jump);
  data->SetUnderRayDistance(0.15f);
  return data;
}

// Borrowed pointers into the scene, for the wiring that BuildGameScene does once the player
// exists.
struct Rig {
  GameObject* player = nullptr;
  Player* controller = nullptr;
  PlayerGameplay* gameplay = nullptr;
  OrvikCameraRotation* cameraRotation = nullptr;
  PlayerInputTuner* tuner = nullptr;
};

// Makes the player with the camera as a child, so that moving or turning the body carries the view
// along. The room's floors and corridor middles must be built already, since their references are
// copied here.
Rig BuildPlayer(engine::Scene& scene, const Restroom& restroom) {
  const kit::SoundBank& sounds = kit::Sounds();
  Rig rig;
  GameObject& player = scene.CreateGameObject("Player");
  player.SetTag("Player");
  player.transform().SetPosition(L::Spawn());
  player.transform().SetEulerAngles({0, L::kSpawnYaw, 0});
  auto& capsule = player.AddComponent<engine::CharacterController>();
  capsule.SetHeight(L::kCapsuleHeight);
  capsule.SetRadius(L::kCapsuleRadius);
  // The centre comes to 1.8 * 0.5 + 0.02 = 0.92, so the capsule's lower end is 2 cm above the
  // player's origin.
  capsule.SetCenter({0, L::kCapsuleHeight * 0.5f + 0.02f, 0});
  capsule.SetStepOffset(0.25f);
  capsule.SetSkinWidth(0.03f);
  auto& voice = player.AddComponent<engine::AudioSource>();
  voice.SetPlayOnAwake(false);
  rig.controller = &player.AddComponent<Player>();
  rig.controller->playerData = TuningData();
  rig.gameplay = &player.AddComponent<PlayerGameplay>();
  rig.gameplay->_previousFloor = restroom.previousFloor;
  rig.gameplay->_nextFloor = restroom.nextFloor;
  rig.gameplay->_middleOfThecorridor = restroom.middleOfTheCorridor;
  rig.gameplay->_middleOfThecorridor2 = restroom.middleOfTheCorridor2;
  rig.gameplay->_footStepSound01 = sounds.footstep01;
  rig.gameplay->_footStepSound02 = sounds.footstep02;
  rig.gameplay->_endSound = sounds.end;
  auto& footsteps = player.AddComponent<FootstepSounds>();
  footsteps._playerGameplay = rig.gameplay;
  player.AddComponent<OrvikPushObject>().forcePush = 1.5f;
  rig.tuner = &player.AddComponent<PlayerInputTuner>();

  // The camera's position and its animator controller both take this point, so that they agree on
  // where the eye is.
  const Vector3 eye{0, L::kEyeHeight, 0};
  GameObject& cameraObject = scene.CreateGameObject("Main Camera", &player.transform());
  cameraObject.SetTag(engine::Camera::kMainCameraTag);
  cameraObject.transform().SetLocalPosition(eye);
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.SetFieldOfView(70.0f);
  // The camera sits on the capsule's axis, 0.3 m from its side, so a near plane at 0.05 m does not
  // cut into a wall the player stands against.
  camera.SetNearClipPlane(0.05f);
  camera.SetFarClipPlane(60.0f);
  camera.SetBackgroundColor(engine::Color::Black());
  cameraObject.AddComponent<engine::AudioListener>();
  cameraObject.AddComponent<engine::Animator>().SetController(CreateCameraAnimatorController(eye));
  auto& animation = cameraObject.AddComponent<OrvikCameraAnimation>();
  animation.player = rig.controller;
  // Steps are heard on the camera animation's beat. The delegate is bound to the footsteps by
  // address; the camera is the player's child, so both live and go together.
  animation.OnStep.Subscribe(
      engine::Delegate<void()>::Bind(&footsteps, &FootstepSounds::PlayFootstepSound));
  rig.cameraRotation = &cameraObject.AddComponent<OrvikCameraRotation>();
  rig.cameraRotation->inputTuner = rig.tuner;
  rig.cameraRotation->rangeCameraRotation = {-80.0f, 80.0f};
  engine::PostProcessProfile profile;
  profile.bloomIntensity = 0.6f;
  profile.vignetteIntensity = 0.35f;
  auto& layer = cameraObject.AddComponent<engine::PostProcessLayer>();
  layer.SetProfile(profile);
  cameraObject.AddComponent<PostProcessManager>().postProcessLayer = layer;
  rig.player = &player;
  return rig;
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
  const kit::SoundBank& sounds = kit::Sounds();
  Restroom restroom = BuildRestroom(scene);
  // Added before BuildCast, which looks this component up on the hinge for the walker; added
  // later, it would not be found.
  auto& privateDoor = restroom.privateDoor.hinge->AddComponent<PrivateDoor>();
  Cast cast = BuildCast(scene, restroom);
  // The walker's volume names its walker, as the scene has it; the run flow reacts to its tag.
  restroom.npcTrigger->gameObject().AddComponent<NPCTrigger>().npc = cast.npc;
  const kit::SoftSausage& sausage = restroom.draughtSausage;
  auto& jelly = sausage.root->AddComponent<Script_JellySausage>();
  for (GameObject* bone : sausage.bones) jelly.Bones.emplace_back(*bone);
  jelly.SMRenderer = sausage.renderer;
  jelly.SausageBakedMesh = sausage.baked;

  GameObject& anomaliesObject = scene.CreateGameObject("Anomalies Manager");
  auto& anomalies = anomaliesObject.AddComponent<AnomaliesManager>();
  // After the cast, since some anomalies belong to the walker, and before the captions and the
  // mix, which read the references set here.
  BuildAnomalies(scene, restroom, cast, anomalies);

  BuildCaptions(scene, cast, anomalies);

  Screens screens = BuildScreens(scene);
  MobilePlayerInputHandler& touch = BuildTouchControls(scene);
  // The panel's pages speak the game's language.
  SettingsTexts::SetLookup([](std::string_view key, std::string_view english) {
    return Localization::KeyValue(key, english);
  });
  SettingsPanelOptions panelOptions;
  // "System" and every language of the table.
  panelOptions.languageItems = 1 + static_cast<int>(Localization::Languages().size());
  // Comes after SetLookup, so that the panel's texts can use the game's table from the start.
  SettingsPanel panel = BuildSettingsPanel(scene, panelOptions);
  panel.canvas->AddComponent<LanguageSetup>().dropdown = *panel.languageDropdown;
  BuildPauseScreen(scene, panel);
  kit::BuildRotateOverlay(scene);
  Rig rig = BuildPlayer(scene, restroom);
  rig.tuner->_mobilePlayerInputHandler = touch;
  // After BuildCaptions, so that a copy of the hidden creature gets its caption first and its
  // ducking second. It also needs the player, who carries the ducking.
  BuildMix(*rig.player, cast, anomalies);

  GameObject& controller = scene.CreateGameObject("Orvik Bootstrap");
  auto& bootstrap = controller.AddComponent<OrvikBootstrap>();
  bootstrap.inputConfigData.initialInputType = InputType::KeyboardMouse;
  bootstrap.inputConfigData.adaptationInput = true;
  bootstrap.playerInputTuner = rig.tuner;
  bootstrap.settingsInputTuner = panel.settingsInputTuner;
  bootstrap.player = rig.controller;
  bootstrap.settings = panel.settings;

  for (engine::Light* lamp : restroom.roomLamps) {
    // One dimmer for each lamp, on the lamp's own object, all with the same numbers and the same
    // player, so the lamps answer alike.
    auto& dimmer = lamp->gameObject().AddComponent<WhiteLight>();
    dimmer._playerGameplay = rig.gameplay;
    dimmer._maxIntensity = 3.0f;
    dimmer._zeroIntensityDistance = 1.0f;
    dimmer._fullIntensityDistance = 3.5f;
  }

  GameObject& tone = scene.CreateGameObject("Room Tone");
  // Play-on-awake is left at its default, unlike on the player's voice and the fail source, since
  // nothing here starts the hum.
  auto& hum = tone.AddComponent<engine::AudioSource>();
  hum.SetClip(sounds.roomTone);
  hum.SetLoop(true);
  // About -34 LUFS at the ear: heard under everything, never over the steps.
  hum.SetVolume(0.85f);

  GameObject& managerObject = scene.CreateGameObject("Game Manager");
  // The fail clip is not set on this source: the manager gets the clip and the source separately.
  auto& fail = managerObject.AddComponent<engine::AudioSource>();
  fail.SetPlayOnAwake(false);
  auto& game = managerObject.AddComponent<GameManager>();
  managerObject.AddComponent<AnomalyLogRecorder>();
  managerObject.AddComponent<RunResultsRecorder>();
  game._endToiletId = 16;
  // The title screen's switch: a normal run's ending leads on into the marathon.
  game._enableMarathonMode = MarathonSwitch::IsOn();
  // Just inside the south door, looking up the room.
  game._practiceSpot = {L::kEntranceDoorX, 0.0f, L::kRoomMin.y + 0.5f};
  // With x east and z north the spot is (-1.5, 0, 0.5), half a metre inside the south wall, and a
  // yaw of 0 faces north.
  game._practiceYaw = 0.0f;
  game._tutorialMessage = screens.message;
  game._missedAnomalyText = screens.missedAnomaly;
  game._tutorialScreen = screens.tutorialScreen;
  game._tutorialDesktop = screens.tutorialDesktop;
  game._tutorialMobile = screens.tutorialMobile;
  game.npc = cast.npc;
  game._toiletFlush = cast.toiletFlush;
  game._normalPee = cast.normalPee;
  // The manager holds the object, while the game needs the component on it. The reference is
  // followed without a test, so BuildAnomalies must have set it by now.
  game._infinitePee = anomalies._infinitePee->GetComponent<InfinitePee>();
  game._player = rig.controller;
  game._playerGameplay = rig.gameplay;
  // Index 0 is cubicle 1, where BuildCast puts the walker and the flush.
  game._toiletDoor = restroom.cubicles[0].door.hinge;
  game._npcTrigger = restroom.npcTrigger;
  game._textPanel = restroom.counter;
  game._textPanelRoom = restroom.roomCounter;
  game._textPanelTutorial = screens.tutorialText;
  game._textPanelEnd = restroom.endSign;
  game._anomaliesManager = anomalies;
  game._blackScreen = screens.blackScreen;
  game._failScreen = screens.failScreen;
  game._privateDoor = privateDoor;
  game._failSound = sounds.fail;
  game._audioSource = fail;
  game._cameraRotation = rig.cameraRotation;
  game._endToilet = restroom.endToilet;
  game._endCollider = restroom.endCollider;
}

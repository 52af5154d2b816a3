/*
 * Builds the controller test room in code: floor, walls and obstacles, two crates, the player with
 * its camera, a teleport, the touch controls and the input tuner. Parts are made in the order in
 * which they refer to each other, and plain pointers to them are returned in one struct, while the
 * objects themselves belong to the scene. Nothing is initialised during the build. That happens in
 * the wiring component's Awake, and only when the options ask for it.
 */
#include "tests/controller/support/controller_scene.h"

#include "controller/camera/camera_animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/media/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/rect_transform.h"

namespace controller_test {

using engine::GameObject;
using engine::Quaternion;
using engine::Scene;
using engine::Vector2;
using engine::Vector3;

// Each call makes a new object, so a test can change its values without affecting another's. The
// states are flags joined with |, and one left out is not available to the player.
std::shared_ptr<PlayerData> TestPlayerData() {
  auto data = std::make_shared<PlayerData>();
  data->SetWalkSpeed(2.5f);
  data->SetRunSpeed(4.5f);
  data->SetGravity(20.0f);
  data->SetJumpForce(6.0f);
  data->SetAvailablePlayerStates(PlayerStates::Move | PlayerStates::Run | PlayerStates::Jump);
  data->SetAirControl(true);
  return data;
}

// The tuner goes first because the player is initialised with it. With _wire false neither is
// touched, which leaves the wiring to something else in the scene and keeps it from happening
// twice.
void TestWiring::Awake() {
  if (!_wire) return;
  tuner->Initialize(currentInputType);
  player->Initialize(*tuner);
}

namespace {

// The centre is the middle of the box and the size its full extent, so a box standing on the floor
// needs a centre at half its height.
engine::BoxCollider& Box(Scene& scene, const std::string& name, Vector3 center, Vector3 size,
                         Quaternion rotation = Quaternion::Identity()) {
  GameObject& object = scene.CreateGameObject(name);
  object.transform().SetPositionAndRotation(center, rotation);
  auto& box = object.AddComponent<engine::BoxCollider>();
  box.SetSize(size);
  return box;
}

// A slab whose top face rises along +z at `degrees` from the floor line at z = footZ.
void Slope(Scene& scene, const std::string& name, float x, float footZ, float degrees) {
  constexpr float kLength = 12.0f;
  constexpr float kThickness = 0.4f;
  // Which sign tips the slab upwards depends on the engine's rotation convention. One is tried,
  // and if forward then points down the other is taken.
  Quaternion rotation = Quaternion::Euler(-degrees, 0.0f, 0.0f);
  if ((rotation * Vector3::Forward()).y < 0.0f) rotation = Quaternion::Euler(degrees, 0.0f, 0.0f);
  // The middle of the top face's lower edge, measured from the slab's centre: (0, 0.2, -6).
  const Vector3 topFootLocal{0.0f, kThickness * 0.5f, -kLength * 0.5f};
  // Subtracting the rotated edge puts that edge on the floor line whatever the angle. At 30
  // degrees it turns to about (0, -2.83, -5.30), so the centre lies 2.83 up and 5.30 beyond footZ,
  // and the player meets no lip at the foot.
  const Vector3 center = Vector3{x, 0.0f, footZ} - rotation * topFootLocal;
  Box(scene, name, center, {3.0f, kThickness, kLength}, rotation);
}

// With equal anchors the size is the rect's own. With anchors apart the rect stretches with its
// parent and the size is added to that, so zero fills the anchored part exactly.
engine::RectTransform& Rect(Scene& scene, const std::string& name, engine::Transform& parent,
                            Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                            Vector2 size) {
  GameObject& object = scene.CreateGameObject(name, &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetLayout(anchorMin, anchorMax, pivot, position, size);
  return rect;
}

engine::Image& Picture(engine::RectTransform& rect, engine::Color color) {
  auto& image = rect.gameObject().AddComponent<engine::Image>();
  image.SetColor(color);
  return image;
}

void BuildTouchControls(Scene& scene, ControllerScene& built,
                        const ControllerSceneOptions& options) {
  GameObject& root = scene.CreateGameObject("TouchControls");
  built.touchCanvas = &root.AddComponent<engine::Canvas>();
  // Laid out for 1280 x 720 and scaled with the screen, so a phone's controls stay thumb-sized.
  built.touchCanvas->SetReferenceResolution({1280, 720});
  built.touchCanvas->Rect();
  built.mobileInput = &root.AddComponent<MobilePlayerInputHandler>();
  engine::Transform& canvas = root.transform();
  // White with zero alpha: the stick and look areas get a picture that takes up their whole rect
  // but shows nothing.
  const engine::Color clear{1.0f, 1.0f, 1.0f, 0.0f};

  // The stick: a press anywhere in the bottom-left area brings the base under the finger.
  engine::RectTransform& area =
      Rect(scene, "JoystickArea", canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {420, 420});
  Picture(area, clear);
  engine::RectTransform& base = Rect(scene, "JoystickBase", area.transform(), {0.5f, 0.5f},
                                     {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
  engine::Image& baseImage = Picture(base, engine::Color::White());
  engine::RectTransform& knob = Rect(scene, "JoystickHandle", base.transform(), {0.5f, 0.5f},
                                     {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 80});
  engine::Image& knobImage = Picture(knob, engine::Color::White());
  built.joystick = &area.gameObject().AddComponent<Joystick>();
  built.joystick->joystick = baseImage;
  built.joystick->handle = knobImage;
  built.joystick->fadingJoystick = options.fadingJoystick;

  // The stick area is 420 high, so starting at 440 leaves a gap of 20 between them, and the top at
  // 620 stays within the 720 of the layout.
  engine::RectTransform& run =
      Rect(scene, "RunField", canvas, {0, 0}, {0, 0}, {0, 0}, {0, 440}, {420, 180});
  Picture(run, engine::Color{1.0f, 1.0f, 1.0f, 0.15f});
  run.gameObject().AddComponent<engine::Outline>().SetEffectColor({1.0f, 1.0f, 1.0f, 0.8f});
  built.runField = &run.gameObject().AddComponent<RunField>();

  // The right half of the canvas at full height, 640 by 720 in the reference layout.
  engine::RectTransform& look =
      Rect(scene, "LookField", canvas, {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Picture(look, clear);
  built.touchField = &look.gameObject().AddComponent<TouchField>();

  // Drawn after the look area, so it is on top of it.
  engine::RectTransform& jump =
      Rect(scene, "JumpButton", canvas, {1, 0}, {1, 0}, {1, 0}, {-60, 60}, {180, 180});
  // Pivot and anchor are both the bottom right corner, so the button covers x 1040 to 1220 and y
  // 60 to 240. That lies wholly inside the look area, which is why the order of creation matters.
  engine::Image& jumpImage = Picture(jump, engine::Color{1.0f, 1.0f, 1.0f, 0.5f});
  built.jumpButton = &jump.gameObject().AddComponent<engine::Button>();
  built.jumpButton->SetTargetGraphic(&jumpImage);

  built.mobileInput->_joystick = *built.joystick;
  built.mobileInput->_runField = *built.runField;
  built.mobileInput->_touchField = *built.touchField;
  built.mobileInput->_jumpButton = *built.jumpButton;
}

}  // namespace

ControllerScene BuildControllerScene(Scene& scene, const ControllerSceneOptions& options) {
  ControllerScene built;

  // One unit thick with its centre at -0.5, so the walking surface is at y = 0. The heights below
  // count from there.
  Box(scene, "Floor", {0, -0.5f, 0}, {80, 1, 80});
  // The extra 0.5 is half the wall's thickness, which puts the face towards the room exactly at
  // kWallZ.
  Box(scene, "WallNorth", {0, 2, Layout::kWallZ + 0.5f}, {80, 4, 1});
  Box(scene, "WallSouth", {0, 2, -30.5f}, {80, 4, 1});
  Box(scene, "WallEast", {32.5f, 2, 0}, {1, 4, 80});
  Box(scene, "WallWest", {-32.5f, 2, 0}, {1, 4, 80});
  Box(scene, "Step", {Layout::kStepLane.x, Layout::kStepHeight * 0.5f, 4.5f},
      {3, Layout::kStepHeight, 5});
  Box(scene, "Ledge", {Layout::kLedgeTop.x, Layout::kLedgeHeight * 0.5f, 0},
      {3, Layout::kLedgeHeight, 4});
  Box(scene, "LowLedge", {Layout::kLowLedgeTop.x, Layout::kLowLedgeHeight * 0.5f, 0},
      {3, Layout::kLowLedgeHeight, 4});
  // Raised by half its thickness of 0.5, so that the underside, which the player's head meets, is
  // at kCeilingHeight.
  Box(scene, "LowCeiling", {Layout::kUnderCeiling.x, Layout::kCeilingHeight + 0.25f, 0},
      {4, 0.5f, 6});
  Slope(scene, "Slope30", Layout::kSlope30Lane.x, Layout::kSlopeFootZ, 30.0f);
  Slope(scene, "Slope60", Layout::kSlope60Lane.x, Layout::kSlopeFootZ, 60.0f);

  // The two crates differ only in place and in the kinematic flag, so a different result when
  // pushed comes from the flag.
  auto crate = [&](const std::string& name, Vector3 center, bool kinematic) {
    engine::BoxCollider& box = Box(scene, name, center, {1, 1, 1});
    auto& body = box.gameObject().AddComponent<engine::Rigidbody>();
    body.SetMass(1.0f);
    body.SetIsKinematic(kinematic);
    return &body;
  };
  built.crate = crate("Crate", {24, 0.5f, 6}, false);
  built.kinematicCrate = crate("KinematicCrate", {28, 0.5f, 6}, true);

  // The player: capsule (2 tall, radius 0.5), standing where it comes to rest, the skin width
  // above the floor.
  GameObject& player = scene.CreateGameObject("Player");
  player.SetTag("Player");
  // The object's origin is the capsule's centre, not its feet, hence the lift by kFeetToCentre.
  player.transform().SetPosition(Layout::kOpenFloor + Vector3{0, Layout::kFeetToCentre, 0});
  built.playerObject = &player;
  built.capsule = &player.AddComponent<engine::CharacterController>();
  player.AddComponent<engine::AudioSource>();
  built.player = &player.AddComponent<Player>();
  built.player->playerData = options.playerData;
  built.push = &player.AddComponent<OrvikPushObject>();
  built.push->forcePush = 3.0f;

  // A child of the player, so it moves along, and its eye height is measured from the capsule's
  // centre and not from the floor.
  GameObject& camera = scene.CreateGameObject("Camera", &player.transform());
  camera.SetTag(engine::Camera::kMainCameraTag);
  const Vector3 eye{0, Layout::kEyeHeight, 0};
  camera.transform().SetLocalPosition(eye);
  built.cameraObject = &camera;
  camera.AddComponent<engine::Camera>();
  built.cameraAnimator = &camera.AddComponent<engine::Animator>();
  // The animator controller gets the same eye point as the camera's local position. Change the two
  // together, or the animated camera would no longer agree with where it was placed.
  built.cameraAnimator->SetController(CreateCameraAnimatorController(eye));
  built.cameraRotation = &camera.AddComponent<OrvikCameraRotation>();
  built.cameraAnimation = &camera.AddComponent<OrvikCameraAnimation>();
  built.cameraAnimation->player = *built.player;

  GameObject& pad = scene.CreateGameObject("TeleportPad");
  pad.transform().SetPosition({0, 1, -8});
  auto& padVolume = pad.AddComponent<engine::BoxCollider>();
  padVolume.SetSize({3, 2, 1});
  // A trigger, so the player walks into the volume and is not stopped by it. It reaches from the
  // floor to a height of 2.
  padVolume.SetIsTrigger(true);
  built.teleport = &pad.AddComponent<PlayerTeleport>();
  GameObject& target = scene.CreateGameObject("TeleportPoint");
  // Lifted like the player's start, so that the player arrives standing on the floor and not sunk
  // into it.
  target.transform().SetPosition({-24, Layout::kFeetToCentre, -20});
  built.teleportPoint = &target.transform();
  built.teleport->teleportPoint = target.transform();
  built.teleport->playerRotationAngle = 90.0f;

  // Comes before the tuner, which needs the mobile handler made here. The controls are built for
  // every input type, so a test can switch to touch later.
  BuildTouchControls(scene, built, options);

  GameObject& input = scene.CreateGameObject("PlayerInput");
  built.tuner = &input.AddComponent<PlayerInputTuner>();
  built.tuner->_mobilePlayerInputHandler = *built.mobileInput;
  built.cameraRotation->inputTuner = *built.tuner;

  GameObject& wiring = scene.CreateGameObject("ControllerWiring");
  // The references are filled in after the component is added, so this relies on Awake running
  // later, when the scene starts. Run inside AddComponent, it would find tuner and player unset.
  built.wiring = &wiring.AddComponent<TestWiring>(options.inputType, options.wireController);
  built.wiring->tuner = *built.tuner;
  built.wiring->player = *built.player;
  return built;
}

}  // namespace controller_test

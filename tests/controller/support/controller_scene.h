#pragma once

#include <memory>
#include <string>

#include "controller/control/joystick.h"
#include "controller/control/run_field.h"
#include "controller/control/touch_field.h"
#include "controller/example/player_teleport.h"
#include "controller/input/input_type.h"
#include "controller/input/player_input/mobile_player_input_handler.h"
#include "controller/input/player_input/player_input_tuner.h"
#include "controller/move/core/player.h"
#include "controller/move/orvik_camera_rotation.h"
#include "controller/move/player_data.h"
#include "controller/orvik_camera_animation.h"
#include "controller/orvik_push_object.h"
#include "controller/utils/reactive_property.h"
#include "engine/core/scene.h"
#include "engine/media/animator.h"
#include "engine/media/camera.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace controller_test {

// The room's geometry, floor top at y = 0. Every lane runs along +z from its start point (the
// player's feet), facing +z.
struct Layout {
  static constexpr float kStepHeight = 0.25f;
  static constexpr float kLedgeHeight = 6.0f;     // a drop long enough for the landing dip
  static constexpr float kLowLedgeHeight = 1.0f;  // a short drop: no landing dip
  static constexpr float kCeilingHeight = 2.3f;   // underside; the capsule is 2 tall
  static constexpr float kEyeHeight = 0.7f;       // camera above the capsule's centre
  // The capsule's centre above the floor at rest: half its height plus the skin width it keeps.
  static constexpr float kFeetToCentre = 1.08f;
  // Feet positions.
  static constexpr engine::Vector3 kOpenFloor{0.0f, 0.0f, 0.0f};
  static constexpr engine::Vector3 kStepLane{-6.0f, 0.0f, 0.0f};         // step edge at z = 2
  static constexpr engine::Vector3 kSlope30Lane{-12.0f, 0.0f, 0.0f};     // slope foot at z = 2
  static constexpr engine::Vector3 kSlope60Lane{-18.0f, 0.0f, 0.0f};     // slope foot at z = 2
  static constexpr engine::Vector3 kLedgeTop{6.0f, kLedgeHeight, 0.0f};  // edge at z = 2
  static constexpr engine::Vector3 kLowLedgeTop{12.0f, kLowLedgeHeight, 0.0f};  // edge at z = 2
  static constexpr engine::Vector3 kUnderCeiling{18.0f, 0.0f, 0.0f};
  static constexpr float kWallZ = 24.0f;  // the wall across every lane, facing -z
  static constexpr float kSlopeFootZ = 2.0f;
};

// The test room's PlayerData: walk 2.5, run 4.5, gravity 20, jump force 6, Move | Run | Jump,
// air control on.
std::shared_ptr<PlayerData> TestPlayerData();

struct ControllerSceneOptions {
  std::shared_ptr<const PlayerData> playerData = TestPlayerData();
  InputType inputType = InputType::KeyboardMouse;
  bool fadingJoystick = true;
  // Off for a scene whose own bootstrap wires the controller (a TestWiring then exists but does
  // nothing; `inputType` below stays owned by it).
  bool wireController = true;
};

// Stands in for the controller bootstrap in the test room: owns the observable input type and
// initialises the tuner and then the player, at creation.
class TestWiring : public engine::ScriptBehaviour {
 public:
  TestWiring(InputType type, bool wire) : currentInputType(type), _wire(wire) {}
  void Awake() override;

  engine::Ref<PlayerInputTuner> tuner;
  engine::Ref<Player> player;
  ReactiveProperty<InputType> currentInputType;

 private:
  bool _wire;
};

// What the builder made, for the tests to drive and inspect.
struct ControllerScene {
  engine::GameObject* playerObject = nullptr;
  Player* player = nullptr;
  engine::CharacterController* capsule = nullptr;
  OrvikPushObject* push = nullptr;
  engine::GameObject* cameraObject = nullptr;
  OrvikCameraRotation* cameraRotation = nullptr;
  OrvikCameraAnimation* cameraAnimation = nullptr;
  engine::Animator* cameraAnimator = nullptr;
  PlayerInputTuner* tuner = nullptr;
  TestWiring* wiring = nullptr;
  // The touch-controls canvas (its root carries the touch input handler).
  engine::Canvas* touchCanvas = nullptr;
  MobilePlayerInputHandler* mobileInput = nullptr;
  Joystick* joystick = nullptr;
  RunField* runField = nullptr;
  TouchField* touchField = nullptr;
  engine::Button* jumpButton = nullptr;
  PlayerTeleport* teleport = nullptr;
  engine::Transform* teleportPoint = nullptr;
  engine::Rigidbody* crate = nullptr;
  engine::Rigidbody* kinematicCrate = nullptr;
};

// Builds the controller test room into `scene` (call it from a scene builder): floor, walls, a
// 0.25 step, a high and a low ledge, slopes of 30 and 60 degrees, a low ceiling, two crates, a
// teleport pad, the player (capsule, audio source, camera with its animator) and the
// touch-controls canvas laid out for 1280 x 720 and scaled with the screen: stick bottom left,
// run field above it, look area on the right half, jump button bottom right.
ControllerScene BuildControllerScene(engine::Scene& scene,
                                     const ControllerSceneOptions& options = {});

}  // namespace controller_test

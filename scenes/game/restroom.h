#pragma once

#include <array>
#include <vector>

#include "engine/core/scene.h"
#include "engine/media/light.h"
#include "engine/media/renderer.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "scenes/kit/characters.h"
#include "scenes/kit/fixtures.h"
#include "scenes/kit/soft.h"

// The fixed part of the game scene: the restroom with its fixtures, the two corridors, the staff
// closet and the end area, the exit volumes and the reference points of the teleports. What the
// behaviours are wired to is returned.
struct Restroom {
  engine::GameObject* root = nullptr;
  engine::GameObject* previousFloor = nullptr;
  engine::GameObject* nextFloor = nullptr;
  engine::GameObject* middleOfTheCorridor = nullptr;
  engine::GameObject* middleOfTheCorridor2 = nullptr;
  engine::BoxCollider* previousTrigger = nullptr;
  engine::BoxCollider* nextTrigger = nullptr;
  engine::BoxCollider* npcTrigger = nullptr;
  engine::BoxCollider* endTrigger = nullptr;
  engine::BoxCollider* endCollider = nullptr;
  engine::GameObject* endToilet = nullptr;

  std::array<kit::Cubicle, 3> cubicles;
  std::array<engine::GameObject*, 3> urinals{};
  std::array<engine::GameObject*, 2> sinks{};
  engine::GameObject* mirror = nullptr;
  engine::GameObject* soapDispenser = nullptr;
  std::array<engine::GameObject*, 2> handDryers{};
  kit::Door privateDoor;
  engine::GameObject* lightSwitch = nullptr;
  std::array<engine::MeshRenderer*, 3> ads{};
  std::array<engine::MaterialPtr, 3> adMaterials{};
  // The lap's two boards, showing the same "Toilet N": the counter on E's last leg, and a smaller
  // one above the far exit inside the room, readable from its middle.
  engine::TextLabel* counter = nullptr;
  engine::TextLabel* roomCounter = nullptr;
  engine::TextLabel* endSign = nullptr;
  engine::TextLabel* bigMessage = nullptr;
  std::vector<engine::Light*> roomLamps;
  std::vector<engine::Light*> corridorLamps;
  // The walking character's path: out of cubicle 1, through the staff door, into the closet.
  std::vector<engine::Transform*> waypoints;
  // The room's one soft thing: a draught-excluder sausage pushed aside from the staff door, along
  // the south wall.
  kit::SoftSausage draughtSausage;
};

Restroom BuildRestroom(engine::Scene& scene);

#include "scenes/game/restroom.h"

#include <string>

#include "scenes/game/game_layout.h"
#include "scenes/kit/corridor.h"
#include "scenes/kit/room.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using L = GameLayout;

constexpr float kCubicleWidth = 1.5f;
constexpr float kCubicleDepth = 1.5f;
constexpr float kCubicleZ[] = {3.4f, 4.9f, 6.4f};
constexpr float kUrinalZ[] = {3.0f, 4.0f, 5.0f};
constexpr float kSinkX[] = {-3.2f, -2.0f};
constexpr float kStaffDoorX = 2.6f;
constexpr float kStaffDoorWidth = 0.9f;
// The room's lap board, centred on the far exit's lintel (2.3 m up to the 2.8 m ceiling).
constexpr float kRoomCounterY = 2.55f;
constexpr Vector2 kRoomCounterSize{1.1f, 0.34f};
constexpr float kRoomCounterFont = 40.0f;

// The three advertisements as the normal room shows them.
engine::MaterialPtr AdPrint(int index) {
  using engine::PosterShape;
  // Indexes 0 and 1 have prints of their own and any other index gets the third. The line breaks
  // at the start of each text leave blank lines above the words, which keeps them lower on the
  // poster than the first line would be.
  switch (index) {
    case 0:
      return kit::Print(kit::PosterPrint(
          {0.98f, 0.85f, 0.25f, 1}, {0.15f, 0.1f, 0.05f, 1}, "\n\n\n\nSUNNY\nCOLA",
          {{PosterShape::Kind::kEllipse, {0.25f, 0.5f}, {0.75f, 0.9f}, {0.95f, 0.45f, 0.1f, 1}},
           {PosterShape::Kind::kRectangle,
            {0.42f, 0.52f},
            {0.58f, 0.72f},
            {0.8f, 0.1f, 0.1f, 1}}}));
    case 1:
      return kit::Print(kit::PosterPrint(
          {0.2f, 0.45f, 0.75f, 1}, {1, 1, 1, 1}, "\n\n\n\nAQUA\nFRESH SOAP",
          {{PosterShape::Kind::kRectangle, {0.3f, 0.45f}, {0.7f, 0.9f}, {0.9f, 0.95f, 1.0f, 1}},
           {PosterShape::Kind::kEllipse, {0.35f, 0.78f}, {0.65f, 0.95f}, {0.5f, 0.8f, 1.0f, 1}}}));
    default:
      return kit::Print(kit::PosterPrint(
          {0.12f, 0.12f, 0.14f, 1}, {0.95f, 0.95f, 0.95f, 1}, "\n\n\n\nNIGHT\nRUN 10K",
          {{PosterShape::Kind::kEllipse, {0.2f, 0.5f}, {0.8f, 0.92f}, {0.9f, 0.9f, 0.95f, 1}},
           {PosterShape::Kind::kRectangle, {0.1f, 0.42f}, {0.9f, 0.46f}, {0.2f, 0.8f, 0.4f, 1}}}));
  }
}

// Builds both corridors with the markers and volumes that lie in them. They share one shape and
// one set of surfaces, because a teleport between them goes unnoticed only while they look alike;
// a change to one has to be made to the other.
void BuildCorridors(engine::Scene& scene, Restroom& r, const kit::Surfaces& surfaces) {
  engine::Transform* root = &r.root->transform();
  const kit::SCorridorShape& shape = L::kCorridor;
  kit::SCorridor entrance =
      kit::BuildSCorridor(scene, "Entrance Corridor", root, L::kEntranceOrigin, shape, surfaces);
  kit::SCorridor exit =
      kit::BuildSCorridor(scene, "Exit Corridor", root, L::kExitOrigin, shape, surfaces);
  // The entrance's lamps come first in the list, then the exit's.
  for (auto* lamp : entrance.lamps) r.corridorLamps.push_back(lamp);
  for (auto* lamp : exit.lamps) r.corridorLamps.push_back(lamp);
  // E's outer end leads nowhere; the exit volume keeps the player from ever reaching it.
  const float w = shape.width * 0.5f;
  // The wall closes the outer end at z = 0 of E's own frame, from -w to w. The point {0, 1} lies
  // inside the corridor and tells which side of the wall is the inner one.
  kit::Wall(scene, "Entrance Corridor End", &entrance.root->transform(), {-w, 0.0f}, {w, 0.0f},
            shape.height, {0.0f, 1.0f}, surfaces);

  auto point = [&](const char* name, Vector3 position) {
    return &kit::Group(scene, name, root, position);
  };
  // Four markers stand on two spots: the first and third on the middle of E, the second and fourth
  // on the middle of X. They are separate objects because PlayerGameplay has a field for each.
  r.previousFloor = point("Previous Floor", L::EntranceMiddle());
  r.nextFloor = point("Next Floor", L::ExitMiddle());
  r.middleOfTheCorridor = point("Middle Of The Corridor", L::EntranceMiddle());
  r.middleOfTheCorridor2 = point("Middle Of The Corridor 2", L::ExitMiddle());

  // The slab is 0.1 thick along the run and as wide and high as the corridor, so the player cannot
  // pass beside or over it.
  const Vector3 slab{L::kTriggerThickness, shape.height, shape.width};
  // At 1.8 this volume lies 0.8 before the middle of E's run at 2.6, while the one in X lies
  // exactly on the middle.
  engine::GameObject& previous =
      kit::Group(scene, "Previous Trigger", root, L::InEntrance(shape.OnRun(L::kPreviousTriggerX)));
  // The box is centred at half its height, so that it stands on the floor and reaches the ceiling.
  r.previousTrigger =
      &kit::AddTrigger(previous, slab, {0, shape.height * 0.5f, 0}, "PreviousTrigger");
  engine::GameObject& next =
      kit::Group(scene, "Next Trigger", root, L::InExit(shape.OnRun(L::kNextTriggerX)));
  r.nextTrigger = &kit::AddTrigger(next, slab, {0, shape.height * 0.5f, 0}, "NextTrigger");

  // The toilet counter, on the inner wall of E's last leg: read on the way to the restroom,
  // out of sight from the middle run.
  const float innerWallX = shape.run - w;
  r.counter = &kit::BuildSign(scene, "Toilet Counter", &entrance.root->transform(),
                              {innerWallX, 1.75f, shape.leg * 1.6f}, {0, 270, 0}, {1.4f, 0.42f},
                              "Toilet 0", 44, {0.1f, 0.12f, 0.16f, 1}, {0.95f, 0.85f, 0.3f, 1});
}

// Builds the small room beyond X's inner end. Its group stands at that end, so the coordinates
// here start from the middle of the opening, with z running into the room.
void BuildEndArea(engine::Scene& scene, Restroom& r, const kit::Surfaces& surfaces) {
  const Vector3 entry = L::EndAreaEntry();
  r.endToilet = &kit::Group(scene, "End Toilet", &r.root->transform(), entry);
  engine::Transform* t = &r.endToilet->transform();
  const float h = L::kCeiling;
  const float w = L::kCorridor.width * 0.5f;
  constexpr float kHalfWidth = 1.4f;
  constexpr float kDepth = 3.4f;
  // The tint is changed on a copy, so the corridors and the restroom keep their own tiles.
  kit::Surfaces end = surfaces;
  end.wallTile = {0.8f, 0.92f, 0.82f, 1};
  kit::FloorAndCeiling(scene, "End Area", t, {-kHalfWidth, 0}, {kHalfWidth, kDepth}, h, end);
  // The south side is built in two pieces, from -1.4 to -0.8 and from 0.8 to 1.4, which leaves an
  // opening as wide as the corridor's 1.6.
  kit::Wall(scene, "End Area South West", t, {-kHalfWidth, 0}, {-w, 0}, h, {0, 1}, end);
  kit::Wall(scene, "End Area South East", t, {w, 0}, {kHalfWidth, 0}, h, {0, 1}, end);
  kit::Wall(scene, "End Area West", t, {-kHalfWidth, 0}, {-kHalfWidth, kDepth}, h, {0, 1}, end);
  kit::Wall(scene, "End Area East", t, {kHalfWidth, 0}, {kHalfWidth, kDepth}, h, {0, 1}, end);
  kit::Wall(scene, "End Area North", t, {-kHalfWidth, kDepth}, {kHalfWidth, kDepth}, h, {0, 1},
            end);
  kit::BuildToilet(scene, "End Toilet Bowl", t, {0, 0, kDepth}, {});
  r.endSign = &kit::BuildSign(scene, "End Sign", t, {0, 1.9f, kDepth}, {}, {1.4f, 0.42f},
                              "Toilet 16", 44, {0.1f, 0.35f, 0.15f, 1}, {1, 1, 1, 1});
  kit::BuildSign(scene, "Exit Sign", t, {0, 2.5f, kDepth}, {}, {0.8f, 0.25f}, "EXIT", 40,
                 {0.05f, 0.5f, 0.15f, 1}, {0.85f, 1, 0.85f, 1});
  kit::BuildCeilingLamp(scene, "End Lamp", t, {0, h - 0.04f, 2.5f}, 2.0f, 3.0f);
  // The volume spans the room's full width of 2.8 and, around z = 2.2, runs from 1.9 to 2.5. The
  // player therefore meets it before reaching the toilet at 3.4.
  engine::GameObject& trigger = kit::Group(scene, "End Trigger", t, L::kEndTriggerOffset);
  r.endTrigger =
      &kit::AddTrigger(trigger, {2.0f * kHalfWidth, h, 0.6f}, {0, h * 0.5f, 0}, "EndTrigger");
  // Shuts the way in until the last toilet is passed.
  engine::GameObject& barrier =
      kit::Group(scene, "End Collider", &r.root->transform(), entry - Vector3{0, 0, 0.1f});
  // This is a solid collider, not a trigger. It hangs under the root and not under the end toilet,
  // so switching one of the two objects on or off leaves the other as it is.
  r.endCollider = &barrier.AddComponent<engine::BoxCollider>();
  r.endCollider->SetSize({L::kCorridor.width, h, 0.1f});
  r.endCollider->SetCenter({0, h * 0.5f, 0});
}

void BuildShell(engine::Scene& scene, Restroom& r, const kit::Surfaces& corridors) {
  engine::Transform* root = &r.root->transform();
  // Five lamps over one floor: cut into bays, each piece is lit by the lamps above it.
  kit::Surfaces surfaces = corridors;
  surfaces.bay = 4.0f;
  const Vector2 min = L::kRoomMin, max = L::kRoomMax;
  const float h = L::kCeiling;
  kit::FloorAndCeiling(scene, "Restroom", root, min, max, h, surfaces);
  const Vector2 inside{0.0f, 5.0f};
  const float split = 0.6f;  // where the south wall's two pieces meet
  kit::WallWithDoorway(scene, "South Wall West", root, {min.x, min.y}, {split, min.y}, h, inside,
                       L::kEntranceDoorX - min.x, L::kDoorWidth, L::kDoorHeight, surfaces);
  kit::WallWithDoorway(scene, "South Wall East", root, {split, min.y}, {max.x, min.y}, h, inside,
                       kStaffDoorX - split, kStaffDoorWidth, 2.05f, surfaces);
  kit::WallWithDoorway(scene, "North Wall", root, {min.x, max.y}, {max.x, max.y}, h, inside,
                       L::kExitDoorX - min.x, L::kDoorWidth, L::kDoorHeight, surfaces);
  kit::Wall(scene, "West Wall", root, {min.x, min.y}, {min.x, max.y}, h, inside, surfaces);
  kit::Wall(scene, "East Wall", root, {max.x, min.y}, {max.x, max.y}, h, inside, surfaces);
  // The staff closet behind the staff door, where the walking character ends up.
  kit::Surfaces closet = corridors;
  closet.wallTile = {0.6f, 0.6f, 0.58f, 1};
  const float cx0 = kStaffDoorX - 0.7f, cx1 = kStaffDoorX + 0.7f, cz = -1.5f;
  kit::FloorAndCeiling(scene, "Staff Closet", root, {cx0, cz}, {cx1, min.y}, h, closet);
  kit::Wall(scene, "Staff Closet West", root, {cx0, cz}, {cx0, min.y}, h, {kStaffDoorX, -1},
            closet);
  kit::Wall(scene, "Staff Closet East", root, {cx1, cz}, {cx1, min.y}, h, {kStaffDoorX, -1},
            closet);
  kit::Wall(scene, "Staff Closet Back", root, {cx0, cz}, {cx1, cz}, h, {kStaffDoorX, -1}, closet);
  // Its door opens into the closet (towards -z), away from whoever walks through from the room.
  r.privateDoor = kit::BuildDoor(
      scene, "Private Door", root,
      {kStaffDoorX - kStaffDoorWidth * 0.5f, 0, min.y - kit::kWallThickness * 0.5f}, {0, 180, 0},
      kStaffDoorWidth, 1.9f, kit::Paint({0.55f, 0.35f, 0.2f, 1}, 0.3f), true);
  kit::BuildSign(scene, "Staff Only", root, {kStaffDoorX, 2.2f, min.y}, {0, 180, 0}, {0.9f, 0.18f},
                 "STAFF ONLY", 26, {0.7f, 0.1f, 0.1f, 1}, {1, 1, 1, 1});
  // Their reach ends short of what can be seen of the corridors' legs from the middle runs, so
  // the restroom's light never tells the entrance from the far exit.
  const Vector3 lamps[] = {{-2.0f, h - 0.04f, 3.0f},
                           {2.0f, h - 0.04f, 3.0f},
                           {0.0f, h - 0.04f, 5.0f},
                           {-2.0f, h - 0.04f, 7.0f},
                           {2.0f, h - 0.04f, 7.0f}};
  int n = 0;
  for (Vector3 p : lamps) {
    r.roomLamps.push_back(
        &kit::BuildCeilingLamp(scene, "Ceiling Lamp " + std::to_string(++n), root, p, 3.0f, 4.2f));
  }
}

void BuildFixtures(engine::Scene& scene, Restroom& r) {
  engine::Transform* root = &r.root->transform();
  const Vector2 min = L::kRoomMin, max = L::kRoomMax;
  for (int i = 0; i < 3; ++i) {
    // Cubicle 2 stands open: its door is fixed ajar.
    r.cubicles[static_cast<std::size_t>(i)] = kit::BuildCubicle(
        scene, "Cubicle " + std::to_string(i + 1), root, {min.x + kCubicleDepth, 0, kCubicleZ[i]},
        {0, 270, 0}, kCubicleWidth, kCubicleDepth, i != 1);
  }
  r.cubicles[1].door.hinge->transform().SetLocalEulerAngles({0, 110, 0});
  for (int i = 0; i < 3; ++i) {
    r.urinals[static_cast<std::size_t>(i)] = &kit::BuildUrinal(
        scene, "Urinal " + std::to_string(i + 1), root, {max.x, 0, kUrinalZ[i]}, {0, 90, 0});
  }
  for (int i = 0; i < 2; ++i) {
    r.sinks[static_cast<std::size_t>(i)] =
        &kit::BuildSink(scene, "Sink " + std::to_string(i + 1), root, {kSinkX[i], 0, max.y}, {});
  }
  const float mirrorX = (kSinkX[0] + kSinkX[1]) * 0.5f;
  r.mirror = &kit::BuildMirror(scene, "Mirror", root, {mirrorX, 1.6f, max.y}, {}, {2.1f, 0.85f});
  r.soapDispenser = &kit::BuildSoapDispenser(scene, "Soap Dispenser", root, {mirrorX, 1.05f, max.y},
                                             {}, {0.9f, 0.95f, 1.0f, 0.8f});
  r.handDryers[0] = &kit::BuildHandDryer(scene, "Hand Dryer 1", root, {-0.7f, 1.3f, max.y}, {});
  r.handDryers[1] =
      &kit::BuildHandDryer(scene, "Hand Dryer 2", root, {max.x, 1.3f, 8.6f}, {0, 90, 0});
  r.bigMessage = &kit::BuildSign(scene, "Big Message", root, {mirrorX, 2.35f, max.y}, {},
                                 {2.6f, 0.5f}, "Please keep this restroom clean.", 28,
                                 {0.12f, 0.14f, 0.2f, 1}, {1.0f, 1.0f, 1.0f, 1});
  // The lap's number inside the room, above the far exit, read on the way to it: a smaller board
  // of the counter's make on the lintel's room side, out of sight from the exit corridor.
  r.roomCounter = &kit::BuildSign(
      scene, "Room Counter", root, {L::kExitDoorX, kRoomCounterY, max.y}, {}, kRoomCounterSize,
      "Toilet 0", kRoomCounterFont, {0.1f, 0.12f, 0.16f, 1}, {0.95f, 0.85f, 0.3f, 1});
  r.lightSwitch =
      &kit::Block(scene, "Light Switch", root, {0.09f, 0.13f, 0.02f},
                  kit::Paint({0.95f, 0.95f, 0.92f, 1}, 0.4f), {-2.7f, 1.25f, min.y + 0.01f});
  const struct {
    Vector3 position, euler;
  } adSpots[] = {{{max.x, 1.6f, 6.8f}, {0, 90, 0}},
                 {{min.x, 1.6f, 8.6f}, {0, 270, 0}},
                 {{3.1f, 1.6f, max.y}, {0, 0, 0}}};
  for (int i = 0; i < 3; ++i) {
    const auto index = static_cast<std::size_t>(i);
    r.adMaterials[index] = AdPrint(i);
    r.ads[index] =
        &kit::BuildPoster(scene, "Ad 0" + std::to_string(i + 1), root, adSpots[i].position,
                          adSpots[i].euler, {0.7f, 0.9f}, r.adMaterials[index]);
  }
  // Clear of the staff door's swing, the walker's path and the south door's way in.
  r.draughtSausage =
      kit::BuildSoftSausage(scene, "Draught Sausage", root, {0.55f, 0, min.y + 0.1f}, 0, 0.95f,
                            0.07f, 4, kit::Paint({0.52f, 0.2f, 0.16f, 1}, 0.1f));
  // The walking character's volume, just inside the south door.
  engine::GameObject& npcTrigger =
      kit::Group(scene, "NPC Walker Trigger", root, {L::kEntranceDoorX, 0, 0.9f});
  r.npcTrigger = &kit::AddTrigger(npcTrigger, {3.0f, L::kCeiling, 0.5f}, {0, L::kCeiling * 0.5f, 0},
                                  "NPCWalkerTrigger");
  const struct {
    const char* name;
    Vector3 position;
    const char* tag;
  } path[] = {{"Waypoint Out Of Cubicle", {-1.8f, 0, kCubicleZ[0]}, nullptr},
              {"Waypoint Before Staff Door", {kStaffDoorX, 0, 1.4f}, nullptr},
              {"Waypoint Staff Door", {kStaffDoorX, 0, -0.1f}, "PrivateDoorTrigger"},
              {"Waypoint Staff Closet", {kStaffDoorX, 0, -0.9f}, nullptr}};
  for (const auto& step : path) {
    engine::GameObject& waypoint = kit::Group(scene, step.name, root, step.position);
    if (step.tag) waypoint.SetTag(step.tag);
    r.waypoints.push_back(&waypoint.transform());
  }
}

// What makes the room look used, the same in every lap: darker floor towards the corners, grime
// where feet and water go (grey, never the yellow of a puddle, and none under the urinals), a
// floor drain, a paper towel dispenser by the sinks. Nothing here moves or changes.
void BuildWear(engine::Scene& scene, Restroom& r) {
  engine::Transform* root = &r.root->transform();
  const Vector2 min = L::kRoomMin, max = L::kRoomMax;
  const struct {
    Vector2 at, size;
    float strength;
  } grime[] = {
      // The corners, where the mop does not reach and the lamps light least.
      {{min.x + 0.3f, min.y + 0.3f}, {2.2f, 2.2f}, 0.22f},
      {{max.x - 0.3f, min.y + 0.3f}, {2.2f, 2.2f}, 0.22f},
      {{min.x + 0.3f, max.y - 0.3f}, {2.0f, 2.0f}, 0.18f},
      {{max.x - 0.3f, max.y - 0.3f}, {2.2f, 2.2f}, 0.22f},
      // Drips in front of the sinks, and the worn path from door to door.
      {{kSinkX[0] + 0.15f, max.y - 0.75f}, {0.55f, 0.35f}, 0.16f},
      {{kSinkX[1] - 0.1f, max.y - 0.8f}, {0.4f, 0.3f}, 0.13f},
      {{-0.6f, 3.2f}, {0.7f, 0.45f}, 0.08f},
      {{1.0f, 8.2f}, {0.5f, 0.6f}, 0.08f},
      // The drain's ring of old water.
      {{0.3f, 5.6f}, {0.65f, 0.6f}, 0.18f},
  };
  int n = 0;
  for (const auto& g : grime) {
    engine::GameObject& patch =
        kit::Group(scene, "Floor Wear " + std::to_string(++n), root, {g.at.x, 0.0f, g.at.y});
    kit::StandOnFloor(patch, g.strength, g.size);
  }
  // A steel grate over the drain: square slots in a plate, flush with the floor.
  kit::Block(scene, "Floor Drain", root, {0.24f, 0.006f, 0.24f},
             kit::Tiles({0.58f, 0.6f, 0.62f, 1}, {0.08f, 0.08f, 0.09f, 1}, {0.24f, 0.24f}, 0.06f),
             {0.3f, 0.003f, 5.6f});
  // The paper towel dispenser between the mirror and the hand dryer, a towel showing below it.
  engine::GameObject& dispenser =
      kit::Group(scene, "Paper Towel Dispenser", root, {-1.18f, 1.4f, max.y});
  kit::Block(scene, "Paper Towel Dispenser Case", &dispenser.transform(), {0.3f, 0.36f, 0.12f},
             kit::Paint({0.9f, 0.9f, 0.88f, 1}, 0.5f), {0.0f, 0.0f, -0.06f});
  kit::Block(scene, "Paper Towel Dispenser Window", &dispenser.transform(), {0.18f, 0.05f, 0.005f},
             kit::Paint({0.3f, 0.32f, 0.36f, 1}, 0.8f), {0.0f, 0.08f, -0.122f});
  kit::Block(scene, "Paper Towel", &dispenser.transform(), {0.2f, 0.07f, 0.004f},
             kit::Paint({0.93f, 0.92f, 0.86f, 1}, 0.05f), {0.0f, -0.2f, -0.1f});
}

}  // namespace

Restroom BuildRestroom(engine::Scene& scene) {
  Restroom r;
  r.root = &scene.CreateGameObject("Restroom");
  kit::TiledRoomAmbient(scene, &r.root->transform());
  const kit::Surfaces surfaces;
  BuildShell(scene, r, surfaces);
  BuildCorridors(scene, r, surfaces);
  BuildEndArea(scene, r, surfaces);
  BuildFixtures(scene, r);
  BuildWear(scene, r);
  return r;
}

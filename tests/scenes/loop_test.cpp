// The loop is invisible: the two corridors are copies of each other and each is point-symmetric
// about its middle, and no shift or half-turn puts the player inside a trigger volume or a wall.
#include <cmath>
#include <vector>

#include "engine/media/light.h"
#include "engine/media/renderer.h"
#include "engine/physics/collider.h"
#include "game/run_flow/player_gameplay.h"
#include "tests/scenes/game_fixture.h"

namespace scenes_testing {
namespace {

using engine::Bounds;
using engine::Vector3;
using L = GameLayout;

constexpr float kEpsilon = 1e-3f;

struct Piece {
  std::string name;
  Bounds bounds;
  engine::Color color;
  engine::Vector2 tiling;
};

bool Under(const engine::Transform& t, const engine::Transform& root) {
  return t.IsChildOf(root);
}

// The drawn pieces under `root`, less those named in `except` (and their children).
std::vector<Piece> Pieces(const engine::Transform& root, const std::vector<std::string>& except) {
  std::vector<Piece> pieces;
  for (engine::MeshRenderer* r :
       engine::SceneManager::GetActiveScene().FindObjectsByType<engine::MeshRenderer>()) {
    if (!Under(r->transform(), root)) continue;
    bool excluded = false;
    for (const std::string& name : except) {
      // Climbs from the renderer through its ancestors, so a piece is dropped even when only a
      // distant parent bears an excluded name.
      for (const engine::Transform* t = &r->transform(); t; t = t->Parent()) {
        excluded = excluded || t->gameObject().Name() == name;
      }
    }
    if (excluded) continue;
    const auto& m = *r->SharedMaterial();
    pieces.push_back({r->gameObject().Name(), r->WorldBounds(), m.Color(), m.Tiling()});
  }
  return pieces;
}

// Compares `a` with `b` as if `b` had been moved to `centre`. Names are left out because a
// half-turn may lay one wall onto another. Extents need no turning: half a turn about the vertical
// leaves an axis-aligned box's size along x and z unchanged.
bool Same(const Piece& a, const Piece& b, Vector3 centre) {
  return Vector3::ApproxEqual(a.bounds.center, centre, kEpsilon) &&
         Vector3::ApproxEqual(a.bounds.extents, b.bounds.extents, kEpsilon) && a.color == b.color &&
         std::fabs(a.tiling.x - b.tiling.x) < kEpsilon &&
         std::fabs(a.tiling.y - b.tiling.y) < kEpsilon;
}

// A match isn't used up, so one piece may answer for several; surplus pieces show up only where
// the caller also compares the list sizes.
bool HasMatch(const std::vector<Piece>& pieces, const Piece& piece, Vector3 centre) {
  for (const Piece& other : pieces) {
    if (Same(other, piece, centre)) return true;
  }
  return false;
}

// Turns `p` by 180° about the vertical line through `m`, keeping its height. With p = (1, 0, 2)
// and m = (4, 0, 5) the result is (7, 0, 8), and turning that again gives p back.
Vector3 HalfTurn(Vector3 p, Vector3 m) {
  return {2 * m.x - p.x, p.y, 2 * m.z - p.z};
}

// The comparisons are strict, so boxes that merely share a face don't overlap and a capsule flush
// against a wall passes.
bool Overlap(const Bounds& a, const Bounds& b) {
  const Vector3 amin = a.Min(), amax = a.Max(), bmin = b.Min(), bmax = b.Max();
  return amin.x < bmax.x && bmin.x < amax.x && amin.y < bmax.y && bmin.y < amax.y &&
         amin.z < bmax.z && bmin.z < amax.z;
}

// The player's capsule standing at `p` (its feet), as a box.
Bounds Capsule(Vector3 p) {
  const float r = L::kCapsuleRadius;
  // The box starts 5 cm above the feet, so the ground stood on is no hit. Its square corners reach
  // further than the round capsule, which makes the check the stricter one.
  return Bounds::FromMinMax({p.x - r, p.y + 0.05f, p.z - r},
                            {p.x + r, p.y + L::kCapsuleHeight, p.z + r});
}

}  // namespace

class LoopTest : public GameTest {
 protected:
  void SetUp() override { LoadGame(); }
  const engine::Transform& Corridor(const char* name) const {
    return engine::SceneManager::GetActiveScene().Find(name)->transform();
  }
};

TEST_F(LoopTest, TheExitCorridorIsTheEntranceCorridorMovedByTheOffset) {
  // The two named objects have no counterpart in the exit corridor. They are left out here so that
  // the sizes can be compared, while nothing is left out of the exit's list and an extra piece
  // there breaks the equality.
  const std::vector<Piece> entrance =
      Pieces(Corridor("Entrance Corridor"), {"Toilet Counter", "Entrance Corridor End"});
  const std::vector<Piece> exit = Pieces(Corridor("Exit Corridor"), {});
  ASSERT_GE(entrance.size(), 12u);  // six walls, three floors and ceilings, three lamps
  EXPECT_EQ(entrance.size(), exit.size());
  for (const Piece& piece : entrance) {
    EXPECT_TRUE(HasMatch(exit, piece, piece.bounds.center + L::kCorridorOffset)) << piece.name;
  }
  const auto lights = engine::SceneManager::GetActiveScene().FindObjectsByType<engine::Light>();
  int copies = 0;
  for (const engine::Light* a : lights) {
    if (!Under(a->transform(), Corridor("Entrance Corridor"))) continue;
    for (const engine::Light* b : lights) {
      // Adds 1 for each light that stands at the shifted place with equal intensity and range.
      // Three lamps with one copy each give 3; a missing copy lowers the sum and a doubled one
      // raises it.
      copies += Vector3::ApproxEqual(b->transform().Position(),
                                     a->transform().Position() + L::kCorridorOffset, kEpsilon) &&
                b->Intensity() == a->Intensity() && b->Range() == a->Range();
    }
  }
  EXPECT_EQ(copies, 3);
}

TEST_F(LoopTest, EachCorridorLooksTheSameAfterAHalfTurnAboutItsMiddle) {
  for (const auto& [name, middle] : {std::pair{"Entrance Corridor", L::EntranceMiddle()},
                                     std::pair{"Exit Corridor", L::ExitMiddle()}}) {
    SCOPED_TRACE(name);
    const std::vector<Piece> pieces =
        Pieces(Corridor(name), {"Toilet Counter", "Entrance Corridor End"});
    for (const Piece& piece : pieces) {
      // A piece centred on the middle is its own match, since 2m - m = m; the others need a
      // partner on the opposite side.
      EXPECT_TRUE(HasMatch(pieces, piece, HalfTurn(piece.bounds.center, middle))) << piece.name;
    }
  }
}

TEST_F(LoopTest, NoShiftOrHalfTurnLandsInsideATriggerVolumeOrAWall) {
  PlayerGameplay& gameplay = *PlayerObject().GetComponent<PlayerGameplay>();
  const Vector3 previousFloor = gameplay._previousFloor->transform().Position();
  const Vector3 nextFloor = gameplay._nextFloor->transform().Position();
  const Vector3 middle = gameplay._middleOfThecorridor->transform().Position();
  const Vector3 middle2 = gameplay._middleOfThecorridor2->transform().Position();
  std::vector<const engine::Collider*> triggers, walls;
  engine::Collider* previous = nullptr;
  engine::Collider* next = nullptr;
  for (engine::Collider* c :
       engine::SceneManager::GetActiveScene().FindObjectsByType<engine::Collider>()) {
    // The player's own colliders are skipped, as they are what is being moved.
    if (!c->IsActiveAndEnabled() || c->gameObject().CompareTag("Player")) continue;
    if (c->IsTrigger()) {
      triggers.push_back(c);
      if (c->gameObject().CompareTag("PreviousTrigger")) previous = c;
      if (c->gameObject().CompareTag("NextTrigger")) next = c;
    } else if (c->WorldBounds().Max().y > 0.01f) {
      walls.push_back(c);  // everything but the floors
    }
  }
  ASSERT_NE(previous, nullptr);
  ASSERT_NE(next, nullptr);
  auto check = [&](Vector3 landing, const char* move) {
    const Bounds capsule = Capsule(landing);
    for (const engine::Collider* c : triggers) {
      EXPECT_FALSE(Overlap(capsule, c->WorldBounds()))
          << move << " lands in " << c->gameObject().Name();
    }
    for (const engine::Collider* c : walls) {
      EXPECT_FALSE(Overlap(capsule, c->WorldBounds()))
          << move << " lands in " << c->gameObject().Name();
    }
  };
  // Every place a capsule touching a volume can stand, across the run, in 5 cm steps.
  int spots = 0;
  for (const engine::Collider* volume : {previous, next}) {
    const Bounds b = volume->WorldBounds();
    const float r = L::kCapsuleRadius;
    // Along x the centre may stand up to a radius outside the volume and still touch it; along z
    // it stays a radius and 2 cm inside the volume's sides. For a volume from x = 10 to 11 and a
    // radius of 0.3, x would run from 9.71 to just under 11.3.
    for (float x = b.Min().x - r + 0.01f; x < b.Max().x + r; x += 0.05f) {
      for (float z = b.Min().z + r + 0.02f; z < b.Max().z - r - 0.02f; z += 0.05f) {
        const Vector3 p{x, 0.0f, z};
        ++spots;
        // The entrance volume has two outcomes: a half-turn on the spot, or a shift to the exit
        // corridor followed by a half-turn there. The shift comes first because `middle2` is the
        // pivot of the corridor landed in. Each shift keeps the player's offset from the floor: 4
        // past one floor becomes 4 past the other.
        if (volume == previous) {
          check(HalfTurn(p, middle), "Rotate");
          check(HalfTurn(p - previousFloor + nextFloor, middle2), "TeleportToEnd and Rotate2");
        } else {
          check(p - nextFloor + previousFloor, "TeleportToEntrance");
        }
      }
    }
  }
  // Keeps the test from passing on nothing: a volume too narrow for the capsule would leave the z
  // loop empty and no landing checked.
  EXPECT_GT(spots, 200);
}

// Driven through both moves, the camera stands where it stood, relative to the corridor it is in:
// the same view of the same walls.
TEST_F(LoopTest, TheCameraSeesTheSameCorridorJustBeforeAndJustAfterEachMove) {
  engine::Transform& camera =
      engine::SceneManager::GetActiveScene().Find("Main Camera")->transform();
  struct View {
    Vector3 position;
    float yaw;
  };
  View before{}, after{};
  // Runs `walk` with a stop predicate that is also the sampler. WalkTo calls it between frames, so
  // when the count of `line` rises, `last` still holds the view from the previous sample and the
  // camera now shows the view after the move. Once `moved` is set, further calls leave `before`
  // and `after` alone.
  auto watch = [&](const std::string& line, auto walk) {
    const int count = LogCount(line);
    View last{camera.Position(), camera.EulerAngles().y};
    bool moved = false;
    walk([&] {
      if (!moved && LogCount(line) > count) {
        moved = true;
        before = last;
        after = {camera.Position(), camera.EulerAngles().y};
      }
      last = {camera.Position(), camera.EulerAngles().y};
      return moved;
    });
    return moved;
  };
  // The half-turn at toilet 0: back into the entrance volume.
  ASSERT_TRUE(watch("Player is rotating 180°", [&](auto done) {
    // The target lies one unit past the volume's position, well over the 0.3 radius, so the walk
    // doesn't end by arrival before the volume is entered.
    WalkTo(L::InEntrance(L::kCorridor.OnRun(L::kPreviousTriggerX - 1.0f)), 0.3f, 10.0f, done);
  }));
  const Vector3 m = L::EntranceMiddle();
  EXPECT_LT((HalfTurn(before.position, m) - after.position).Magnitude(), 0.06f);
  // The remainder brings the difference into -180..180 and the absolute value joins both ends: a
  // change of 181° becomes -179, then 179, within the 2° allowed.
  EXPECT_NEAR(std::fabs(std::remainder(after.yaw - before.yaw, 360.0f)), 180.0f, 2.0f);
  // The shift: through the restroom into the exit volume.
  ASSERT_TRUE(watch("Teleporting to entrance", [&](auto done) {
    for (Vector3 point :
         {L::InEntrance({L::kCorridor.run, 0, L::kCorridor.leg}),
          Vector3{L::kEntranceDoorX, 0, 0.5f}, Vector3{0, 0, 5}, Vector3{L::kExitDoorX, 0, 10.5f},
          L::InExit({0, 0, L::kCorridor.leg}), L::InExit(L::kCorridor.OnRun(4.0f))}) {
      // WalkTo also answers true on plain arrival, so `done` is asked again; until the shift has
      // happened the walk goes on to the next point.
      if (WalkTo(point, 0.4f, 20.0f, done) && done()) return;
    }
  }));
  EXPECT_LT((before.position - L::kCorridorOffset - after.position).Magnitude(), 0.06f);
  // One frame of walking (and of steering) apart.
  EXPECT_NEAR(std::remainder(after.yaw - before.yaw, 360.0f), 0.0f, 2.0f);
  // The half-turn at toilet 0 counted nothing, so the single crossing brings the counter to 1.
  EXPECT_EQ(ToiletId(), 1);
}

}  // namespace scenes_testing

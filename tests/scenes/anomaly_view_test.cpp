// Every anomaly changes the picture from a spot that shows it best: its picture differs from the
// normal room's, taken the same way from the same spot. Most show as soon as they are switched
// on. The props that wait for the player are seen a moment after the player has walked into
// their volume; the walker's looks and the pee that spreads while he walks are seen a while after
// the player has walked into the walker's volume at the south door. In those the normal room's
// picture comes from the same walk, so only the anomaly tells the two apart.
//
// A contact sheet of all 35 pictures, each with its name, and a legend in reading order:
//   RESTROOM_CONTACT_SHEET=/tmp/anomalies.png build/dev/bin/scenes_tests
//       --gtest_filter=AnomalyViewTest.*  (one command line)
// writes /tmp/anomalies.png and /tmp/anomalies.png.txt.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include "engine/core/time.h"
#include "engine/media/audio_source.h"
#include "engine/physics/collider.h"
#include "game/run_flow/npc.h"
#include "tests/scenes/view_fixture.h"

namespace scenes_testing {
namespace {

using engine::Vector3;
using Type = AnomaliesManager::AnomalyType;
using L = GameLayout;

struct Spot {
  Vector3 feet;
  float yaw;
};

const Spot kNorth{{-1.0f, 0, 1.0f}, 10};
const Spot kWest{{0.8f, 0, 5.2f}, 270};
const Spot kEast{{-0.5f, 0, 5.0f}, 90};
const Spot kWestBack{{0.5f, 0, 8.2f}, 270};
const Spot kNorthEast{{1.0f, 0, 6.5f}, 35};
const Spot kMirror{{-2.6f, 0, 7.9f}, 0};
const Spot kSwitch{{-2.2f, 0, 1.3f}, 180};
const Spot kCounter{L::InEntrance({5.0f, 0, 6.4f}), 270};
const Spot kEastWall{{0.5f, 0, 7.3f}, 90};
const Spot kUrinal2{{2.6f, 0, 4.0f}, 90};
const Spot kUrinal3{{2.6f, 0, 5.0f}, 90};
const Spot kSouth{{0.5f, 0, 6.0f}, 200};
const Spot kCorner{{-1.0f, 0, 7.5f}, 307};

struct Case {
  Type anomaly;
  Spot spot;
};

const Case kCases[] = {
    {Type::Arrows, kNorth},
    {Type::DoublePoo, kNorth},
    {Type::PenisArrows, kNorth},
    {Type::SkibidiToilet, kNorth},
    {Type::NPCHidden, kNorthEast},
    {Type::ToiletSuctionCup, kMirror},
    {Type::MessageNoAnomaly, kMirror},
    {Type::MessageDryYourHands, kMirror},
    {Type::Diarrhea, kWest},
    {Type::Ad01, kEastWall},
    {Type::Ad02, kWestBack},
    {Type::Ad03, kNorthEast},
    {Type::CoinInUrinal, kUrinal3},
    {Type::QRCode, kEastWall},
    {Type::HeadInToilet, kWest},
    {Type::FireSprinklerSystem, kNorth},
    {Type::CloneInToilet, kEast},
    {Type::ToiletPanel, kCounter},
    {Type::BigHandDryer, kWestBack},
    {Type::PooInMirror, kMirror},
    {Type::TralaleroTralala, kNorth},
    {Type::Soap, kMirror},
    {Type::PooInUrinal, kUrinal2},
    {Type::TungTungTungSahur, kCorner},
    {Type::HoleInToilet, kWest},
    {Type::PooOnSwitch, kSwitch},
    {Type::MiddleFinger, kWest},
};

// Set going by the player: walked into from the middle of the room, up to `into`, which lies in
// the prop's volume, then seen from `spot` `seconds` after the player stands there.
struct PropCase {
  Type anomaly;
  const char* tag;
  Vector3 into;
  Spot spot;
  float seconds;
};

const Spot kRoomMiddle{{0.0f, 0, 2.0f}, 0};

const PropCase kPropCases[] = {
    {Type::BigToiletPapers, "BigToiletPapersTrigger", {0.0f, 0, 3.4f}, {{0.0f, 0, 3.4f}, 0}, 1.0f},
    // The spill lies on the floor round the bin, out of sight from close by.
    {Type::Trashes, "TrashesTrigger", {-0.3f, 0, 7.7f}, {{0.3f, 0, 6.0f}, 345}, 1.0f},
    {Type::Flamethrower, "FlamethrowerTrigger", {-1.5f, 0, 7.8f}, {{-1.5f, 0, 7.8f}, 270}, 0.5f},
    {Type::PTDoor, "PTDoorTrigger", {-0.1f, 0, 6.4f}, {{-0.1f, 0, 6.4f}, 270}, 1.0f},
};

// The walker's sequence, started by the player walking in at the south door: each stop is
// reached in turn and seen `seconds` after the walker's volume fired.
struct Stop {
  Spot spot;
  float seconds;
};

const Spot kSouthDoor{{L::kEntranceDoorX, 0, 0.2f}, 0};
const Stop kStops[] = {
    // The walker on his way to the staff door.
    {kSouth, 5.0f},
    // The pee 4 s after the flush, then 20 s of its spreading.
    {{{0.0f, 0, 5.5f}, 135}, 24.0f},
};

struct WalkCase {
  Type anomaly;
  int stop;  // into kStops
};

const WalkCase kWalkCases[] = {
    {Type::SquidGame, 0},
    {Type::SecurityCamera, 0},
    {Type::ToiletPaperOnNPC, 0},
    {Type::InfinitePee, 1},
};

std::function<void(GameManager&)> Forcing(Type anomaly) {
  return [anomaly](GameManager& game) {
    game.forceTriggerAnomaly = true;
    game.selectedAnomalyToForce = anomaly;
  };
}

}  // namespace

// A picture and where the player stood for it.
struct Shot {
  Picture picture;
  Vector3 feet;
};

class AnomalyViewTest : public ViewTest {
 protected:
  // The room as the player sees it in there: the help board of toilet 0 has faded out by then
  // (the walking character's volume, just inside the door, starts the fade).
  Shot Take() {
    const Vector3 feet = PlayerPosition();
    if (engine::GameObject* board = ActiveScene().Find("Tutorial Screen")) board->SetActive(false);
    return {Shoot(), feet};
  }

  // The volumes tagged `tag` that are live now.
  static std::vector<engine::Collider*> LiveVolumes(const char* tag) {
    std::vector<engine::Collider*> live;
    for (engine::GameObject* o :
         engine::SceneManager::GetActiveScene().FindGameObjectsWithTag(tag)) {
      auto* collider = o->GetComponent<engine::Collider>();
      if (o->ActiveInHierarchy() && collider && collider->Enabled()) live.push_back(collider);
    }
    return live;
  }

  // From the middle of the room into the prop's volume, then the view from the case's spot.
  // `armed`: the prop's anomaly is on, so its volume must be live before and have fired after.
  Shot WalkIntoTheProp(const PropCase& c, bool armed) {
    Open(kRoomMiddle.feet, kRoomMiddle.yaw, armed ? Forcing(c.anomaly) : nullptr);
    if (armed) {
      EXPECT_FALSE(LiveVolumes(c.tag).empty()) << c.tag << " is not live";
    }
    const std::size_t before = log.Entries().size();
    EXPECT_TRUE(WalkTo(c.into, 0.15f, 10.0f)) << "the player did not get into the volume";
    if (armed) {
      // Every one of these volumes logs the entry or shuts itself.
      bool fired = LiveVolumes(c.tag).empty();
      for (std::size_t i = before; i < log.Entries().size(); ++i) {
        fired = fired || log.Entries()[i].message == std::string("Player collided with ") + c.tag;
      }
      EXPECT_TRUE(fired) << "walking into " << c.tag << " started nothing";
    }
    if ((c.spot.feet - c.into).Magnitude() > 0.01f) {
      EXPECT_TRUE(WalkTo(c.spot.feet, 0.15f, 10.0f)) << "the player did not get to the spot";
    }
    TurnTo(c.spot.yaw);
    Advance(c.seconds);
    return Take();
  }

  // In at the south door through the walker's volume, then to each stop up to `last`, seen at
  // its moment. `kazoo`: whether the walker's music played at the first stop.
  std::vector<Shot> FollowTheWalker(int last, const std::function<void(GameManager&)>& configure,
                                    bool* kazoo) {
    Open(kSouthDoor.feet, kSouthDoor.yaw, configure);
    const std::vector<engine::Collider*> volume = LiveVolumes("NPCWalkerTrigger");
    EXPECT_EQ(volume.size(), 1u);
    if (volume.size() != 1) return {};
    const bool fired = WalkTo({L::kEntranceDoorX + 0.5f, 0, 2.0f}, 0.3f, 10.0f,
                              [&] { return !volume[0]->Enabled(); });
    EXPECT_TRUE(fired) << "walking in through the walker's volume did not start him";
    const int start = engine::Time::FrameCount();
    std::vector<Shot> shots;
    for (int i = 0; i <= last; ++i) {
      const Stop& stop = kStops[i];
      EXPECT_TRUE(WalkTo(stop.spot.feet, 0.15f, 10.0f)) << "the player did not get to stop " << i;
      TurnTo(stop.spot.yaw);
      const int due = start + static_cast<int>(stop.seconds / kFrame + 0.5f);
      EXPECT_LE(engine::Time::FrameCount(), due) << "stop " << i << " was reached too late";
      Tick(std::max(due - engine::Time::FrameCount(), 0));
      if (i == 0 && kazoo) {
        const NPC* npc = engine::SceneManager::GetActiveScene().FindFirstObjectByType<NPC>();
        *kazoo = npc && npc->_squidGameKazoo && npc->_squidGameKazoo->IsPlaying();
      }
      shots.push_back(Take());
    }
    return shots;
  }
};

TEST_F(AnomalyViewTest, EachAnomalyChangesThePictureFromItsSpot) {
  if (!CanRender()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  if (!RunRendered()) return;
  std::vector<std::pair<std::string, Picture>> sheet;
  auto compare = [&](Type anomaly, const Shot& normal, const Shot& shown) {
    const std::string name(AnomaliesManager::AnomalyTypeName(anomaly));
    // Within a frame's step: the walk's last frame may come one frame sooner or later.
    EXPECT_LT((normal.feet - shown.feet).Magnitude(), 0.05f)
        << "the two pictures of " << name << " were taken from different spots";
    const int changed = ChangedPixels(normal.picture, shown.picture);
    EXPECT_GE(changed, 40) << "the picture of " << name << " hardly changes";
    std::printf("%s: %d pixels changed\n", name.c_str(), changed);
    sheet.emplace_back(name, shown.picture);
  };

  std::map<std::pair<float, float>, Shot> normal;
  for (const Case& c : kCases) {
    const auto key = std::make_pair(c.spot.feet.x * 1000 + c.spot.feet.z, c.spot.yaw);
    if (!normal.count(key)) {
      Open(c.spot.feet, c.spot.yaw);
      normal[key] = Take();
    }
    Open(c.spot.feet, c.spot.yaw, Forcing(c.anomaly));
    compare(c.anomaly, normal[key], Take());
  }

  for (const PropCase& c : kPropCases) {
    SCOPED_TRACE(c.tag);
    const Shot plain = WalkIntoTheProp(c, false);
    compare(c.anomaly, plain, WalkIntoTheProp(c, true));
  }

  // One walk in the normal room gives the normal picture at every stop.
  bool kazoo = false;
  const std::vector<Shot> plain =
      FollowTheWalker(static_cast<int>(std::size(kStops)) - 1, nullptr, &kazoo);
  ASSERT_EQ(plain.size(), std::size(kStops));
  EXPECT_FALSE(kazoo) << "the kazoo plays in the normal room";
  for (const WalkCase& c : kWalkCases) {
    const std::vector<Shot> shown = FollowTheWalker(c.stop, Forcing(c.anomaly), &kazoo);
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(c.stop + 1));
    compare(c.anomaly, plain[static_cast<std::size_t>(c.stop)], shown.back());
    if (c.anomaly == Type::SquidGame) {
      EXPECT_TRUE(kazoo) << "the kazoo is silent";
    }
  }

  // Every anomaly of the catalogue has its picture.
  std::vector<std::string> names;
  for (const auto& [name, picture] : sheet) names.push_back(name);
  std::sort(names.begin(), names.end());
  std::vector<std::string> catalogue;
  for (int i = 0; i < AnomaliesManager::kAnomalyTypeCount; ++i) {
    catalogue.emplace_back(AnomaliesManager::AnomalyTypeName(static_cast<Type>(i)));
  }
  std::sort(catalogue.begin(), catalogue.end());
  EXPECT_EQ(names, catalogue);

  if (const char* path = std::getenv("RESTROOM_CONTACT_SHEET")) {
    WriteContactSheet(path, sheet, 6, 2);
  }
}

}  // namespace scenes_testing

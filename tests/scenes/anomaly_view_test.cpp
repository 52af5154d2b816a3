// Every anomaly changes the picture from a spot that shows it best: its picture differs from the
// normal room's, taken the same way from the same spot. Most show as soon as they are switched
// on. The props that wait for the player are seen a moment after the player has walked into
// their volume; the walker's looks and the pee that spreads while he walks are seen a while after
// the player has walked into the walker's volume at the south door. In those the normal room's
// picture comes from the same walk, so only the anomaly tells the two apart.
//
// A contact sheet of all 35 pictures, each with its name, and a legend in reading order:
//   RESTROOM_PICTURES=/tmp build/dev/bin/scenes_tests --gtest_filter=AnomalyViewTest.*
// writes /tmp/anomalies.png and /tmp/anomalies.png.txt.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/media/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/storage/player_prefs.h"
#include "game/localization/localization.h"
#include "game/run_flow/npc.h"
#include "game/shell/home.h"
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

  if (const auto path = PicturePath("anomalies.png")) WriteContactSheet(*path, sheet, 6, 2);
}

namespace {

// Noticed in passing: each anomaly as a player sees it on the way through, without looking for
// it, in a window of 960 x 540 at the software renderer's level (Low). Two views of every lap:
// on entering, a step inside the south door looking in; and from the middle of the room looking
// along it, both ways (back to the entrance, as a player does who wonders whether to turn back,
// and on to the far exit). Every lap goes the same way: the entering glance, then in through the
// walker's volume to the middle (which starts the walker and fades the tutorial board), into the
// prop's volume for the props that wait for the player, and the two glances from the middle. The
// normal room is walked the same way, so only the anomaly tells the pictures apart; what the
// screen draws over the room (the boards, messages and captions of toilet 0) is left out.
//
// For each glance the table gives the share of the pixels that change and their mean contrast
// (the largest channel difference, 0..255); their product is the glance's salience. The 27
// anomalies players noticed in passing before the room was made readable set the floor (their
// weakest best glance), and every anomaly must reach it in one glance at least. The table and a
// contact sheet (per anomaly, normal | anomaly for each glance) are written to
// $TMPDIR/restroom-anomaly-glances.png and .png.txt, or to anomaly-glances.png(.txt) in the
// folder RESTROOM_PICTURES names.
struct Glance {
  const char* name;
  Vector3 feet;
  float yaw;
  // Not taken before this long after the lap began in the doorway.
  float seconds;
};

// A step in through the south door, looking into the room, before the walker's volume; then from
// the middle along the room both ways: back to the entrance, where the walker is on his way to
// the staff door, and on to the far exit.
const Glance kGlances[] = {
    {"entering", {L::kEntranceDoorX, 0, 0.3f}, 20, 0.0f},
    {"middle, back", {0.0f, 0, 5.0f}, 180, 6.0f},
    {"middle, on", {0.0f, 0, 5.0f}, 0, 0.0f},
};
constexpr int kGlanceCount = static_cast<int>(std::size(kGlances));
// How long the player stands at a spot at least before the picture: the time to take it in.
constexpr float kLookSeconds = 0.5f;
// The pee spreads from 4 s after the walker started, for 30 s: its glances in the room wait.
constexpr float kPeeSeconds = 20.0f;
constexpr std::uint64_t kSeed = 30;

// What changed between a glance at the normal room and the same glance at the anomaly's.
struct Change {
  double share = 0;     // of the picture's pixels, 0..1
  double contrast = 0;  // mean over those pixels of their largest channel difference, 0..255
  // Both together: how much of the view the anomaly takes and how strongly.
  double Salience() const { return share * contrast; }
};

Change Measure(const Picture& normal, const Picture& shown) {
  constexpr int kTolerance = 24;  // as ChangedPixels: below this, noise of the rasteriser
  Change change;
  if (normal.rgb.empty() || normal.rgb.size() != shown.rgb.size()) return change;
  long changed = 0;
  double sum = 0;
  for (std::size_t i = 0; i + 2 < normal.rgb.size(); i += 3) {
    int largest = 0;
    for (std::size_t c = 0; c < 3; ++c) {
      largest = std::max(largest, std::abs(int(normal.rgb[i + c]) - int(shown.rgb[i + c])));
    }
    if (largest <= kTolerance) continue;
    ++changed;
    sum += largest;
  }
  change.share = static_cast<double>(changed) / (normal.width * normal.height);
  change.contrast = changed ? sum / static_cast<double>(changed) : 0.0;
  return change;
}

// The floor when it was set (SkibidiToilet on entering, 0.103: 0.22 % of the view at a contrast
// of 47), less a margin for changes of the room's look.
constexpr double kFloorAtLeast = 0.08;

// The anomalies players missed in passing before the room was made readable (seen only when
// looking at the spot on purpose, or not at all). The other 27 set the floor.
const Type kOnceHidden[] = {
    Type::MessageNoAnomaly, Type::Ad03,        Type::CoinInUrinal,   Type::PooInUrinal,
    Type::HoleInToilet,     Type::PooOnSwitch, Type::SecurityCamera, Type::ToiletPaperOnNPC};

struct Glances {
  std::array<Picture, kGlanceCount> pictures;
};

}  // namespace

class AnomalyGlanceTest : public AnomalyViewTest {
 protected:
  // As a player's window shows the room.
  static constexpr int kGlanceWidth = 960;
  static constexpr int kGlanceHeight = 540;

  // One lap as above; `prop` (or null) is walked into on the way.
  Glances Walk(const std::function<void(GameManager&)>& configure, const PropCase* prop,
               float later) {
    Glances glances;
    // Every lap from the same draws and the same saved values.
    engine::Random::InitState(kSeed);
    engine::PlayerPrefs::DeleteAll();
    UseWindowSize(kGlanceWidth, kGlanceHeight);
    Open(kGlances[0].feet, kGlances[0].yaw, configure);
    const std::vector<engine::Collider*> walker = LiveVolumes("NPCWalkerTrigger");
    EXPECT_EQ(walker.size(), 1u);
    if (walker.size() != 1) return glances;
    int started = 0;
    for (int i = 0; i < kGlanceCount; ++i) {
      const Glance& glance = kGlances[i];
      if (i == 1) {
        // Through the walker's volume to the middle, and from there into the prop's volume.
        const bool fired = WalkTo(glance.feet, 0.3f, 15.0f, [&] { return !walker[0]->Enabled(); });
        EXPECT_TRUE(fired) << "walking in did not start the walker";
        started = engine::Time::FrameCount();
        EXPECT_TRUE(WalkTo(glance.feet, 0.3f, 15.0f));
        if (prop) {
          EXPECT_TRUE(WalkTo(prop->into, 0.3f, 15.0f))
              << "the player did not get into " << prop->tag;
        }
      }
      if ((PlayerPosition() - glance.feet).Magnitude() > 0.15f) {
        EXPECT_TRUE(WalkTo(glance.feet, 0.15f, 15.0f))
            << "the player did not get to the " << glance.name << " spot";
      }
      TurnTo(glance.yaw);
      Advance(kLookSeconds);
      // The walker's moves are timed from his start, which the player's steps may move by a frame.
      if (i > 0) {
        const float seconds = glance.seconds + later;
        Tick(std::max(
            started + static_cast<int>(seconds / kFrame + 0.5f) - engine::Time::FrameCount(), 0));
      }
      glances.pictures[static_cast<std::size_t>(i)] = Shoot(false);
    }
    return glances;
  }
};

TEST_F(AnomalyGlanceTest, EveryAnomalyIsNoticedInPassing) {
  if (!CanRender()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  if (!RunRendered()) return;
  // As the title screen leaves it: the room's signs in English.
  Localization::AddTSV(Home::kLocalizationResource);
  struct Row {
    Type anomaly;
    Glances normal, shown;
    std::array<Change, kGlanceCount> change;
    double best = 0;
  };
  std::vector<Row> rows;
  const Glances plain = Walk(nullptr, nullptr, 0);
  for (int i = 0; i < AnomaliesManager::kAnomalyTypeCount; ++i) {
    const auto anomaly = static_cast<Type>(i);
    const PropCase* prop = nullptr;
    for (const PropCase& c : kPropCases) prop = c.anomaly == anomaly ? &c : prop;
    const float later = anomaly == Type::InfinitePee ? kPeeSeconds : 0.0f;
    Row row{anomaly,
            prop || later > 0 ? Walk(nullptr, prop, later) : plain,
            Walk(Forcing(anomaly), prop, later),
            {},
            0};
    for (std::size_t g = 0; g < row.change.size(); ++g) {
      row.change[g] = Measure(row.normal.pictures[g], row.shown.pictures[g]);
      row.best = std::max(row.best, row.change[g].Salience());
    }
    rows.push_back(std::move(row));
  }

  auto onceHidden = [](Type t) {
    return std::find(std::begin(kOnceHidden), std::end(kOnceHidden), t) != std::end(kOnceHidden);
  };
  double floor = std::numeric_limits<double>::infinity();
  std::string weakest;
  for (const Row& row : rows) {
    if (!onceHidden(row.anomaly) && row.best < floor) {
      floor = row.best;
      weakest = AnomaliesManager::AnomalyTypeName(row.anomaly);
    }
  }
  std::string table = "anomaly                 ";
  for (const Glance& g : kGlances) table += std::string(g.name) + ": share  contrast salience  ";
  table += "\n";
  for (const Row& row : rows) {
    char line[256];
    std::snprintf(line, sizeof line, "%-22s%s",
                  AnomaliesManager::AnomalyTypeName(row.anomaly).data(),
                  onceHidden(row.anomaly) ? "* " : "  ");
    table += line;
    for (const Change& c : row.change) {
      std::snprintf(line, sizeof line, "      %6.2f %% %6.1f %8.3f    ", 100 * c.share, c.contrast,
                    c.Salience());
      table += line;
    }
    table += row.best >= floor ? "\n" : "  below the floor\n";
  }
  char footer[160];
  std::snprintf(footer, sizeof footer,
                "floor %.3f (the weakest of the unmarked, %s); * missed in passing before\n", floor,
                weakest.c_str());
  table += footer;
  std::printf("%s", table.c_str());
  // The floor itself must not sink: that would let every anomaly fade together.
  EXPECT_GE(floor, kFloorAtLeast) << weakest << " has faded";
  for (const Row& row : rows) {
    EXPECT_GE(row.best, floor) << AnomaliesManager::AnomalyTypeName(row.anomaly)
                               << " is not noticed in passing";
  }

  // Per anomaly a row: normal | anomaly for each glance, quarter size.
  std::vector<std::pair<std::string, Picture>> sheet;
  for (const Row& row : rows) {
    const std::string name(AnomaliesManager::AnomalyTypeName(row.anomaly));
    for (std::size_t g = 0; g < row.change.size(); ++g) {
      char caption[96];
      std::snprintf(caption, sizeof caption, "%s %.2f%%x%.0f", name.c_str(),
                    100 * row.change[g].share, row.change[g].contrast);
      sheet.emplace_back(std::string("normal, ") + kGlances[g].name, row.normal.pictures[g]);
      sheet.emplace_back(caption, row.shown.pictures[g]);
    }
  }
  // Always written, with the table after its legend: the readability figures are this test's
  // report. Into the pictures' folder when one is set, else beside the test's other temporary
  // files.
  const std::string path =
      PicturePath("anomaly-glances.png")
          .value_or(
              (std::filesystem::temp_directory_path() / "restroom-anomaly-glances.png").string());
  WriteContactSheet(path, sheet, 2 * kGlanceCount, 4);
  std::ofstream(path + ".txt", std::ios::app) << "\n" << table;
  std::printf("the contact sheet and, after its legend, the table: %s, %s.txt\n", path.c_str(),
              path.c_str());
}

}  // namespace scenes_testing

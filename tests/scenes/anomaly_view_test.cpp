// Every anomaly that shows as soon as it is switched on, seen from a spot that shows it best:
// its picture differs from the normal room's from the same spot. The anomalies that show only
// once the walker comes out are seen the same way a while after his walk starts, the normal
// room's picture taken at the same moment of the same walk. The props that wait for the player
// to walk into their volume are checked by their shows headlessly (anomalies_test.cpp).
//
// A contact sheet of all the pictures, with a legend of their names in reading order:
//   RESTROOM_CONTACT_SHEET=/tmp/anomalies.png build/dev/bin/scenes_tests
//       --gtest_filter=AnomalyViewTest.*  (one command line)
// writes /tmp/anomalies.png and /tmp/anomalies.png.txt.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include "engine/desktop/font_atlas.h"
#include "engine/desktop/screenshot.h"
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

// Shown by the walker's sequence, seen `seconds` after it starts.
struct WalkCase {
  Type anomaly;
  Spot spot;
  float seconds;
};

const WalkCase kWalkCases[] = {
    {Type::SquidGame, kSouth, 5.0f},
    {Type::SecurityCamera, kSouth, 5.0f},
    {Type::ToiletPaperOnNPC, kSouth, 5.0f},
};

// Writes `text` in white on a dark strip at the top left of the RGBA image's tile at (ox, oy).
void Label(const engine::desktop::FontAtlas& font, const std::string& text, int ox, int oy,
           int tileWidth, int stride, std::vector<std::uint8_t>& rgba) {
  using engine::desktop::FontFace;
  const auto& metrics = font.Metrics(FontFace::kBold);
  const int strip = static_cast<int>(metrics.lineHeight) + 2;
  auto blend = [&](int x, int y, int value, float coverage) {
    if (x < ox || x >= ox + tileWidth || y < oy || y >= oy + strip) return;
    const std::size_t at = (static_cast<std::size_t>(y) * stride + x) * 4;
    for (int k = 0; k < 3; ++k) {
      rgba[at + k] = static_cast<std::uint8_t>(rgba[at + k] * (1 - coverage) + value * coverage);
    }
  };
  for (int y = oy; y < oy + strip; ++y) {
    for (int x = ox; x < ox + tileWidth; ++x) blend(x, y, 0, 0.6f);
  }
  float pen = static_cast<float>(ox + 3);
  const int baseline = oy + 1 + static_cast<int>(metrics.ascender);
  for (char ch : text) {
    const auto* g = font.Find(FontFace::kBold, static_cast<char32_t>(ch));
    if (!g) g = &font.Fallback(FontFace::kBold);
    const int ax = static_cast<int>(g->u0 * font.Width() + 0.5f);
    const int ay = static_cast<int>(g->v0 * font.Height() + 0.5f);
    for (int row = 0; row < g->height; ++row) {
      for (int col = 0; col < g->width; ++col) {
        const int value =
            font.Pixels()[static_cast<std::size_t>(ay + row) * font.Width() + ax + col];
        blend(static_cast<int>(pen) + g->bearingX + col, baseline - g->bearingY + row, 255,
              value / 255.0f);
      }
    }
    pen += g->advance;
  }
}

}  // namespace

class AnomalyViewTest : public ViewTest {};

TEST_F(AnomalyViewTest, EachAnomalyChangesThePictureFromItsSpot) {
  if (!CanRender()) GTEST_SKIP() << "xvfb-run is not installed (scripts/setup installs it)";
  if (!RunRendered()) return;
  std::map<std::pair<float, float>, Picture> normal;
  std::vector<std::pair<std::string, Picture>> sheet;
  for (const Case& c : kCases) {
    const std::string name(AnomaliesManager::AnomalyTypeName(c.anomaly));
    SCOPED_TRACE(name);
    const auto key = std::make_pair(c.spot.feet.x * 1000 + c.spot.feet.z, c.spot.yaw);
    if (!normal.count(key)) normal[key] = View(c.spot.feet, c.spot.yaw);
    const Picture shown = View(c.spot.feet, c.spot.yaw, [&](GameManager& game) {
      game.forceTriggerAnomaly = true;
      game.selectedAnomalyToForce = c.anomaly;
    });
    const int changed = ChangedPixels(normal[key], shown);
    EXPECT_GE(changed, 40) << "the picture hardly changes";
    std::printf("%s: %d pixels changed\n", name.c_str(), changed);
    sheet.emplace_back(name, shown);
  }
  for (const WalkCase& c : kWalkCases) {
    const std::string name(AnomaliesManager::AnomalyTypeName(c.anomaly));
    SCOPED_TRACE(name);
    bool kazooPlayed = false;
    // What the walker's trigger volume does when the player walks in (PlayerGameplay): the
    // volume shuts and the run controller starts the walk. The walk's position at a given
    // moment is the same in both pictures, so only the anomaly tells them apart.
    auto walk = [&] {
      engine::Scene& scene = engine::SceneManager::GetActiveScene();
      for (engine::GameObject* o : scene.FindGameObjectsWithTag("NPCWalkerTrigger")) {
        if (auto* volume = o->GetComponent<engine::Collider>()) volume->SetEnabled(false);
      }
      Game().StartNPC();
      Advance(c.seconds);
      const NPC* npc = scene.FindFirstObjectByType<NPC>();
      kazooPlayed = npc && npc->_squidGameKazoo && npc->_squidGameKazoo->IsPlaying();
    };
    const Picture normal = View(c.spot.feet, c.spot.yaw, {}, walk, c.seconds);
    EXPECT_FALSE(kazooPlayed) << "the kazoo plays in the normal room";
    const Picture shown = View(
        c.spot.feet, c.spot.yaw,
        [&](GameManager& game) {
          game.forceTriggerAnomaly = true;
          game.selectedAnomalyToForce = c.anomaly;
        },
        walk, c.seconds);
    const int changed = ChangedPixels(normal, shown);
    EXPECT_GE(changed, 40) << "the picture hardly changes";
    if (c.anomaly == Type::SquidGame) {
      EXPECT_TRUE(kazooPlayed) << "the kazoo is silent";
    }
    std::printf("%s: %d pixels changed\n", name.c_str(), changed);
    sheet.emplace_back(name, shown);
  }
  const char* path = std::getenv("RESTROOM_CONTACT_SHEET");
  if (!path || sheet.empty()) return;
  // Half-size thumbnails, six to a row.
  constexpr int kColumns = 6;
  const int w = sheet.front().second.width / 2, h = sheet.front().second.height / 2;
  const int rows = (static_cast<int>(sheet.size()) + kColumns - 1) / kColumns;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * kColumns * h * rows * 4), 0);
  std::ofstream legend(std::string(path) + ".txt");
  std::string error;
  const auto font = engine::desktop::FontAtlas::Build("", 12, &error);
  EXPECT_NE(font, nullptr) << error;
  for (std::size_t i = 0; i < sheet.size(); ++i) {
    const Picture& p = sheet[i].second;
    const int ox = static_cast<int>(i % kColumns) * w, oy = static_cast<int>(i / kColumns) * h;
    legend << "row " << i / kColumns + 1 << ", column " << i % kColumns + 1 << ": "
           << sheet[i].first << "\n";
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::size_t from = (static_cast<std::size_t>(2 * y) * p.width + 2 * x) * 3;
        const std::size_t to = (static_cast<std::size_t>(oy + y) * w * kColumns + ox + x) * 4;
        for (int k = 0; k < 3; ++k) rgba[to + k] = p.rgb[from + k];
        rgba[to + 3] = 255;
      }
    }
    if (font) Label(*font, sheet[i].first, ox, oy, w, w * kColumns, rgba);
  }
  EXPECT_TRUE(engine::desktop::WritePng(path, w * kColumns, h * rows, rgba, &error)) << error;
}

}  // namespace scenes_testing

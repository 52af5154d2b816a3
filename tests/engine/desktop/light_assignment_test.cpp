// Which lights shade which draw: each draw gets the few lamps that reach it, strongest first.

#include "engine/desktop/light_assignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "engine/media/primitives.h"

namespace {

using engine::Matrix4x4;
using engine::Mesh;
using engine::Primitives;
using engine::Vector3;
using namespace engine::desktop;

// A corridor 24 m long: a 2 m floor tile under each of twelve ceiling lamps 2 m apart.
struct Corridor {
  std::shared_ptr<Mesh> tile = std::make_shared<Mesh>(Primitives::Plane(2.0f, 2.0f, 1));
  RenderFrame frame;

  explicit Corridor(int lamps = 12, float range = 3.0f) {
    for (int i = 0; i < 12; ++i) {
      DrawItem draw;
      draw.mesh = tile.get();
      draw.indexCount = tile->Indices().size();
      draw.model = Matrix4x4::Translation({0.0f, 0.0f, 2.0f * static_cast<float>(i)});
      frame.draws.push_back(draw);
    }
    for (int i = 0; i < lamps; ++i) {
      LightItem lamp;
      lamp.position = {0.0f, 2.8f, 2.0f * static_cast<float>(i)};
      lamp.range = range;
      frame.lights.push_back(lamp);
    }
    // The camera stands at the first lamp: a frame-wide choice would light only the near end.
    frame.camera.position = {0.0f, 1.6f, 0.0f};
  }
};

TEST(LightAssignment, TwelveLampsGiveEachTileItsOwnLampFirstAndNeverMoreThanTheLimit) {
  for (const int limit : {4, 8}) {
    SCOPED_TRACE(limit);
    Corridor corridor;
    std::vector<LightList> lists;
    AssignLights(corridor.frame, limit, lists);
    ASSERT_EQ(lists.size(), 12u);
    for (std::size_t i = 0; i < lists.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_GE(lists[i].count, 1);
      EXPECT_LE(lists[i].count, limit);
      // The lamp right above the tile is the strongest there, wherever the camera is.
      EXPECT_EQ(lists[i].lights[0], i);
      // Every lamp given reaches the tile: within range of its nearest point.
      for (int k = 0; k < lists[i].count; ++k) {
        const Vector3 lamp =
            corridor.frame.lights[lists[i].lights[static_cast<std::size_t>(k)]].position;
        EXPECT_LT(std::fabs(lamp.z - 2.0f * static_cast<float>(i)), 1.0f + 3.0f);
      }
    }
    // Lamps 3 m of reach over 2 m tiles 2 m apart reach the tile below and one each side: a
    // middle tile is lit by three lamps, not twelve.
    EXPECT_EQ(lists[5].count, 3);
  }
}

TEST(LightAssignment, AWideReachKeepsTheStrongestUpToTheLimitNearestFirst) {
  Corridor corridor(12, 40.0f);
  std::vector<LightList> lists;
  AssignLights(corridor.frame, 4, lists);
  // Tile 6: lamps 6, then 5 and 7 (equally near; the scene's order breaks the tie), then 4 and 8.
  ASSERT_EQ(lists[6].count, 4);
  EXPECT_EQ(lists[6].lights[0], 6);
  EXPECT_EQ(lists[6].lights[1], 5);
  EXPECT_EQ(lists[6].lights[2], 7);
  EXPECT_TRUE(lists[6].lights[3] == 4 || lists[6].lights[3] == 8);
}

TEST(LightAssignment, DirectionalLightsComeFirstAndDarkOrFarLightsNotAtAll) {
  Corridor corridor(2);
  corridor.frame.lights[1].intensity = 0.0f;  // switched off
  LightItem sun;
  sun.kind = LightKind::kDirectional;
  sun.intensity = 0.2f;
  corridor.frame.lights.push_back(sun);
  LightItem spot;
  spot.kind = LightKind::kSpot;
  spot.position = {0.0f, 2.0f, 0.5f};
  spot.intensity = 5.0f;
  corridor.frame.lights.push_back(spot);
  std::vector<LightList> lists;
  AssignLights(corridor.frame, 8, lists);
  ASSERT_EQ(lists[0].count, 3);
  EXPECT_EQ(lists[0].lights[0], 2);  // the sun, though the dimmest
  EXPECT_TRUE(lists[0].anySpot);
  // Far down the corridor only the sun reaches.
  ASSERT_EQ(lists[11].count, 1);
  EXPECT_EQ(lists[11].lights[0], 2);
  EXPECT_FALSE(lists[11].anySpot);
}

// Two lamps over the first tile: which one the ranking puts first.
struct RankCase {
  const char* name;
  engine::Color firstColor;
  float firstIntensity;
  float firstHeight;
  engine::Color secondColor;
  float secondIntensity;
  float secondHeight;
  int expectedFirst;
};

class LightRanking : public ::testing::TestWithParam<RankCase> {};

TEST_P(LightRanking, FollowsWhatTheSurfaceReceives) {
  const RankCase& c = GetParam();
  Corridor corridor(0);
  for (const auto& [color, intensity, height] :
       {std::tuple{c.firstColor, c.firstIntensity, c.firstHeight},
        std::tuple{c.secondColor, c.secondIntensity, c.secondHeight}}) {
    LightItem lamp;
    lamp.position = {0.0f, height, 0.0f};
    lamp.color = color;
    lamp.intensity = intensity;
    lamp.range = 10.0f;
    corridor.frame.lights.push_back(lamp);
  }
  std::vector<LightList> lists;
  AssignLights(corridor.frame, 2, lists);
  ASSERT_EQ(lists[0].count, 2);
  EXPECT_EQ(lists[0].lights[0], c.expectedFirst);
}

// Colours weigh by their luminance (0.2126 red, 0.7152 green, 0.0722 blue); distance by the
// shader's falloff, window (1 - r^4)^2 over 1 + 25 r^2 with r the distance over the range: at
// 1 m of a 10 m range a lamp gives 0.800, at 3 m 0.303.
INSTANTIATE_TEST_SUITE_P(
    Table, LightRanking,
    ::testing::Values(
        RankCase{"GreenOverDimmerRed", {0, 1, 0, 1}, 1.0f, 1.0f, {1, 0, 0, 1}, 3.3f, 1.0f, 0},
        RankCase{"RedOverGreen", {0, 1, 0, 1}, 1.0f, 1.0f, {1, 0, 0, 1}, 3.45f, 1.0f, 1},
        RankCase{"GreenOverDimmerBlue", {0, 1, 0, 1}, 1.0f, 1.0f, {0, 0, 1, 1}, 9.8f, 1.0f, 0},
        RankCase{"BlueOverGreen", {0, 1, 0, 1}, 1.0f, 1.0f, {0, 0, 1, 1}, 10.1f, 1.0f, 1},
        RankCase{"NearOverFarTimesTwoPointSix", engine::Color::White(), 1.0f, 1.0f,
                 engine::Color::White(), 2.6f, 3.0f, 0},
        RankCase{"FarTimesTwoPointSevenOverNear", engine::Color::White(), 1.0f, 1.0f,
                 engine::Color::White(), 2.7f, 3.0f, 1}),
    [](const ::testing::TestParamInfo<RankCase>& info) { return std::string(info.param.name); });

// A light at zero intensity (switched off) takes no slot, not even a directional one, which
// otherwise comes before every lamp.
TEST(LightAssignment, ALightSwitchedOffTakesNoSlot) {
  Corridor corridor(1);
  LightItem sun;
  sun.kind = LightKind::kDirectional;
  sun.intensity = 0.0f;
  corridor.frame.lights.insert(corridor.frame.lights.begin(), sun);
  LightItem dark;
  dark.position = {0.0f, 1.0f, 0.0f};
  dark.intensity = 0.0f;
  corridor.frame.lights.push_back(dark);
  std::vector<LightList> lists;
  AssignLights(corridor.frame, 1, lists);
  ASSERT_EQ(lists[0].count, 1);
  EXPECT_EQ(lists[0].lights[0], 1) << "the lamp, not the dark sun";
  AssignLights(corridor.frame, 8, lists);
  EXPECT_EQ(lists[0].count, 1);
}

TEST(LightAssignment, TheLimitIsClampedToWhatTheShaderTakes) {
  Corridor corridor(12, 100.0f);
  std::vector<LightList> lists;
  AssignLights(corridor.frame, 0, lists);
  EXPECT_EQ(lists[3].count, 0);
  AssignLights(corridor.frame, 50, lists);
  EXPECT_EQ(lists[3].count, kMaxLightsPerDraw);
  // Lists are rebuilt, not appended to, when the frame shrinks.
  corridor.frame.draws.resize(2);
  AssignLights(corridor.frame, 4, lists);
  EXPECT_EQ(lists.size(), 2u);
}

TEST(LightAssignment, WorldBoundsFollowTheDrawsTransform) {
  Corridor corridor;
  DrawItem& draw = corridor.frame.draws[0];
  draw.model = Matrix4x4::Translation({5.0f, 1.0f, 0.0f}) * Matrix4x4::Scale({2.0f, 1.0f, 3.0f});
  const engine::Bounds bounds = WorldBounds(draw);
  EXPECT_NEAR(bounds.center.x, 5.0f, 1e-5f);
  EXPECT_NEAR(bounds.center.y, 1.0f, 1e-5f);
  EXPECT_NEAR(bounds.extents.x, 2.0f, 1e-5f);
  EXPECT_NEAR(bounds.extents.z, 3.0f, 1e-5f);
}

}  // namespace
